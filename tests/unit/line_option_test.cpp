/*
 * Tests for the line option dialog, run against a headless desktop. The fixture puts a line window
 * on a fake screen. It then opens the dialog modally, and a script registered with onNextModal
 * runs inside the modal loop to read controls, click, type and close. Parametrised suites check
 * three things: how incoming settings map onto the controls and what the first change writes back,
 * the pure placement function PlaceNearLine, and which keys reach the colour popup before the
 * dialog. Further tests compare pixels of the colour button and the knob previews, and check that
 * a line closed or erased under an open dialog ends the modal loop before it is released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/frm_line_option.h"
#include "dialogs/knob_preview.h"
#include "dialogs/line_option_layout.h"
#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model_printers.h"
#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_form.h"
#include "recording_line_host.h"
#include "ui/controls.h"
#include "ui/input.h"
#include "ui_printers.h"

namespace quillo {
namespace {

// The dialog on a line of a 1024 x 768 screen whose work area is 740 high.
class LineOption : public ::testing::Test {
 protected:
  // The cursor at (300, 200) is also where the context-menu tests press; the placement cases show
  // the dialog centres on the cursor's height for a vertical line.
  LineOption() {
    desktop.setScreen({1024, 768});
    desktop.setWorkArea({0, 0, 1024, 740});
    desktop.setCursor({300, 200});
  }

  // The line is shown before it is returned. Showing can change the settings: a knob at an end has
  // its place computed then, so callers read Settings() back rather than trusting s.
  std::unique_ptr<TfrmLine> Make(const LineSettings& s, ui::Point at = {300, 0}) {
    auto line = std::make_unique<TfrmLine>(desktop, host, s);
    line->SetPosition(at);
    line->Show();
    return line;
  }

  // Opens the dialog on the line with the script running while it is open.
  void Open(TfrmLine& line, const std::function<void(headless::Form&, TfrmLineOption&)>& script) {
    // The dialog lives on this stack frame for the whole modal run. The script captures it by
    // reference, which holds because ShowModal returns before the frame ends.
    TfrmLineOption dialog(desktop, line, quillo::texts::Of(ui::Language::Japanese));
    // The script is queued for the next modal form of this class name and runs once ShowModal
    // enters its loop; the script is expected to close the dialog itself.
    desktop.forms().onNextModal("TfrmLineOption",
                                [&](headless::Form& form) { script(form, dialog); });
    dialog.ShowModal();
    // A script still queued here means no dialog of that class went modal, so the test fails
    // instead of passing on checks that never ran.
    EXPECT_FALSE(desktop.forms().scriptLeft());
  }

  // The static_cast assumes the line's window is a headless window, which holds because every line
  // here is built on the headless desktop; the cast gives access to the shape and paint counters.
  headless::Window& Win(TfrmLine& line) { return static_cast<headless::Window&>(line.Window()); }

  // The panel behind knob picture i takes the highlight colour when that knob type is chosen and
  // the button face colour otherwise.
  static ui::Color Panel(headless::Form& f, int i) {
    return f.bind<ui::Panel>("pnlKnob" + std::to_string(i)).color();
  }

  // The desktop is declared before the host because the host is built from it, and members are
  // initialised in declaration order.
  headless::Desktop desktop;
  testing::RecordingLineHost host{desktop};
};

// One row of the mapping suite: the settings a line starts with, what each control should show for
// them, and how the working copy should differ after the first change.
struct MappingCase {
  const char* name;
  LineSettings in;
  // What the controls show.
  std::string fatText;
  int highlightedPanel;  // -1: none
  // Item indices of the size, horizontal-position and vertical-position radio groups, where -1
  // means no item is selected.
  int sizeItem, hPosItem, vPosItem;
  // What the first change hands to the line (the change itself undone), from what it showed.
  void (*written)(LineSettings&);
};

// Used where the first change hands back exactly the fields the line showed.
void Unchanged(LineSettings& /*s*/) {}

// Builds a baseline with every knob field set, then applies one edit, so each case differs from
// the baseline in the field it is about. With the baseline, KnobType 2 highlights panel 2,
// KnobSize 15 selects size item 2, and the position types select items 1 and 0.
LineSettings With(void (*edit)(LineSettings&)) {
  LineSettings s;
  s.Color = 0x123456;
  s.Fat = 3;
  s.KnobType = 2;
  s.KnobSize = 15;
  s.HKnobPosType = 1;
  s.HKnobPos = 77;
  s.VKnobPosType = 0;
  s.VKnobPos = 55;
  edit(s);
  return s;
}

// Combines the line fixture with the MappingCase parameter, so each case gets a fresh desktop and
// host.
class LineOptionMapping : public LineOption, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(LineOptionMapping, ControlsShowTheFieldsAndTheFirstChangeWritesThemBack) {
  const MappingCase& c = GetParam();
  auto line = Make(c.in);
  // A knob at an end has its place computed by the line when it shows.
  const LineSettings shown = line->Settings();
  // The expected write-back starts from what the line showed, not from c.in, and the case's edit
  // then states which fields the controls normalise.
  LineSettings written = shown;
  c.written(written);
  // Counted before opening, so the check inside the script can prove that filling the controls
  // reshaped nothing.
  const int shapes = Win(*line).shapeCount();
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    EXPECT_EQ(dialog.LineColorButton().SelectionColor(), c.in.Color);
    EXPECT_EQ(f.bind<ui::SpinEdit>("sbtnLineFat").text(), c.fatText);
    EXPECT_EQ(f.bind<ui::CheckBox>("chkShowKnob").checked(), c.in.ShowKnob);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Panel(f, i), i == c.highlightedPanel ? ui::kHighlightColor : ui::kButtonFaceColor)
          << "panel " << i;
    }
    EXPECT_EQ(f.bind<ui::RadioGroup>("rgrpKnobSize").itemIndex(), c.sizeItem);
    EXPECT_EQ(f.bind<ui::RadioGroup>("rgrpHKnobPosType").itemIndex(), c.hPosItem);
    EXPECT_EQ(f.bind<ui::RadioGroup>("rgrpVKnobPosType").itemIndex(), c.vPosItem);
    // Filling the controls applied nothing; the working copy still holds what came in.
    EXPECT_EQ(Win(*line).shapeCount(), shapes);
    EXPECT_EQ(dialog.Settings(), shown);
    // Two clicks leave ShowKnob as it was. Each click still applies the dialog's working copy, and
    // that copy now holds the fields as the controls read them, so any normalised size, thickness
    // or position type reaches the line.
    f.click("chkShowKnob");
    f.click("chkShowKnob");
    // Each click reshapes the line once, hence exactly two more shapes.
    EXPECT_EQ(Win(*line).shapeCount(), shapes + 2);
    EXPECT_EQ(dialog.Settings(), written);
    EXPECT_EQ(line->Settings().KnobSize, written.KnobSize);
    EXPECT_EQ(line->Settings().Fat, written.Fat);
    f.click("btnCancel");
  });
  // Cancel restores what the line showed when the dialog opened, not the normalised values written
  // by the clicks.
  EXPECT_EQ(line->Settings(), shown);
}

