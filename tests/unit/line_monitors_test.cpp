// Lines on desktops of several monitors: each line lives on one monitor and spans its work area;
// it goes where the cursor, a drag, the keys or a file put it, and follows its monitor when the
// monitors change.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model/line_monitor.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "monitor_layouts.h"
#include "ui_printers.h"

namespace quillo {
namespace {

constexpr std::int32_t V = aspect::Vertical;
constexpr std::int32_t H = aspect::Horizontal;

ui::Monitor Named(const layouts::Layout& layout, const std::string& name) {
  for (const ui::Monitor& m : layout.monitors) {
    if (m.name == name) return m;
  }
  ADD_FAILURE() << "no monitor " << name << " in " << layout.name;
  return {};
}

// ---------------------------------------------------------------------------------------------
// Which monitor a point along a line picks.

struct ChoiceCase {
  layouts::Layout layout;
  std::int32_t aspect;
  ui::Point point;
  const char* monitor;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.layout.name << (c.aspect == V ? " vertical" : " horizontal") << " (" << c.point.x << ", "
      << c.point.y << ")";
}

class MonitorChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MonitorChoice, TheEdgeAcrossAndThePointAlongPickTheMonitor) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(MonitorForLine(c.layout.monitors, c.aspect == V, c.point).name, c.monitor);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorChoice,
    ::testing::Values(
        ChoiceCase{layouts::Single(), V, {5000, 5000}, "DISPLAY1"},
        ChoiceCase{layouts::Single(), V, {-40, 0}, "DISPLAY1"},
        ChoiceCase{layouts::Right(), V, {1279, 0}, "DISPLAY1"},
        // The first column of the monitor at the right is its own, not just off the primary.
        ChoiceCase{layouts::Right(), V, {1280, 0}, "DISPLAY2"},
        ChoiceCase{layouts::Right(), V, {2304, 0}, "DISPLAY2"},  // just off its far edge
        ChoiceCase{layouts::Right(), H, {1500, 100}, "DISPLAY2"},
        ChoiceCase{layouts::Right(), H, {100, 100}, "DISPLAY1"},
        // A horizontal line below the second monitor's bottom is the primary's.
        ChoiceCase{layouts::Right(), H, {1500, 780}, "DISPLAY1"},
        ChoiceCase{layouts::Left(), V, {-1, 0}, "DISPLAY2"},
        ChoiceCase{layouts::Left(), V, {0, 0}, "DISPLAY1"},
        ChoiceCase{layouts::Left(), H, {-500, 300}, "DISPLAY2"},
        // Stacked: the coordinate along a vertical line chooses.
        ChoiceCase{layouts::Above(), V, {500, -300}, "DISPLAY2"},
        ChoiceCase{layouts::Above(), V, {500, 300}, "DISPLAY1"},
        ChoiceCase{layouts::Above(), V, {1100, -300}, "DISPLAY1"},  // only the primary is there
        ChoiceCase{layouts::Above(), H, {0, -1}, "DISPLAY2"},
        ChoiceCase{layouts::Below(), V, {500, 2000}, "DISPLAY2"},  // the nearer along
        ChoiceCase{layouts::Offset(), H, {1500, 100}, "DISPLAY1"},
        ChoiceCase{layouts::Offset(), H, {1500, 300}, "DISPLAY2"}));

// ---------------------------------------------------------------------------------------------
// The program on the headless desktop.

class LinesOnMonitors : public testing::MainFormTest {
 protected:
  // These tests read the position in the hint; the distances after it have tests of their own.
  TfrmMain& Start() {
    TfrmMain& started = MainFormTest::Start();
    ExtraSettings extra = started.Settings().Extra;
    extra.ShowDistances = false;
    started.ApplyExtraSettings(extra);
    return started;
  }

  void Use(const layouts::Layout& layout) {
    layout_ = layout;
    desktop.setMonitors(layout.monitors);
  }

