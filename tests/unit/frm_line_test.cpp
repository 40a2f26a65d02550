/*
 * Tests the line window on a headless desktop with a 1024 × 768 screen, a work area 740 high at
 * the top and the cursor at (400, 300). Each test builds a line through Make, which places and
 * shows it, and then reads the headless window behind it through Win: its bounds, pixels, shape
 * count, hint and visibility. Bounds and knob place follow whatever work area the desktop reports
 * when the line reshapes. Close is checked through the recording host's removed and released
 * lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "line/frm_line.h"
#include "platform/headless/headless_desktop.h"
#include "recording_line_host.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using Host = testing::RecordingLineHost;

class LineWindow : public ::testing::Test {
 protected:
  // Set before any line is made: Show fits the line to this work area, and the cursor is where a
  // line given no point goes.
  LineWindow() {
    desktop.setScreen({1024, 768});
    desktop.setWorkArea({0, 0, 1024, 740});
    desktop.setCursor({400, 300});
  }

  // SetPosition comes before Show, so the first shape is built at the chosen point; nullopt leaves
  // the choice to the line.
  std::unique_ptr<TfrmLine> Make(const LineSettings& s, std::optional<ui::Point> at) {
    auto line = std::make_unique<TfrmLine>(desktop, host, s);
    line->SetPosition(at);
    line->Show();
    return line;
  }
  // Lets a test pass a plain point; it is wrapped and forwarded to the optional overload.
  std::unique_ptr<TfrmLine> Make(const LineSettings& s, ui::Point at) {
    return Make(s, std::optional<ui::Point>(at));
  }

  // Downcasts so tests can read bounds, pixels and shapes; it depends on the line having been
  // created on the headless desktop.
  headless::Window& Win(TfrmLine& line) { return static_cast<headless::Window&>(line.Window()); }

  headless::Desktop desktop;
  // Declared after desktop because it is built from it: members are initialised in declaration
  // order.
  Host host{desktop};
};

TEST_F(LineWindow, IsATopmostToolWindowOfClassTfrmLineCaptionedQuillo) {
  auto line = Make(LineSettings{}, {250, 80});
  const ui::WindowSpec& description = Win(*line).description();
  EXPECT_EQ(description.className, "TfrmLine");
  EXPECT_EQ(description.caption, "Quillo");
  EXPECT_TRUE(description.toolWindow);
  EXPECT_TRUE(description.topmost);
}

TEST_F(LineWindow, ShowFitsToTheWorkAreaPaintsItsColourAndSetsTheHint) {
  LineSettings s;
  s.Color = 0x0000FF;
  s.Fat = 3;
  s.KnobType = 0;
  auto line = Make(s, {250, 80});
  headless::Window& w = Win(*line);
  EXPECT_TRUE(w.visible());
  // A vertical line at x 250 spans the work area's full height of 0 to 740; HKnobPos 730 is that
  // height less 10 (compare 738 less 10 giving 728 below).
  EXPECT_EQ(w.bounds(), (ui::Rect{250, 0, 263, 740}));
  EXPECT_EQ(line->Settings().HKnobPos, 730);
  EXPECT_EQ(line->Hint(), "X = 250");
  EXPECT_EQ(w.hint(), "X = 250");
  EXPECT_EQ(line->LastCursorPos(), (ui::Point{250, 0}));
  EXPECT_EQ(w.cursor(), ui::CursorKind::HSplit);
  EXPECT_EQ(w.pixel({1, 100}), ui::Color{0x0000FF});
  // nullopt means the window's shape leaves this pixel out, so the line is not a full rectangle.
  EXPECT_EQ(w.pixel({5, 100}), std::nullopt);  // beside the line, above the knob
  EXPECT_EQ(w.pixel({10, 730}), ui::Color{0x0000FF});
  ASSERT_FALSE(w.lastPaint().empty());
  EXPECT_EQ(w.lastPaint().back().rect, (ui::Rect{0, 0, 1024, 768}));
  EXPECT_FALSE(line->HorizontalChecked());
}

// With no point, a horizontal line takes the cursor's y of 300 and a vertical one its x of 400.
TEST_F(LineWindow, NoPointPlacesTheLineAtTheCursor) {
  LineSettings h;
  h.Aspect = 1;
  auto horizontal = Make(h, std::nullopt);
  EXPECT_EQ(Win(*horizontal).bounds().top, 300);
  EXPECT_EQ(horizontal->Hint(), "Y = 300");
  EXPECT_TRUE(horizontal->HorizontalChecked());

  auto vertical = Make(LineSettings{}, std::nullopt);
  EXPECT_EQ(Win(*vertical).bounds().left, 400);
  EXPECT_EQ(vertical->Hint(), "X = 400");
}

// No clamping to the screen: a line at x -1 keeps that position and says so in its hint.
TEST_F(LineWindow, ANegativePointIsAPositionLikeAnyOther) {
  auto line = Make(LineSettings{}, {-1, 80});
  EXPECT_EQ(Win(*line).bounds().left, -1);
  EXPECT_EQ(line->Hint(), "X = -1");
}

TEST_F(LineWindow, PointIsUsedUnchangedEvenFarOffTheScreen) {
  auto line = Make(LineSettings{}, {5000, 80});
  EXPECT_EQ(Win(*line).bounds().left, 5000);
  EXPECT_EQ(line->Hint(), "X = 5000");
}

// Any aspect other than vertical is laid out horizontally (rows 90 to 101), yet only aspect 1
// ticks the horizontal menu check.
TEST_F(LineWindow, AspectTwoIsLaidOutHorizontallyButKeepsTheVerticalCheck) {
  LineSettings s;
  s.Aspect = 2;
  auto line = Make(s, {10, 90});
  EXPECT_EQ(Win(*line).bounds(), (ui::Rect{0, 90, 1024, 101}));
  EXPECT_EQ(line->Hint(), "Y = 90");
  EXPECT_FALSE(line->HorizontalChecked());
}

// A change of colour alone repaints the line where it stands; only a change of its geometry hands
// the window a new shape and new bounds.
TEST_F(LineWindow, ApplySettingsReshapesOnlyWhenTheGeometryChanges) {
  struct Case {
    const char* name;
    // A function pointer works because each lambda below captures nothing.
    void (*edit)(LineSettings&);
    bool reshaped;
  };
  const Case cases[] = {
      {"colour", [](LineSettings& s) { s.Color = 0x00FF00; }, false},
      {"nothing", [](LineSettings&) {}, false},
      {"thickness", [](LineSettings& s) { s.Fat = 6; }, true},
      {"thickness and colour",
       [](LineSettings& s) {
         s.Fat = 6;
         s.Color = 0x00FF00;
       },
       true},
      {"knob shown", [](LineSettings& s) { s.ShowKnob = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineSettings s;
    s.Color = 0x0000FF;
    s.Fat = 3;
    s.ShowKnob = false;
    auto line = Make(s, {250, 80});
    headless::Window& w = Win(*line);
    const int shapes = w.shapeCount();
    const ui::Rect bounds = w.bounds();
    // A copy of the line's own settings, so the case's edit is the only difference.
    LineSettings changed = line->Settings();
    c.edit(changed);
    line->ApplySettings(changed);
    // A shown knob has its place computed by the line.
    EXPECT_EQ(line->Settings().Color, changed.Color);
    EXPECT_EQ(line->Settings().Fat, changed.Fat);
    EXPECT_EQ(line->Settings().ShowKnob, changed.ShowKnob);
    EXPECT_EQ(w.pixel({1, 100}), ui::Color{changed.Color});
    // Each reshape adds exactly one shape, so a colour-only change must leave the count as it was.
    EXPECT_EQ(w.shapeCount(), c.reshaped ? shapes + 1 : shapes);
    if (c.reshaped) {
      EXPECT_NE(w.bounds(), bounds);
    } else {
      EXPECT_EQ(w.bounds(), bounds);
    }
  }
}

// The highlight colour must outlast a system repaint; Unhighlight brings back the settings'
// colour, 0 for default settings.
TEST_F(LineWindow, HighlightSurvivesSystemRepaintsUntilUnhighlight) {
  auto line = Make(LineSettings{}, {250, 0});
  headless::Window& w = Win(*line);
  line->Highlight();
  EXPECT_EQ(w.pixel({0, 10}), ui::Color{kSelectedLineColor});
  w.repaint();  // a paint request from the system
  EXPECT_EQ(w.pixel({0, 10}), ui::Color{kSelectedLineColor});
  line->Unhighlight();
  EXPECT_EQ(w.pixel({0, 10}), ui::Color{0});
}

TEST_F(LineWindow, ApplySettingsReshapesRecoloursAndKeepsPositionAndHint) {
  auto line = Make(LineSettings{}, {250, 0});
  line->Highlight();
  LineSettings s;
  s.Color = 0x00FF00;
  s.Fat = 5;
  s.ShowKnob = false;
  s.Aspect = 1;
  // The highlighted line takes the new colour, and aspect 1 with Fat 5 makes it a full-width strip
  // 5 high at y 0; the hint and the horizontal check are left as they were for the vertical line
  // at 250.
  line->ApplySettings(s);
  headless::Window& w = Win(*line);
  EXPECT_EQ(w.bounds(), (ui::Rect{0, 0, 1024, 5}));
  EXPECT_EQ(w.pixel({600, 4}), ui::Color{0x00FF00});
  EXPECT_EQ(line->Hint(), "X = 250");
  EXPECT_FALSE(line->HorizontalChecked());
}

// The work area changes after Show; UpdateShape reads it again, so the line spans 30 to 768 and
// HKnobPos becomes 738 less 10, which is 728.
TEST_F(LineWindow, WorkAreaIsReadAfreshOnEveryReshape) {
  auto line = Make(LineSettings{}, {250, 0});
  desktop.setWorkArea({0, 30, 1024, 768});
  line->UpdateShape();
  EXPECT_EQ(Win(*line).bounds(), (ui::Rect{250, 30, 261, 768}));
  EXPECT_EQ(line->Settings().HKnobPos, 728);
}

TEST_F(LineWindow, CloseLeavesTheListThenIsReleasedAfterQueuedEvents) {
  auto line = Make(LineSettings{}, {250, 0});
  line->SetLineNumber(7);
  // Close reports the line number to the host at once and hides the window, but the host is told
  // to release the line only when pending events run.
  line->Close();
  EXPECT_EQ(host.removed, std::vector<std::int32_t>{7});
  EXPECT_TRUE(host.released.empty());
  EXPECT_FALSE(Win(*line).visible());
  desktop.runPending();
  ASSERT_EQ(host.released.size(), 1U);
  EXPECT_EQ(host.released[0], line.get());
}

// Destroying the form must also remove its window, so no window of the class remains on the
// desktop.
TEST_F(LineWindow, DestroyTakesTheShapeAway) {
  auto line = Make(LineSettings{}, {250, 0});
  headless::Window& w = Win(*line);
  EXPECT_TRUE(w.shape().has_value());
  // The form removes its shape as it is destroyed; the window goes with it.
  line.reset();
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine").empty());
}

}  // namespace
}  // namespace quillo