// Worked mappings for the size group: KnobSize 7 shows item 0 and writes 5, 4 or -20 show no item
// and write 0, and 40 shows item 2 and writes 15. The thickness field shows 30 as "20" and -2 as
// "1", and writes those values back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOptionMapping,
    ::testing::Values(
        MappingCase{"InRange", With([](LineSettings&) {}), "3", 2, 2, 1, 0, Unchanged},
        MappingCase{"KnobSize7ShowsSmallAndWrites5", With([](LineSettings& s) { s.KnobSize = 7; }),
                    "3", 2, 0, 1, 0, [](LineSettings& s) { s.KnobSize = 5; }},
        MappingCase{"KnobSizeBelow5ShowsNoneAndWrites0",
                    With([](LineSettings& s) { s.KnobSize = 4; }), "3", 2, -1, 1, 0,
                    [](LineSettings& s) { s.KnobSize = 0; }},
        MappingCase{"NegativeKnobSizeShowsNone", With([](LineSettings& s) { s.KnobSize = -20; }),
                    "3", 2, -1, 1, 0, [](LineSettings& s) { s.KnobSize = 0; }},
        MappingCase{"KnobSize40ShowsLarge", With([](LineSettings& s) { s.KnobSize = 40; }), "3", 2,
                    2, 1, 0, [](LineSettings& s) { s.KnobSize = 15; }},
        MappingCase{"PositionTypesOutOfRange", With([](LineSettings& s) {
                      // Position types outside the groups: 5 lies past the last item and shows
                      // item 2, while -4 selects no item.
                      s.HKnobPosType = 5;
                      s.VKnobPosType = -4;
                    }),
                    "3", 2, 2, 2, -1,
                    [](LineSettings& s) {
                      // The write-back takes the item index shown, so 5 becomes 2 and -4 becomes
                      // -1.
                      s.HKnobPosType = 2;
                      s.VKnobPosType = -1;
                    }},
        MappingCase{"ThickLineShows20AndWrites20", With([](LineSettings& s) { s.Fat = 30; }), "20",
                    2, 2, 1, 0, [](LineSettings& s) { s.Fat = 20; }},
        MappingCase{"ThinLineShows1AndWrites1", With([](LineSettings& s) { s.Fat = -2; }), "1", 2,
                    2, 1, 0, [](LineSettings& s) { s.Fat = 1; }},
        MappingCase{"UnknownKnobTypeKeepsIt", With([](LineSettings& s) { s.KnobType = 7; }), "3",
                    -1, 2, 1, 0, [](LineSettings& s) { s.KnobType = 7; }},
        MappingCase{"RoundKnobHorizontalNoKnob", With([](LineSettings& s) {
                      // A round knob on a horizontal line with the knob hidden highlights panel 0.
                      // ShowKnob is toggled twice by the test and ends false again, so nothing
                      // else changes.
                      s.KnobType = 0;
                      s.Aspect = 1;
                      s.ShowKnob = false;
                    }),
                    "3", 0, 2, 1, 0, Unchanged}),
    [](const ::testing::TestParamInfo<MappingCase>& c) { return std::string(c.param.name); });

TEST_F(LineOption, CancelAfterSeveralChangesRestoresEveryFieldAndReshapesTheLine) {
  // Size 7 reads back as 5 from the dialog, so the cancel check proves the original 7 returns
  // rather than the normalised value.
  auto line = Make(With([](LineSettings& s) { s.KnobSize = 7; }));
  const LineSettings start = line->Settings();
  int shapesBeforeCancel = 0;
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    // Setting the colour from code applies it at once, both to the stored settings and to the
    // colour the line paints with.
    dialog.LineColorButton().SetSelectionColor(0x00FF00);
    EXPECT_EQ(line->Settings().Color, 0x00FF00U);
    EXPECT_EQ(line->PaintColor(), 0x00FF00U);
    // typeOver replaces the field's text, so the thickness becomes 9 rather than 39.
    f.typeOver("sbtnLineFat", "9");
    EXPECT_EQ(line->Settings().Fat, 9);
    // Clicking the picture chooses its knob type just as clicking its panel does.
    f.click("imgKnob0");
    EXPECT_EQ(line->Settings().KnobType, 0);
    f.choose("rgrpKnobSize", 2);
    EXPECT_EQ(line->Settings().KnobSize, 15);
    f.choose("rgrpHKnobPosType", 0);
    EXPECT_EQ(line->Settings().HKnobPosType, 0);
    f.click("chkShowKnob");
    EXPECT_FALSE(line->Settings().ShowKnob);
    // Recorded just before Cancel, so the check after the dialog proves the five changes are
    // undone by a single reshape.
    shapesBeforeCancel = Win(*line).shapeCount();
    f.click("btnCancel");
  });
  EXPECT_EQ(line->Settings(), start);
  EXPECT_EQ(line->PaintColor(), start.Color);
  EXPECT_EQ(Win(*line).shapeCount(), shapesBeforeCancel + 1);
}