  TfrmLine& AddAtCursor(ui::Point cursor, std::int32_t direction = V) {
    desktop.setCursor(cursor);
    return *main->AddLine(NewLineRecord(main->Settings().Template, direction), std::nullopt);
  }

  TfrmLine& AddAt(ui::Point point, std::int32_t direction = V) {
    return *main->AddLine(NewLineRecord(main->Settings().Template, direction), point);
  }

  // The line spans the monitor's work area along its direction and is the monitor's.
  static void ExpectOn(const TfrmLine& line, const ui::Monitor& m) {
    const ui::Rect b = line.Bounds();
    if (line.Settings().Aspect == V) {
      EXPECT_EQ(b.top, m.workArea.top) << m.name;
      EXPECT_EQ(b.bottom, m.workArea.bottom) << m.name;
    } else {
      EXPECT_EQ(b.left, m.workArea.left) << m.name;
      EXPECT_EQ(b.right, m.workArea.right) << m.name;
    }
    EXPECT_EQ(line.Monitor().name, m.name);
  }

  [[nodiscard]] ui::Monitor Mon(const std::string& name) const { return Named(layout_, name); }

  // The line's placing edge: left of a vertical line, top of a horizontal one.
  static std::int32_t Edge(const TfrmLine& line) {
    return line.Settings().Aspect == V ? line.Bounds().left : line.Bounds().top;
  }

  void Drag(TfrmLine& line, ui::Point grip, std::initializer_list<ui::Point> path) {
    desktop.setCursor(grip);
    ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(line));
    for (ui::Point p : path) desktop.moveTo(p);
    desktop.release(ui::MouseButton::Left);
  }

  void Focus(TfrmLine& line) {
    const ui::Rect b = line.Bounds();
    desktop.setCursor(line.Settings().Aspect == V ? ui::Point{b.left, b.top + 100}
                                                  : ui::Point{b.left + 100, b.top});
    ASSERT_NE(desktop.press(ui::MouseButton::Left), nullptr);
    desktop.release(ui::MouseButton::Left);
    ASSERT_EQ(desktop.focus(), &Win(line));
  }

  layouts::Layout layout_ = layouts::Single();
};

struct CursorCase {
  layouts::Layout layout;
  std::int32_t aspect;
  ui::Point cursor;
  const char* monitor;
};

void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << c.layout.name << (c.aspect == V ? " vertical" : " horizontal") << " at (" << c.cursor.x
      << ", " << c.cursor.y << ")";
}

class NewLineAtTheCursor : public LinesOnMonitors,
                           public ::testing::WithParamInterface<CursorCase> {};

TEST_P(NewLineAtTheCursor, SpansTheWorkAreaOfTheCursorsMonitor) {
  const CursorCase& c = GetParam();
  Use(c.layout);
  Start();
  TfrmLine& line = AddAtCursor(c.cursor, c.aspect);
  ExpectOn(line, Mon(c.monitor));
  EXPECT_EQ(Edge(line), c.aspect == V ? c.cursor.x : c.cursor.y);
  EXPECT_EQ(line.Hint(), c.aspect == V ? "X = " + std::to_string(c.cursor.x)
                                       : "Y = " + std::to_string(c.cursor.y));
  // The knob at the far end sits by the end of this monitor's line.
  const ui::Monitor m = Mon(c.monitor);
  const std::int32_t length = c.aspect == V ? m.workArea.height() : m.workArea.width();
  EXPECT_EQ(c.aspect == V ? line.Settings().HKnobPos : line.Settings().VKnobPos, length - 10);
  // The whole window is painted, however large the monitor.
  const headless::Window& w = Win(line);
  ASSERT_FALSE(w.lastPaint().empty());
  EXPECT_GE(w.lastPaint().back().rect.bottom, line.Bounds().height());
  EXPECT_GE(w.lastPaint().back().rect.right, line.Bounds().width());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NewLineAtTheCursor,
    ::testing::Values(CursorCase{layouts::Right(), V, {1500, 300}, "DISPLAY2"},
                      CursorCase{layouts::Right(), H, {1500, 300}, "DISPLAY2"},
                      CursorCase{layouts::Right(), V, {300, 300}, "DISPLAY1"},
                      CursorCase{layouts::Left(), V, {-500, 300}, "DISPLAY2"},
                      CursorCase{layouts::Left(), H, {-500, 300}, "DISPLAY2"},
                      CursorCase{layouts::Above(), V, {500, -300}, "DISPLAY2"},
                      CursorCase{layouts::Above(), H, {500, -300}, "DISPLAY2"},
                      CursorCase{layouts::Below(), V, {500, 1000}, "DISPLAY2"},
                      CursorCase{layouts::Offset(), H, {1500, 700}, "DISPLAY2"},
                      CursorCase{layouts::Offset(), H, {1500, 100}, "DISPLAY1"}));

