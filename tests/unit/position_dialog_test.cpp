// The dialog "位置" of a line's context menu: the line's position typed, the line moved there on
// the monitor that holds it, anything else refused with the dialog kept open.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model/line_settings.h"
#include "monitor_layouts.h"
#include "ui/controls.h"
#include "ui_printers.h"

namespace quillo {
namespace {

constexpr std::int32_t V = aspect::Vertical;
constexpr std::int32_t H = aspect::Horizontal;

class PositionDialog : public testing::MainFormTest {
 protected:
  // The monitors are set before Start so the program starts on that layout, with the given
  // settings file already in place.
  void StartOn(const layouts::Layout& layout) {
    desktop.setMonitors(layout.monitors);
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    Start();
  }

  TfrmLine& AddAt(ui::Point point, std::int32_t direction = V) {
    // The new line takes its settings from the template, with the direction set to vertical or
    // horizontal.
    return *main->AddLine(NewLineRecord(main->Settings().Template, direction), point);
  }

  // Opens "位置..." from the line's context menu; `action` runs while the dialog is open.
  void OpenPosition(TfrmLine& line, const std::function<void(headless::Form&)>& action) {
    // Registered before the right-click, so the handler runs when the dialog opens and
    // OpenPosition returns after it has closed.
    desktop.forms().onNextModal("TfrmPosition", action);
    desktop.menus().chooseNext("mnuPosition");
    const ui::Rect b = line.Bounds();
    // The cursor goes 100 pixels along the line from its top-left corner, downward for a vertical
    // line and rightward for a horizontal one, so the press lands on the line.
    desktop.setCursor(line.Settings().Aspect == V ? ui::Point{b.left, b.top + 100}
                                                  : ui::Point{b.left + 100, b.top});
    ASSERT_EQ(desktop.press(ui::MouseButton::Right), &Win(line));
    desktop.release(ui::MouseButton::Right);
    EXPECT_FALSE(desktop.forms().scriptLeft());
  }

  static std::string Text(headless::Form& f) { return f.bind<ui::SpinEdit>("edtPosition").text(); }
};

TEST_F(PositionDialog, HoldsTheLinesPositionAndOpensOnItsMonitor) {
  StartOn(layouts::Left());
  // In the Left layout DISPLAY2 spans x from -1024 to 0, so a line at -500 belongs to it and the
  // dialog opens there.
  TfrmLine& vertical = AddAt({-500, 300});
  std::optional<ui::FormSpec> shown;
  OpenPosition(vertical, [&](headless::Form& f) {
    shown = f.description();
    EXPECT_EQ(f.monitor().name, "DISPLAY2");
    EXPECT_EQ(f.bind<ui::Label>("lblPosition").caption(), "X:");
    EXPECT_EQ(Text(f), "-500");
    EXPECT_EQ(f.focused(), &f.control("edtPosition"));
    f.pressEscape();
  });
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->caption, "位置");
  std::vector<std::string> names;
  for (const ui::ControlSpec& control : shown->controls) names.push_back(control.name);
  // The controls in the order the form describes them, which the caption checks below index into.
  EXPECT_EQ(names, (std::vector<std::string>{"lblPosition", "edtPosition", "btnOk", "btnCancel"}));
  EXPECT_EQ(shown->controls[2].caption, "OK");
  EXPECT_EQ(shown->controls[3].caption, "キャンセル");