TEST_F(LineOption, OkAndTheCloseBoxKeepWhatIsAppliedAndOkAloneAppliesNothing) {
  auto line = Make(With([](LineSettings&) {}));
  const int shapes = Win(*line).shapeCount();
  const int paints = Win(*line).paintCount();
  // OK with nothing changed triggers no reshape and no repaint; OK on its own applies nothing.
  Open(*line, [](headless::Form& f, TfrmLineOption&) { f.click("btnOk"); });
  EXPECT_EQ(Win(*line).shapeCount(), shapes);
  EXPECT_EQ(Win(*line).paintCount(), paints);

  // A change applied before OK stays after the dialog closes.
  Open(*line, [](headless::Form& f, TfrmLineOption&) {
    f.click("pnlKnob1");
    f.click("btnOk");
  });
  EXPECT_EQ(line->Settings().KnobType, 1);
  // f.cancel() closes the dialog without the Cancel button, and the size chosen before it stays
  // applied, unlike with btnCancel.
  Open(*line, [](headless::Form& f, TfrmLineOption&) {
    f.choose("rgrpKnobSize", 0);
    f.cancel();
  });
  // Size item 0 stands for size 5. The knob type from the previous opening is untouched.
  EXPECT_EQ(line->Settings().KnobSize, 5);
  EXPECT_EQ(line->Settings().KnobType, 1);
}

// The line's aspect and knob flag, followed by the expected enabled state of the size,
// horizontal-position and vertical-position groups.
struct EnabledCase {
  std::int32_t aspect;
  bool showKnob;
  bool size, hPos, vPos;
};