TEST_F(LinesOnMonitors, ATemplateFreeKnobStartsAtTheFarEndOfTheCursorsMonitor) {
  Use(layouts::Right());
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nHKnobPosType=1\r\n");
  Start();
  const LineSettings templ = main->Settings().Template;
  ASSERT_EQ(templ.HKnobPosType, knob_pos::Free);
  // The template's positions were worked out for the primary monitor (760 - 10).
  EXPECT_EQ(templ.HKnobPos, 750);
  const LineSettings onSecond = NewLineRecord(templ, V, Mon("DISPLAY2"));
  EXPECT_EQ(onSecond.HKnobPos, 728);
  EXPECT_EQ(NewLineRecord(templ, V, Mon("DISPLAY1")).HKnobPos, 750);

  desktop.setCursor({1500, 300});
  ChooseFromTray("mnuAddLine");
  ASSERT_EQ(main->Lines().size(), 2U);  // the start's line and this one
  EXPECT_EQ(main->Lines()[1]->Settings().HKnobPos, 728);
}

TEST_F(LinesOnMonitors, ADragCarriesALineOntoTheOtherMonitorAndBack) {
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{1200, 0});
  ExpectOn(line, Mon("DISPLAY1"));
  Drag(line, {1200, 700}, {{1250, 700}, {1280, 700}, {1500, 700}});
  EXPECT_EQ(Edge(line), 1500);
  EXPECT_EQ(line.Hint(), "X = 1500");
  ExpectOn(line, Mon("DISPLAY2"));
  // Back, with the grip point held: the first step already takes the primary's span.
  Drag(line, {1500, 400}, {{1400, 400}, {1279, 400}});
  EXPECT_EQ(Edge(line), 1279);
  ExpectOn(line, Mon("DISPLAY1"));
  // The desktop's very first column stays out of reach of a drag, as on one screen, and the far
  // edge of the monitor at the right is the end.
  Drag(line, {1279, 400}, {{0, 400}, {2304, 400}, {2303, 400}});
  EXPECT_EQ(Edge(line), 2303);
  ExpectOn(line, Mon("DISPLAY2"));
}

TEST_F(LinesOnMonitors, ADragReachesMonitorsLeftOfAndAboveThePrimary) {
  Use(layouts::Left());
  Start();
  TfrmLine& vertical = AddAt(ui::Point{100, 0});
  Drag(vertical, {100, 300}, {{-300, 300}});
  EXPECT_EQ(Edge(vertical), -300);
  EXPECT_EQ(vertical.Hint(), "X = -300");
  ExpectOn(vertical, Mon("DISPLAY2"));

  Use(layouts::Above());
  TfrmLine& horizontal = AddAt(ui::Point{0, 100}, H);
  ExpectOn(horizontal, Mon("DISPLAY1"));
  Drag(horizontal, {300, 100}, {{300, -200}});
  EXPECT_EQ(Edge(horizontal), -200);
  ExpectOn(horizontal, Mon("DISPLAY2"));
  // Stacked monitors: a vertical line follows the pointer up onto the monitor above.
  TfrmLine& tall = AddAt(ui::Point{500, 300});
  ExpectOn(tall, Mon("DISPLAY1"));
  Drag(tall, {500, 300}, {{500, -300}});
  EXPECT_EQ(Edge(tall), 500);
  ExpectOn(tall, Mon("DISPLAY2"));
}