  // A horizontal line at y = 123 lies on the primary monitor and its field shows Y.
  TfrmLine& horizontal = AddAt({300, 123}, H);
  OpenPosition(horizontal, [&](headless::Form& f) {
    EXPECT_EQ(f.monitor().name, "DISPLAY1");
    EXPECT_EQ(f.bind<ui::Label>("lblPosition").caption(), "Y:");
    EXPECT_EQ(Text(f), "123");
    f.pressEscape();
  });
}

// A line of the given aspect starts at from, the typed text is confirmed with Enter, and edge is
// its expected left for a vertical line or top for a horizontal one.
struct TypedCase {
  const char* name;
  layouts::Layout layout;
  std::int32_t aspect;
  ui::Point from;
  const char* typed;
  std::int32_t edge;    // where the line is after OK
  const char* monitor;  // and whose line it is
};

// Names each parameter by layout and case in the test output.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.layout.name << ": " << c.name; }

class TypedPositions : public PositionDialog, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedPositions, OkMovesTheLineOntoTheMonitorThatHoldsIt) {
  const TypedCase& c = GetParam();
  StartOn(c.layout);
  TfrmLine& line = AddAt(c.from, c.aspect);
  int result = 0;
  OpenPosition(line, [&](headless::Form& f) {
    f.typeOver("edtPosition", c.typed);
    f.pressEnter();
    EXPECT_FALSE(f.modal());
    result = 1;
  });
  EXPECT_EQ(result, 1);
  // An accepted position shows no warning.
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  const ui::Rect b = line.Bounds();
  EXPECT_EQ(c.aspect == V ? b.left : b.top, c.edge);
  EXPECT_EQ(line.Monitor().name, c.monitor);
  // It spans that monitor's work area.
  const ui::Rect area = line.Monitor().workArea;
  // Across the other axis the line fills the work area, so a vertical line on the primary runs
  // from top 0 to bottom 760.
  EXPECT_EQ(c.aspect == V ? b.top : b.left, c.aspect == V ? area.top : area.left);
  EXPECT_EQ(c.aspect == V ? b.bottom : b.right, c.aspect == V ? area.bottom : area.right);
}

// In Right, DISPLAY2 spans x 1280 to 2304, so 2304 is one past its right edge, accepted as 1280 is
// on a single monitor; in Above it spans y -768 to 0, and both Above monitors share x 0 to 1024.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TypedPositions,
    ::testing::Values(
        TypedCase{"within the monitor", layouts::Single(), V, {300, 300}, "412", 412, "DISPLAY1"},
        TypedCase{"the first pixel", layouts::Single(), V, {300, 300}, "0", 0, "DISPLAY1"},
        TypedCase{"the last pixel", layouts::Single(), H, {300, 300}, "799", 799, "DISPLAY1"},
        // Just off the far edge, where the arrow keys bring a line.
        TypedCase{"off the right edge", layouts::Single(), V, {300, 300}, "1280", 1280, "DISPLAY1"},
        TypedCase{"off the bottom edge", layouts::Single(), H, {300, 300}, "800", 800, "DISPLAY1"},
        TypedCase{"off the right monitor's edge",
                  layouts::Right(),
                  V,
                  {1500, 300},
                  "2304",
                  2304,
                  "DISPLAY2"},
        TypedCase{"with a sign", layouts::Single(), V, {300, 300}, "+25", 25, "DISPLAY1"},
        TypedCase{"onto the monitor at the right",
                  layouts::Right(),
                  V,
                  {300, 300},
                  "1500",
                  1500,
                  "DISPLAY2"},
        TypedCase{
            "back onto the primary", layouts::Right(), V, {1500, 300}, "1279", 1279, "DISPLAY1"},
        TypedCase{
            "left of the primary", layouts::Left(), V, {300, 300}, "-1024", -1024, "DISPLAY2"},
        TypedCase{"above the primary", layouts::Above(), H, {300, 300}, "-5", -5, "DISPLAY2"},
        // Stacked monitors both hold x = 500: the line stays on the one it is on.
        TypedCase{"stacked, on its own monitor",
                  layouts::Above(),
                  V,
                  {300, -300},
                  "500",
                  500,
                  "DISPLAY2"}));

struct RefusedCase {
  const char* name;
  layouts::Layout layout;
  std::int32_t aspect;
  const char* typed;
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.layout.name << ": " << c.name; }

class RefusedPositions : public PositionDialog,
                         public ::testing::WithParamInterface<RefusedCase> {};