TEST_F(LineOption, KnobGroupsFollowTheCheckBoxAndTheLinesDirection) {
  // Aspect 0 enables the horizontal-position group and aspect 1 the vertical one. A hidden knob
  // disables all three groups.
  for (const EnabledCase& c : std::vector<EnabledCase>{{0, true, true, true, false},
                                                       {0, false, false, false, false},
                                                       {1, true, true, false, true},
                                                       {1, false, false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "aspect " << c.aspect << " knob " << c.showKnob);
    LineSettings s;
    s.Aspect = c.aspect;
    s.ShowKnob = c.showKnob;
    // Each case builds its own line, so a later case never starts from an earlier case's clicks.
    auto line = Make(s, {300, 300});
    Open(*line, [&](headless::Form& f, TfrmLineOption&) {
      const auto expect = [&f](bool size, bool h, bool v) {
        EXPECT_EQ(f.bind<ui::RadioGroup>("rgrpKnobSize").enabled(), size);
        EXPECT_EQ(f.bind<ui::RadioGroup>("rgrpHKnobPosType").enabled(), h);
        EXPECT_EQ(f.bind<ui::RadioGroup>("rgrpVKnobPosType").enabled(), v);
        for (int i = 0; i < 3; ++i) {
          EXPECT_TRUE(f.bind<ui::Panel>("pnlKnob" + std::to_string(i)).enabled());
        }
      };
      expect(c.size, c.hPos, c.vPos);
      // Flipping the check box flips the groups at once.
      f.click("chkShowKnob");
      const bool knob = !c.showKnob;
      // After the flip the size group follows the knob flag alone, while each position group also
      // needs the matching aspect.
      expect(knob, knob && c.aspect == 0, knob && c.aspect == 1);
      EXPECT_EQ(line->Settings().ShowKnob, knob);
      // The panels take clicks whether or not the knob shows.
      f.click("imgKnob2");
      EXPECT_EQ(line->Settings().KnobType, 2);
      f.click("btnOk");
    });
  }
}

// Thickness typed into the field is applied unclamped while typing and clamped to 1..20 when OK is
// pressed. Worked cases: "0" applies 0 then stores 1, "25" applies 25 then stores 20, and an empty
// field applies 1 and stores 1.
TEST_F(LineOption, ThicknessTypedOutOfRangeIsClampedBeforeOkTakesEffect) {
  struct ThicknessCase {
    std::string typed;
    int applied, stored;
  };
  for (const ThicknessCase& c :
       std::vector<ThicknessCase>{{"0", 0, 1}, {"25", 25, 20}, {"", 1, 1}}) {
    SCOPED_TRACE(c.typed);
    LineSettings s;
    s.Fat = 5;
    auto line = Make(s);
    std::vector<int> seen;
    Open(*line, [&](headless::Form& f, TfrmLineOption&) {
      // The backspace clears the starting "5" so that only the typed digits stay; seen records the
      // value while the dialog is still open.
      f.type("sbtnLineFat", "\b" + c.typed);  // the 5 deleted, then the digits
      seen.push_back(line->Settings().Fat);
      f.click("btnOk");
    });
    // Exactly one value was recorded, the one read after the last character was typed.
    EXPECT_EQ(seen, std::vector<int>{c.applied});
    EXPECT_EQ(line->Settings().Fat, c.stored);
  }
}

// A default thickness is 1 here, as the check after Cancel shows.
TEST_F(LineOption, TypingAppliesEachCharacterAtOnce) {
  auto line = Make(LineSettings{});
  Open(*line, [&](headless::Form& f, TfrmLineOption&) {
    f.typeOver("sbtnLineFat", "2");
    EXPECT_EQ(line->Settings().Fat, 2);
    // type appends to the field, so "2" followed by "5" reads 25, which is applied even though it
    // is above 20.
    f.type("sbtnLineFat", "5");
    EXPECT_EQ(line->Settings().Fat, 25);
    f.spinUp("sbtnLineFat");  // a step goes from the clamped value
    // The step starts from 25 clamped to 20, and it stays at 20 because 20 is the top of the
    // range.
    EXPECT_EQ(line->Settings().Fat, 20);
    f.click("btnCancel");
  });
  // Cancel puts back the default thickness of 1.
  EXPECT_EQ(line->Settings().Fat, 1);
}

// ---- Placement ---------------------------------------------------------------------------------

struct PlaceCase {
  // The cases fill the input positionally, in this order: a cursor point, the work area, the
  // dialog size, a point on the line, the knob size and the aspect.
  const char* name;
  LineOptionPlaceInput in;
  ui::Point expected;
};

// Tests the placement function alone, with no desktop or dialog involved.
class LineOptionPlace : public ::testing::TestWithParam<PlaceCase> {};

// For a vertical line (aspect 0) the left edge is the line's x and the top is the cursor's y minus
// half the height: 400 - 83 = 317. For any other aspect the top is the line's y and the left is
// the cursor's x minus half the width: 500 - 183 = 317.
TEST_P(LineOptionPlace, PutsTheDialogOnTheLineCentredOnTheCursor) {
  EXPECT_EQ(PlaceNearLine(GetParam().in), GetParam().expected);
}

// A work area from (100, 50) to (1100, 750) and a dialog of 367 x 167.
constexpr ui::Rect kWork{100, 50, 1100, 750};
// Half of 167 rounds to 83 and half of 367 to 183 in the expected results below.
constexpr ui::Size kDialog{367, 167};

// Worked edges. At the right, 800 moves to 1100 - 367 = 733. At the bottom, 700 - 83 = 617 would
// end at 784, so it moves to 750 - 167 = 583; a cursor at 667 keeps 584 although 584 + 167 = 751.
// A horizontal line at 1000 is pushed to 1100 - 367 - 2 * 10 = 713, or to 703 with knob 15. With a
// knob of INT32_MAX the case expects the work area's left edge, 100, and INT32_MIN counts as no
// knob, giving 733.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOptionPlace,
    ::testing::Values(
        PlaceCase{"VerticalMiddle", {{500, 400}, kWork, kDialog, {500, 50}, 10, 0}, {500, 317}},
        PlaceCase{
            "VerticalRightEdgeFlush", {{800, 400}, kWork, kDialog, {800, 50}, 10, 0}, {733, 317}},
        PlaceCase{"VerticalJustFits", {{733, 400}, kWork, kDialog, {733, 50}, 15, 0}, {733, 317}},
        // The left edge stops at 0, not at the work area's left.
        PlaceCase{
            "VerticalLeftOfWorkArea", {{40, 400}, kWork, kDialog, {40, 50}, 10, 0}, {40, 317}},
        PlaceCase{"VerticalOffScreenLeft", {{-5, 400}, kWork, kDialog, {-5, 50}, 10, 0}, {0, 317}},
        PlaceCase{
            "VerticalBottomFlush", {{500, 700}, kWork, kDialog, {500, 50}, 15, 0}, {500, 583}},
        PlaceCase{
            "VerticalBottomJustFits", {{500, 667}, kWork, kDialog, {500, 50}, 15, 0}, {500, 584}},
        PlaceCase{"VerticalTopClampsToWorkArea",
                  {{500, 60}, kWork, kDialog, {500, 50}, 10, 0},
                  {500, 50}},
        PlaceCase{"HorizontalMiddle", {{500, 300}, kWork, kDialog, {100, 300}, 10, 1}, {317, 300}},
        // Pushed back from the right edge, twice the knob size further.
        PlaceCase{
            "HorizontalRightEdge", {{1000, 300}, kWork, kDialog, {100, 300}, 10, 1}, {713, 300}},
        PlaceCase{"HorizontalRightEdgeBigKnob",
                  {{1000, 300}, kWork, kDialog, {100, 300}, 15, 1},
                  {703, 300}},
        // Sizes from a file: twice the largest overflows 32 bits; a negative one is no knob.
        PlaceCase{"HorizontalRightEdgeLargestKnob",
                  {{1100, 300}, kWork, kDialog, {100, 300}, INT32_MAX, 1},
                  {100, 300}},
        PlaceCase{"HorizontalRightEdgeNegativeKnob",
                  {{1000, 300}, kWork, kDialog, {100, 300}, INT32_MIN, 1},
                  {733, 300}},
        PlaceCase{"VerticalAtTheLargestCoordinate",
                  {{INT32_MAX, 400}, kWork, kDialog, {INT32_MAX, 50}, 10, 0},
                  {733, 317}},
        PlaceCase{"HorizontalLeftClampsToWorkArea",
                  {{150, 300}, kWork, kDialog, {100, 300}, 10, 1},
                  {100, 300}},
        PlaceCase{
            "HorizontalBottomFlush", {{500, 700}, kWork, kDialog, {100, 700}, 10, 1}, {317, 583}},
        // The top edge stops at 0, not at the work area's top.
        PlaceCase{
            "HorizontalAboveWorkArea", {{500, 20}, kWork, kDialog, {100, 20}, 10, 1}, {317, 20}},
        PlaceCase{
            "HorizontalOffScreenTop", {{500, -3}, kWork, kDialog, {100, -3}, 10, 1}, {317, 0}},
        PlaceCase{"OtherAspectIsHorizontal",
                  {{500, 300}, kWork, kDialog, {100, 300}, 10, 2},
                  {317, 300}}),
    [](const ::testing::TestParamInfo<PlaceCase>& c) { return std::string(c.param.name); });

// The work area starts at y 30, and knob size 15 is set, which a vertical line does not use to
// push the dialog.
TEST_F(LineOption, OpensWithItsLeftEdgeOnAVerticalLineAtTheCursorsHeight) {
  desktop.setWorkArea({0, 30, 1024, 740});
  LineSettings s;
  s.KnobSize = 15;
  auto line = Make(s, {600, 0});
  desktop.setCursor({600, 250});
  Open(*line, [&](headless::Form& f, TfrmLineOption&) {
    const ui::Rect b = f.bounds();
    EXPECT_EQ(b.left, 600);
    EXPECT_EQ(b.top + b.height() / 2, 250);
    // 367 x 167 is the dialog's outer size at the default DPI, the same size the placement cases
    // use.
    EXPECT_EQ(b.width(), 367);
    EXPECT_EQ(b.height(), 167);
    f.click("btnOk");
  });
}