struct KeyCase {
  layouts::Layout layout;
  std::int32_t aspect;
  std::int32_t from;
  int key;
  bool shift;
  std::int32_t to;
  const char* monitor;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.layout.name << (c.aspect == V ? " vertical" : " horizontal") << " from " << c.from
      << " key " << c.key << (c.shift ? " with Shift" : "");
}

class KeysAcrossMonitors : public LinesOnMonitors, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysAcrossMonitors, PastTheEdgeOfItsMonitorALineGoesOntoTheOneThatAdjoins) {
  const KeyCase& c = GetParam();
  Use(c.layout);
  Start();
  const ui::Monitor& start =
      MonitorForLine(c.layout.monitors, c.aspect == V,
                     c.aspect == V ? ui::Point{c.from, 300} : ui::Point{300, c.from});
  const std::int32_t along = c.aspect == V ? start.workArea.top + 100 : start.workArea.left + 100;
  TfrmLine& line =
      AddAt(c.aspect == V ? ui::Point{c.from, along} : ui::Point{along, c.from}, c.aspect);
  Focus(line);
  desktop.setShift(c.shift);
  EXPECT_EQ(desktop.keyDown(c.key), &Win(line));
  EXPECT_EQ(Edge(line), c.to);
  ExpectOn(line, Mon(c.monitor));
  EXPECT_EQ(line.Hint(), (c.aspect == V ? "X = " : "Y = ") + std::to_string(c.to));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeysAcrossMonitors,
    ::testing::Values(
        KeyCase{layouts::Right(), V, 1279, ui::keys::Right, false, 1280, "DISPLAY2"},
        KeyCase{layouts::Right(), V, 1280, ui::keys::Left, false, 1279, "DISPLAY1"},
        KeyCase{layouts::Right(), V, 1277, ui::keys::Right, true, 1282, "DISPLAY2"},
        // Nothing adjoins beyond: the first pixel, or just off the far edge, as on one screen.
        KeyCase{layouts::Right(), V, 2302, ui::keys::Right, true, 2304, "DISPLAY2"},
        KeyCase{layouts::Right(), V, 2, ui::keys::Left, true, 0, "DISPLAY1"},
        KeyCase{layouts::Left(), V, 0, ui::keys::Left, false, -1, "DISPLAY2"},
        KeyCase{layouts::Left(), V, -1024, ui::keys::Left, false, -1024, "DISPLAY2"},
        KeyCase{layouts::Above(), H, 0, ui::keys::Up, false, -1, "DISPLAY2"},
        KeyCase{layouts::Above(), H, -1, ui::keys::Down, false, 0, "DISPLAY1"},
        KeyCase{layouts::Below(), H, 799, ui::keys::Down, false, 800, "DISPLAY2"},
        // Side by side, a horizontal line has nothing above or below it.
        KeyCase{layouts::Right(), H, 798, ui::keys::Down, true, 800, "DISPLAY1"},
        KeyCase{layouts::Single(), V, 1279, ui::keys::Right, false, 1280, "DISPLAY1"}));

// ---------------------------------------------------------------------------------------------
// Files written on one desktop and read on another.

struct RestoreCase {
  layouts::Layout written;
  layouts::Layout read;
  std::int32_t aspect;
  ui::Point at;
  std::optional<const char*> monitor;  // nothing: back at the cursor
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
  *os << (c.aspect == V ? "vertical" : "horizontal") << " at (" << c.at.x << ", " << c.at.y
      << ") written on " << c.written.name << ", read on " << c.read.name;
}