// A refused position leaves the dialog modal with the field focused and its text selected, the
// line unmoved; typing 301 then replaces the text and Enter takes it.
TEST_P(RefusedPositions, AreToldAndTheDialogStaysOpenWithTheFieldSelected) {
  const RefusedCase& c = GetParam();
  StartOn(c.layout);
  TfrmLine& line = AddAt({300, 300}, c.aspect);
  const ui::Rect before = line.Bounds();
  OpenPosition(line, [&](headless::Form& f) {
    f.typeOver("edtPosition", c.typed);
    // The answer is queued before OK, so the warning closes by itself.
    desktop.messageBoxes().answer(ui::MessageResult::Ok);
    f.click("btnOk");
    EXPECT_TRUE(f.modal());
    EXPECT_EQ(f.focused(), &f.control("edtPosition"));
    EXPECT_TRUE(f.textSelected("edtPosition"));
    EXPECT_EQ(line.Bounds(), before);
    // What is typed next replaces the text, and a good position is taken.
    f.type("edtPosition", "301");
    EXPECT_EQ(Text(f), "301");
    f.pressEnter();
    EXPECT_FALSE(f.modal());
  });
  // Exactly one warning was shown, for the first OK only; the second OK with 301 showed none.
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[0].description;
  EXPECT_EQ(box.text, c.message);
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(c.aspect == V ? line.Bounds().left : line.Bounds().top, 301);
}

// Each refused number is one past an accepted edge: 1281 past 1280, 2305 past 2304, -1025 past
// -1024; "\b" leaves the field empty, and 99999999999 does not fit 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RefusedPositions,
    ::testing::Values(
        RefusedCase{"past the right edge", layouts::Single(), V, "1281",
                    "X = 1281 はどのモニターにもない位置です。"},
        RefusedCase{"left of the only monitor", layouts::Single(), V, "-1",
                    "X = -1 はどのモニターにもない位置です。"},
        RefusedCase{"below the only monitor", layouts::Single(), H, "801",
                    "Y = 801 はどのモニターにもない位置です。"},
        RefusedCase{"past the monitor at the right", layouts::Right(), V, "2305",
                    "X = 2305 はどのモニターにもない位置です。"},
        RefusedCase{"left of the monitor at the left", layouts::Left(), V, "-1025",
                    "X = -1025 はどのモニターにもない位置です。"},
        RefusedCase{"empty", layouts::Single(), V, "\b", "位置は整数で入力してください。"},
        RefusedCase{"a sign alone", layouts::Single(), V, "-", "位置は整数で入力してください。"},
        RefusedCase{"a fraction", layouts::Single(), V, "12.5", "位置は整数で入力してください。"},
        RefusedCase{"beyond 32 bits", layouts::Single(), V, "99999999999",
                    "位置は整数で入力してください。"}));

// 1500 would have moved the line onto DISPLAY2; both the Cancel button and cancel() must leave it
// where it was.
TEST_F(PositionDialog, CancelAndTheCloseBoxLeaveTheLineWhereItIs) {
  StartOn(layouts::Right());
  TfrmLine& line = AddAt({300, 300});
  const ui::Rect before = line.Bounds();
  OpenPosition(line, [&](headless::Form& f) {
    f.typeOver("edtPosition", "1500");
    f.click("btnCancel");
    EXPECT_FALSE(f.modal());
  });
  EXPECT_EQ(line.Bounds(), before);
  OpenPosition(line, [&](headless::Form& f) {
    f.typeOver("edtPosition", "1500");
    f.cancel();
  });
  EXPECT_EQ(line.Bounds(), before);
  EXPECT_EQ(line.Monitor().name, "DISPLAY1");
}

TEST_F(PositionDialog, ALineClosedWhileItIsOpenClosesItAndIsReleasedAfterwards) {
  StartOn(layouts::Single());
  TfrmLine& line = AddAt({300, 300});
  AddAt({600, 300});
  OpenPosition(line, [&](headless::Form& f) {
    // Closing the line closes its open dialog at once, so the form is no longer modal inside the
    // callback.
    line.Close();
    EXPECT_FALSE(f.modal());
  });
  // The closed line is released by posted work, which runPending runs; the line at x = 600 is the
  // one left.
  desktop.runPending();
  ASSERT_EQ(main->Lines().size(), 1U);
  EXPECT_EQ(main->Lines()[0]->Bounds().left, 600);
}

}  // namespace
}  // namespace quillo