// At 144 DPI every length scales by 1.5 from its 96 DPI value.
TEST_F(LineOption, AtAHigherDpiTheDialogGrowsAndTheLineStaysAsItIs) {
  desktop.forms().setDpi(144);
  auto line = Make(LineSettings{}, {200, 0});
  const ui::Rect before = line->Bounds();
  desktop.setCursor({200, 400});
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    const ui::Rect b = f.bounds();
    // Only the client width scales with DPI; the form border is added unscaled on each side.
    EXPECT_EQ(b.width(), ui::ScaleToDpi(361, 144) + 2 * headless::Forms::kBorder);
    EXPECT_EQ(b.left, 200);
    EXPECT_EQ(b.top + b.height() / 2, 400);
    // The colour popup is laid out for the same display: its palette, 164 pixels wide at 96 DPI,
    // at the button's scale, and taller than its 124 pixels there.
    f.mouseDown("cbtnLineColor", {10, 10});
    f.mouseUp("cbtnLineColor", {10, 10});
    TColorPickerButton& picker = dialog.LineColorButton();
    ASSERT_TRUE(picker.DroppedDown());
    const ui::Size popup = picker.Popup().CurrentSize();
    // The button's on-screen width is its 53-pixel design width scaled to the display's DPI.
    EXPECT_EQ(f.control("cbtnLineColor").screenRect().width(), ui::ScaleToDpi(53, 144));
    // 164 * 1.5 = 246, with three pixels of slack allowed for rounding.
    EXPECT_NEAR(popup.width, 164 * 1.5, 3) << popup.width << " x " << popup.height;
    EXPECT_GT(popup.height, 124) << popup.width << " x " << popup.height;
    f.pressEscape();
    ASSERT_FALSE(picker.DroppedDown());
    f.click("btnOk");
  });
  // The line's bounds do not depend on the dialog's DPI.
  EXPECT_EQ(line->Bounds(), before);
}

// The popup's cells and insets follow the rule the dialog's own controls follow: each length at
// 96 dpi scaled to the display's dpi, not a ratio of the button's rounded width.
TEST_F(LineOption, ThePopupScalesItsCellsAsTheFormScalesItsControls) {
  struct Case {
    int dpi;
    int box;      // an 18-pixel cell
    int spacing;  // the 8-pixel inset
  };
  // Rounding is shown by 120 DPI: 18 * 1.25 = 22.5 becomes 23, and 8 * 1.25 = 10.
  const Case cases[] = {{96, 18, 8}, {120, 23, 10}, {144, 27, 12}, {192, 36, 16}};
  for (const Case& c : cases) {
    // These asserts pin the scaling helper first, so a mismatch further down points at the popup's
    // layout and not at the helper.
    ASSERT_EQ(ui::ScaleToDpi(18, c.dpi), c.box) << c.dpi;
    ASSERT_EQ(ui::ScaleToDpi(8, c.dpi), c.spacing) << c.dpi;
    desktop.forms().setDpi(c.dpi);
    auto line = Make(LineSettings{}, {200, 0});
    Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
      f.mouseDown("cbtnLineColor", {10, 10});
      f.mouseUp("cbtnLineColor", {10, 10});
      TColorPickerButton& picker = dialog.LineColorButton();
      ASSERT_TRUE(picker.DroppedDown());
      const PopupLayout& layout = picker.Popup().Layout();
      EXPECT_EQ(layout.box, c.box) << c.dpi << " dpi";
      EXPECT_EQ(layout.spacing, c.spacing) << c.dpi << " dpi";
      // Cell 9 is an arbitrary cell; each cell should be one box wide.
      EXPECT_EQ(layout.cellRect(9).width(), c.box) << c.dpi << " dpi";
      // The popup's width is eight cells plus two edges plus two insets, so a row holds eight
      // cells.
      EXPECT_EQ(layout.size.width, 8 * c.box + 2 * layout.edge + 2 * c.spacing) << c.dpi << " dpi";
      f.pressEscape();
      f.click("btnOk");
    });
  }
}

// ---- The colour button on the screen -----------------------------------------------------------

using Pixels = std::vector<std::optional<ui::Color>>;