class RestoredOnMonitors : public LinesOnMonitors,
                           public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoredOnMonitors, ALineComesBackOnTheMonitorThatHoldsItsPosition) {
  const RestoreCase& c = GetParam();
  Use(c.written);
  Start();
  AddAt(c.at, c.aspect);
  const ui::Rect saved = main->Lines().back()->Bounds();
  EXPECT_EQ(Edge(*main->Lines().back()), c.aspect == V ? c.at.x : c.at.y);
  main->Close();
  Stop();

  Use(c.read);
  desktop.setCursor({333, 444});
  Start();
  ASSERT_EQ(main->Lines().size(), 2U);
  const TfrmLine& line = *main->Lines().back();
  if (c.monitor) {
    EXPECT_EQ(Edge(line), c.aspect == V ? saved.left : saved.top);
    ExpectOn(line, Named(c.read, *c.monitor));
  } else {
    EXPECT_EQ(Edge(line), c.aspect == V ? 333 : 444);
    ExpectOn(line, Named(c.read, "DISPLAY1"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RestoredOnMonitors,
    ::testing::Values(
        RestoreCase{layouts::Right(), layouts::Right(), V, {1500, 300}, "DISPLAY2"},
        RestoreCase{layouts::Right(), layouts::Right(), H, {1500, 300}, "DISPLAY2"},
        RestoreCase{layouts::Left(), layouts::Left(), V, {-500, 300}, "DISPLAY2"},
        RestoreCase{layouts::Left(), layouts::Left(), H, {-500, 300}, "DISPLAY2"},
        RestoreCase{layouts::Above(), layouts::Above(), H, {500, -300}, "DISPLAY2"},
        RestoreCase{layouts::Above(), layouts::Above(), V, {500, -300}, "DISPLAY2"},
        RestoreCase{layouts::Right(), layouts::Right(), V, {300, 300}, "DISPLAY1"},
        // The monitor is gone, or elsewhere: the line comes back at the cursor.
        RestoreCase{layouts::Right(), layouts::Single(), V, {1500, 300}, std::nullopt},
        RestoreCase{layouts::Right(), layouts::Left(), V, {1500, 300}, std::nullopt},
        RestoreCase{layouts::Left(), layouts::Single(), V, {-500, 300}, std::nullopt},
        RestoreCase{layouts::Above(), layouts::Below(), H, {500, -300}, std::nullopt},
        // A horizontal line's y is on the primary whichever way the second monitor went.
        RestoreCase{layouts::Right(), layouts::Left(), H, {1500, 300}, "DISPLAY1"},
        RestoreCase{layouts::Single(), layouts::Right(), V, {700, 300}, "DISPLAY1"}));

// ---------------------------------------------------------------------------------------------
// Display changes while the program runs.

TEST_F(LinesOnMonitors, WhenTheMonitorGoesItsLinesMoveOntoTheNearestKeepingTheirOffset) {
  Use(layouts::Right());
  Start();
  TfrmLine& first = AddAt(ui::Point{1500, 300});
  TfrmLine& horizontal = AddAt(ui::Point{1500, 200}, H);
  TfrmLine& farRight = AddAt(ui::Point{2300, 300});
  TfrmLine& primary = AddAt(ui::Point{700, 300});
  ExpectOn(farRight, Mon("DISPLAY2"));

  Use(layouts::Single());
  app.displayChanged();
  EXPECT_EQ(Edge(first), 220);
  ExpectOn(first, Mon("DISPLAY1"));
  EXPECT_EQ(first.Hint(), "X = 220");
  EXPECT_EQ(Edge(horizontal), 200);
  ExpectOn(horizontal, Mon("DISPLAY1"));
  EXPECT_EQ(Edge(farRight), 1020);  // its offset fits on the primary too
  EXPECT_EQ(Edge(primary), 700);
  ExpectOn(primary, Mon("DISPLAY1"));

  // The monitor back: the lines stay where they are now.
  Use(layouts::Right());
  app.displayChanged();
  EXPECT_EQ(Edge(first), 220);
  ExpectOn(first, Mon("DISPLAY1"));
  EXPECT_EQ(Edge(primary), 700);
  EXPECT_EQ(main->Lines().size(), 5U);
}

TEST_F(LinesOnMonitors, ALineWhoseOffsetDoesNotFitStaysInSight) {
  Use({"wide right",
       {layouts::Primary(), ui::Monitor{.name = "DISPLAY2",
                                        .bounds = {1280, 0, 3840, 1440},
                                        .workArea = {1280, 0, 3840, 1400}}}});
  Start();
  TfrmLine& vertical = AddAt(ui::Point{3800, 300});
  TfrmLine& horizontal = AddAt(ui::Point{2000, 1300}, H);
  ExpectOn(horizontal, Mon("DISPLAY2"));
  Use(layouts::Single());
  app.displayChanged();
  const ui::Rect v = vertical.Bounds();
  EXPECT_LE(v.right, 1280);
  EXPECT_GE(v.left, 0);
  const ui::Rect h = horizontal.Bounds();
  EXPECT_LE(h.bottom, 800);
  EXPECT_GE(h.top, 0);
  ExpectOn(vertical, Mon("DISPLAY1"));
  ExpectOn(horizontal, Mon("DISPLAY1"));
}

TEST_F(LinesOnMonitors, AMonitorThatMovesTakesItsLinesAlong) {
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{1500, 300});
  Use(layouts::Left());
  app.displayChanged();
  EXPECT_EQ(Edge(line), -804);
  ExpectOn(line, Mon("DISPLAY2"));
  Use(layouts::Above());
  app.displayChanged();
  EXPECT_EQ(Edge(line), 220);
  ExpectOn(line, Mon("DISPLAY2"));
  EXPECT_EQ(line.Bounds().top, -768);
}

TEST_F(LinesOnMonitors, AChangedWorkAreaRefitsEveryLine) {
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{1500, 300});
  TfrmLine& horizontal = AddAt(ui::Point{100, 400}, H);
  layouts::Layout taskBarLeft = layouts::Right();
  taskBarLeft.monitors[1].workArea = {1340, 30, 2304, 768};
  taskBarLeft.monitors[0].workArea = {60, 0, 1280, 800};
  Use(taskBarLeft);
  app.displayChanged();
  EXPECT_EQ(Edge(line), 1500);
  ExpectOn(line, Mon("DISPLAY2"));
  EXPECT_EQ(line.Settings().HKnobPos, 738 - 10);
  EXPECT_EQ(Edge(horizontal), 400);
  ExpectOn(horizontal, Mon("DISPLAY1"));
}

TEST_F(LinesOnMonitors, ANoticeThatChangesNothingLeavesEveryLineAsItIs) {
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{700, 0});
  TfrmLine& second = AddAt(ui::Point{1500, 0});
  desktop.advance(TfrmMain::kAutosaveMs);  // the lines just added are written
  const ui::Rect before = line.Bounds();
  const int shapes = Win(line).shapeCount();
  const int secondShapes = Win(second).shapeCount();
  app.displayChanged();
  desktop.advance(1000);
  EXPECT_EQ(line.Bounds(), before);
  EXPECT_EQ(line.Hint(), "X = 700");
  EXPECT_EQ(Win(line).shapeCount(), shapes);
  EXPECT_EQ(Win(second).shapeCount(), secondShapes);
  EXPECT_EQ(desktop.runningTimers(), 0U);
}

// Notices come in a burst, some before the monitors have their new places: the look taken a
// moment after the last one fits the lines.
TEST_F(LinesOnMonitors, ALateChangeAfterTheNoticeIsFoundByTheSecondLook) {
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{1500, 0});
  app.displayChanged();  // nothing has changed yet
  Use(layouts::Single());
  EXPECT_EQ(Edge(line), 1500);
  desktop.advance(299);
  EXPECT_EQ(Edge(line), 1500);
  desktop.advance(1);
  EXPECT_EQ(Edge(line), 220);
  ExpectOn(line, Mon("DISPLAY1"));
}

}  // namespace
}  // namespace quillo