// How many pixels differ between two pictures of the same size.
std::ptrdiff_t Differing(const Pixels& a, const Pixels& b) {
  // Only indices present in both pictures are compared, so callers pass pictures of the same size.
  std::ptrdiff_t n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// What the screen shows of a custom control that is painted again, over what it showed before and
// without being erased, each time its behaviour asks for a new picture.
class ControlSurface {
 public:
  // Initialisers run in declaration order. control_ is bound before size_ reads its rect, and
  // screen_ is built last from size_ and look_. The first paint becomes the screen's baseline, and
  // the current repaint count is taken as already seen.
  ControlSurface(headless::Form& form, std::string name, const headless::Look& look)
      : form_(form),
        name_(std::move(name)),
        control_(form.bind<ui::CustomControl>(name_)),
        size_{control_.screenRect().width(), control_.screenRect().height()},
        look_(look),
        screen_(size_, look) {
    control_.paint(screen_, size_);
    seen_ = form_.repaints(name_);
  }

  // Paints once more if the behaviour asked since.
  void Update() {
    // The form counts repaint requests per control; an unchanged count means nothing was asked for
    // since the last paint.
    if (form_.repaints(name_) == seen_) return;
    seen_ = form_.repaints(name_);
    // Painting onto the kept canvas without erasing it means any pixel the control fails to cover
    // keeps the previous frame.
    control_.paint(screen_, size_);
  }
  [[nodiscard]] Pixels Shown() const { return PixelsOf(screen_); }
  // The control's picture as it is now, painted on nothing.
  [[nodiscard]] Pixels Fresh() const {
    // A fresh canvas starts with no pixels set, so comparing it with Shown() catches a picture
    // that depends on what lay underneath.
    headless::Canvas fresh(size_, look_);
    control_.paint(fresh, size_);
    return PixelsOf(fresh);
  }

 private:
  // Row by row from the top left, with std::nullopt for pixels that were never painted.
  [[nodiscard]] Pixels PixelsOf(const headless::Canvas& c) const {
    Pixels pixels;
    for (int y = 0; y < size_.height; ++y) {
      for (int x = 0; x < size_.width; ++x) pixels.push_back(c.pixel({x, y}));
    }
    return pixels;
  }

  headless::Form& form_;
  std::string name_;
  ui::CustomControl& control_;
  ui::Size size_;
  const headless::Look& look_;
  headless::Canvas screen_;
  // The repaint count last painted for; it starts at zero and is replaced in the constructor.
  int seen_ = 0;
};

// The flat button's frames come with the pointer and the press and go again: once the pointer has
// left and the popup is closed, the button shows what it showed before, pixel for pixel; at every
// step what is on the screen is the button's picture of that moment, whatever came before.
TEST_F(LineOption, TheColourButtonLooksAsBeforeOnceThePointerLeftAndThePopupClosed) {
  auto line = Make(LineSettings{});
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    const std::string button = "cbtnLineColor";
    ControlSurface screen(f, button, desktop.look());
    // The baseline every "pointer gone" step must match pixel for pixel.
    const auto untouched = screen.Shown();
    // If every pixel is painted, each new paint replaces the whole previous picture.
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), std::nullopt), 0)
        << "the picture covers the whole button";
    struct Step {
      const char* what;
      std::function<void()> act;
      bool asBefore;  // the button shows what it showed before the first step
    };
    // The steps run in order on one button, so each step starts from the state the previous one
    // left.
    const Step steps[] = {
        {"pointer over it", [&] { f.mouseEnter(button); }, false},
        {"pointer gone", [&] { f.mouseLeave(button); }, true},
        {"pointer back", [&] { f.mouseEnter(button); }, false},
        {"pressed: the popup opens",
         [&] {
           f.mouseDown(button, {20, 8});
         },
         false},
        {"released",
         [&] {
           f.mouseUp(button, {20, 8});
         },
         false},
        {"Escape closes the popup", [&] { f.pressKey(ui::keys::Escape); }, false},
        {"pointer gone after the popup", [&] { f.mouseLeave(button); }, true},
        {"pointer over it again", [&] { f.mouseEnter(button); }, false},
        {"pointer gone again", [&] { f.mouseLeave(button); }, true},
    };
    // After each step the screen must equal a fresh paint. It must also equal the baseline exactly
    // when the step says so, and differ from it otherwise.
    for (const Step& step : steps) {
      step.act();
      screen.Update();
      EXPECT_EQ(Differing(screen.Shown(), screen.Fresh()), 0) << step.what;
      if (step.asBefore) {
        EXPECT_EQ(Differing(screen.Shown(), untouched), 0) << step.what;
      } else {
        EXPECT_GT(Differing(screen.Shown(), untouched), 0) << step.what << ": a frame shows";
      }
    }
    // Escape in the steps closed the popup, and the pointer steps after it did not reopen it.
    EXPECT_FALSE(dialog.LineColorButton().DroppedDown());
    f.click("btnOk");
  });
}

// ---- Knob pictures -----------------------------------------------------------------------------

// The picture of one knob shape as the dialog paints it.
std::unique_ptr<headless::Canvas> Preview(const headless::Look& look, int type) {
  // A 21 x 21 canvas. Type 0 is the round knob, 1 the triangle and 2 the rectangle, as the tests
  // below check.
  auto canvas = std::make_unique<headless::Canvas>(ui::Size{21, 21}, look);
  DrawKnobPreview(*canvas, type);
  return canvas;
}

TEST(KnobPreview, TriangleAndRectangleArePixelExact) {
  const headless::Look look;
  const ui::Color face = look.systemColor(ui::SystemColor::ButtonFace);
  const auto triangle = Preview(look, 1);
  const auto rectangle = Preview(look, 2);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      // The triangle's right edge recedes one column per row away from row 10. Row 10 fills
      // columns 10..20, while rows 0 and 20 fill only column 10.
      const int fromMiddle = y < 10 ? 10 - y : y - 10;
      const bool inTriangle = x >= 10 && x <= 20 - fromMiddle;
      EXPECT_EQ(triangle->pixel({x, y}), inTriangle ? 0x000000U : face);
      // Right and bottom bounds are outside: columns 10..19, rows 1..19.
      const bool inRectangle = x >= 10 && x <= 19 && y >= 1 && y <= 19;
      EXPECT_EQ(rectangle->pixel({x, y}), inRectangle ? 0x000000U : face);
    }
  }
}

TEST(KnobPreview, RoundKnobIsTheRightHalfOfTheDiscWithItsChord) {
  const headless::Look look;
  const ui::Color face = look.systemColor(ui::SystemColor::ButtonFace);
  const auto round = Preview(look, 0);
  // The whole disc in the same box, drawn the same way.
  headless::Canvas disc({21, 21}, look);
  // A reference disc drawn with the same ellipse call in the same box, so the test's expectations
  // follow the canvas's own ellipse rasterising.
  disc.fillRect({0, 0, 21, 21}, face);
  disc.ellipse({0, 0, 20, 20}, ui::Pen{}, 0x000000);
  int black = 0;
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      // Black in the reference disc at column 10 or right of it; the round preview must match that
      // and nothing else.
      const bool inHalfDisc = x >= 10 && disc.pixel({x, y}) == 0x000000U;
      EXPECT_EQ(round->pixel({x, y}), inHalfDisc ? 0x000000U : face);
      black += inHalfDisc ? 1 : 0;
    }
  }
  // The chord down the middle column spans the disc's height.
  EXPECT_EQ(round->pixel({10, 1}), 0x000000U);
  EXPECT_EQ(round->pixel({10, 18}), 0x000000U);
  EXPECT_EQ(round->pixel({9, 10}), face);
  // The half disc covers more than 120 pixels, which rules out a picture made of an outline alone.
  EXPECT_GT(black, 120);
}

TEST_F(LineOption, ShowingThePicturesPaintsEachOnceAndTheirClicksChooseTheShape) {
  auto line = Make(LineSettings{});
  Open(*line, [&](headless::Form& f, TfrmLineOption&) {
    for (int i = 0; i < 3; ++i) {
      const std::string image = "imgKnob" + std::to_string(i);
      // Each picture was painted exactly once while the dialog was shown.
      EXPECT_EQ(f.repaints(image), 1) << image;
      headless::Canvas canvas({21, 21}, desktop.look());
      f.bind<ui::Image>(image).paint(canvas, {21, 21});
      // Two drawing operations mean the picture is a single face fill plus a single shape.
      EXPECT_EQ(canvas.ops().size(), 2U);  // the face and one black shape
    }
    // Choosing moves the highlight: the old panel returns to the button face colour and the line
    // takes the type at once.
    f.click("pnlKnob0");
    EXPECT_EQ(Panel(f, 0), ui::kHighlightColor);
    EXPECT_EQ(Panel(f, 1), ui::kButtonFaceColor);
    EXPECT_EQ(line->Settings().KnobType, 0);
    f.click("imgKnob2");
    EXPECT_EQ(Panel(f, 0), ui::kButtonFaceColor);
    EXPECT_EQ(Panel(f, 2), ui::kHighlightColor);
    EXPECT_EQ(line->Settings().KnobType, 2);
    f.click("btnOk");
  });
}

// ---- Opening from the line and losing the line --------------------------------------------------

TEST_F(LineOption, TheContextMenuOpensTheDialogOnACopyOfTheLinesSettings) {
  LineSettings s;
  s.Color = 0x0000FF;
  auto line = Make(s);
  // Registered before the right click because the menu command opens the dialog modally within the
  // release below.
  desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
    EXPECT_EQ(f.description().caption, "線の設定");
    f.choose("rgrpKnobSize", 0);
    f.cancel();
  });
  // chooseNext makes the next popup menu pick this item, so releasing the button runs the dialog.
  desktop.menus().chooseNext("mnuLineOption");
  desktop.setCursor({300, 200});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  // The item was enabled in the popup that opened.
  EXPECT_TRUE(desktop.menus().lastPopup()->find("mnuLineOption")->enabled);
  EXPECT_FALSE(desktop.forms().scriptLeft());
  // No form is left open after the dialog closed.
  EXPECT_EQ(desktop.forms().open(), 0);
  EXPECT_EQ(line->Settings().KnobSize, 5);  // the close box keeps the change
}

TEST_F(LineOption, ALineClosedWhileItsDialogIsOpenIsReleasedOnlyAfterTheDialogHasGone) {
  auto line = Make(LineSettings{});
  // The line number 3 is what the host should record as removed.
  line->SetLineNumber(3);
  const int shapes = Win(*line).shapeCount();
  bool stillModal = true;
  desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
    line->Close();
    desktop.runPending();  // the release arrives inside the dialog's loop
    // Read after the posted work has run. Closing the line ended the dialog's modal state, while
    // the release still waits.
    stillModal = f.modal();
    // The line is not released while the dialog's loop is still on the stack.
    EXPECT_TRUE(host.released.empty());
    f.choose("rgrpKnobSize", 0);  // a change after the line went reaches nothing
  });
  desktop.menus().chooseNext("mnuLineOption");
  desktop.setCursor({300, 200});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  EXPECT_FALSE(stillModal);
  // The line was removed from the host exactly once, under its number.
  EXPECT_EQ(host.removed, std::vector<std::int32_t>{3});
  // Runs the release posted after the dialog's loop returned.
  desktop.runPending();
  // Released once, from the task posted after the dialog's loop had returned.
  EXPECT_EQ(host.released, std::vector<TfrmLine*>{line.get()});
  // The size change made after the line closed did not reshape it.
  EXPECT_EQ(Win(*line).shapeCount(), shapes);
  // KnobSize stays at its default because choosing item 0 would have made it 5.
  EXPECT_EQ(line->Settings().KnobSize, 10);
}

// PrintTo lets gtest print the case's name instead of its raw bytes.
struct PopupKeysCase {
  const char* name;
  std::vector<int> keys;
  bool stillOpen;
  ui::Color color;  // the line's colour afterwards
  friend void PrintTo(const PopupKeysCase& c, std::ostream* os) { *os << c.name; }
};

class LineOptionPopupKeys : public LineOption, public ::testing::WithParamInterface<PopupKeysCase> {
 protected:
  // Pressing and releasing inside the button drops the popup down.
  static void DropDown(headless::Form& f) {
    f.mouseDown("cbtnLineColor", {10, 10});
    f.mouseUp("cbtnLineColor", {10, 10});
  }
};

// "濃い赤", cell 8: the first cell of the palette's second row.
constexpr ui::Color kDarkRed = 0x000080;

TEST_P(LineOptionPopupKeys, KeysGoToTheOpenPopupAndOnlyThenToTheDialog) {
  const PopupKeysCase& c = GetParam();
  auto line = Make(With([](LineSettings& s) { s.Color = kDarkRed; }));
  const LineSettings start = line->Settings();
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    TColorPickerButton& picker = dialog.LineColorButton();
    const ui::Control& fat = f.control("sbtnLineFat");
    // Focus starts on the thickness field, which lets the test prove that keys sent while the
    // popup is open never reach it.
    ASSERT_EQ(f.focused(), &fat);
    DropDown(f);
    ASSERT_TRUE(picker.DroppedDown());
    // Every key is sent while the popup starts open; Enter or Space applies the marked cell and
    // closes the popup.
    for (const int key : c.keys) f.pressKey(key);
    EXPECT_EQ(picker.DroppedDown(), c.stillOpen);
    EXPECT_EQ(line->Settings().Color, c.color);
    EXPECT_EQ(line->PaintColor(), c.color);
    // 3 is the thickness from With().
    EXPECT_EQ(line->Settings().Fat, 3) << "the focused thickness field saw none of the keys";
    EXPECT_EQ(f.focused(), &fat);
    EXPECT_TRUE(f.modal());

    // An open popup goes with the first Escape, and nothing else changes.
    if (picker.DroppedDown()) f.pressEscape();
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_EQ(line->Settings().Color, c.color);
    // With the popup gone the keys are the dialog's: Escape, which presses no button here, leaves
    // it open, and the up key steps the focused thickness.
    f.pressEscape();
    EXPECT_TRUE(f.modal());
    f.pressKey(ui::keys::Up);
    // Up steps the focused thickness from 3 to 4.
    EXPECT_EQ(line->Settings().Fat, 4);
    EXPECT_EQ(line->Settings().Color, c.color);
    f.click("btnCancel");
  });
  // btnCancel restores both the colour and the thickness, along with the colour the line paints
  // with.
  EXPECT_EQ(line->Settings(), start);
  EXPECT_EQ(line->PaintColor(), kDarkRed);
}

// The palette has eight cells to a row. Right moves from 8 to 9, and Down adds a row, 9 + 8 = 17.
// Left from 8, the first cell of its row, wraps to 7. Arrows alone only move the mark, so nothing
// is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOptionPopupKeys,
    ::testing::Values(
        PopupKeysCase{"EscapeClosesOnlyThePopup", {ui::keys::Escape}, false, kDarkRed},
        // 8 → 9 → 17: "薄いｵﾚﾝｼﾞ".
        PopupKeysCase{"RightDownAndEnterChooseACell",
                      {ui::keys::Right, ui::keys::Down, ui::keys::Return},
                      false,
                      0x0099FF},
        // 8 → 7, the end of the row above: "80% 灰色".
        PopupKeysCase{
            "LeftWrapsAndSpaceChooses", {ui::keys::Left, ui::keys::Space}, false, 0x333333},
        PopupKeysCase{"ArrowsOnlyWalkThePopup",
                      {ui::keys::Up, ui::keys::Down, ui::keys::Down},
                      true,
                      kDarkRed}),
    [](const ::testing::TestParamInfo<PopupKeysCase>& c) { return std::string(c.param.name); });

// The mark is moved but nothing is chosen. When the dialog loses activation, the popup closes, the
// colour stays, and the dialog is still modal.
TEST_F(LineOption, TheDialogLosingTheActivationClosesThePopupWithoutAChange) {
  auto line = Make(With([](LineSettings& s) { s.Color = kDarkRed; }));
  const int shapes = Win(*line).shapeCount();
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    TColorPickerButton& picker = dialog.LineColorButton();
    f.mouseDown("cbtnLineColor", {10, 10});
    f.mouseUp("cbtnLineColor", {10, 10});
    f.pressKey(ui::keys::Right);  // a mark moved, nothing chosen
    ASSERT_TRUE(picker.DroppedDown());
    f.deactivate();
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_FALSE(picker.Popup().IsOpen());
    EXPECT_TRUE(f.modal());
    // The popup no longer holds the form's key capture, so keys go to the dialog again.
    EXPECT_EQ(f.control("cbtnLineColor").form().keyCapture(), nullptr);
    // Losing the activation again with the popup closed changes nothing either.
    f.deactivate();
    EXPECT_TRUE(f.modal());
    f.click("btnOk");
  });
  EXPECT_EQ(line->Settings().Color, kDarkRed);
  EXPECT_EQ(Win(*line).shapeCount(), shapes) << "nothing was applied to the line";
}

// The first drop-down applies a colour with Right, Down and Enter, the same keys as the popup-keys
// case with 0x0099FF. The second leaves only a moved mark when Alt+F4 arrives.
TEST_F(LineOption, AltF4ClosesThePopupAndTheDialogKeepingWhatWasApplied) {
  auto line = Make(With([](LineSettings& s) { s.Color = kDarkRed; }));
  Open(*line, [&](headless::Form& f, TfrmLineOption& dialog) {
    TColorPickerButton& picker = dialog.LineColorButton();
    f.mouseDown("cbtnLineColor", {10, 10});
    f.mouseUp("cbtnLineColor", {10, 10});
    for (const int key : {ui::keys::Right, ui::keys::Down, ui::keys::Return}) f.pressKey(key);
    // "薄いｵﾚﾝｼﾞ" applied
    ASSERT_FALSE(picker.DroppedDown());
    f.mouseDown("cbtnLineColor", {10, 10});
    f.mouseUp("cbtnLineColor", {10, 10});
    f.pressKey(ui::keys::Down);  // a mark moved, nothing chosen
    ASSERT_TRUE(picker.DroppedDown());
    f.pressKey(ui::keys::F4, {.alt = true});
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_FALSE(picker.Popup().IsOpen());
    // Alt+F4 closes both the popup and the dialog, and acts like the close box rather than like
    // Cancel.
    EXPECT_FALSE(f.modal()) << "the close box's key reached the dialog";
  });
  EXPECT_EQ(line->Settings().Color, 0x0099FF) << "the close box keeps what was applied";
  EXPECT_EQ(line->PaintColor(), 0x0099FF);
}

}  // namespace
}  // namespace quillo

namespace quillo::testing {
namespace {

using LineOptionLineGoes = MainFormTest;

// The main form fixture starts with one line. The dialog is opened on it from its context menu,
// and erase-all runs from the tray while the dialog is open.
TEST_F(LineOptionLineGoes, ErasingAllLinesClosesTheDialogWithoutTouchingTheLine) {
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  TfrmLine& line = *main->Lines()[0];
  const ui::Rect b = line.Bounds();
  bool closedByTheLine = false;
  desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
    f.choose("rgrpKnobSize", 2);
    // Message box answers are queued in the order the boxes appear.
    desktop.messageBoxes().answer(ui::MessageResult::Yes);  // erase all?
    desktop.messageBoxes().answer(ui::MessageResult::No);   // exit on the last line? no
    ChooseFromTray("mnuAllEraseLine");
    // Read right after erase-all, before the posted work runs.
    closedByTheLine = !f.modal();
  });
  desktop.menus().chooseNext("mnuLineOption");
  // The press lands inside the line, 200 pixels below its top.
  desktop.setCursor({b.left, b.top + 200});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  // Runs the work posted while the dialog was open, including the line's release.
  desktop.runPending();
  EXPECT_TRUE(closedByTheLine);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(desktop.forms().open(), 0);
  // No form and no line window remain once the posted work has run.
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine").empty());
}

}  // namespace
}  // namespace quillo::testing
