// Lines on desktops of several monitors: each line lives on one monitor and spans its work area;
// it goes where the cursor, a drag, the keys or a file put it, and follows its monitor when the
// monitors change.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model/line_monitor.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "monitor_layouts.h"
#include "ui/controls.h"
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
  app.displayChanged();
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
  std::int32_t along = 300;  // picks the monitor the line starts on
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
                     c.aspect == V ? ui::Point{c.from, c.along} : ui::Point{c.along, c.from});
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
        KeyCase{layouts::Single(), V, 1279, ui::keys::Right, false, 1280, "DISPLAY1"},
        // A monitor that only lies somewhere at the new coordinate, without touching the line's
        // monitor on that side, is no way on: the line stops as on one screen.
        KeyCase{layouts::Right(), H, 767, ui::keys::Down, false, 768, "DISPLAY2", 1500},
        KeyCase{layouts::Right(), H, 766, ui::keys::Down, true, 768, "DISPLAY2", 1500},
        KeyCase{layouts::Offset(), H, 200, ui::keys::Up, false, 200, "DISPLAY2", 1500},
        KeyCase{layouts::Offset(), H, 967, ui::keys::Down, false, 968, "DISPLAY2", 1500},
        KeyCase{layouts::Below(), V, 1151, ui::keys::Right, false, 1152, "DISPLAY2", 1000},
        KeyCase{layouts::Below(), V, 128, ui::keys::Left, false, 128, "DISPLAY2", 1000},
        // Touching at a corner only: the monitors share no place along the line.
        KeyCase{{"corner", {layouts::Primary(), layouts::Second({1280, 800})}},
                V,
                1279,
                ui::keys::Right,
                false,
                1280,
                "DISPLAY1"}));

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

  // The monitor back: its lines go back onto it, to their places there.
  Use(layouts::Right());
  app.displayChanged();
  EXPECT_EQ(Edge(first), 1500);
  ExpectOn(first, Mon("DISPLAY2"));
  EXPECT_EQ(first.Hint(), "X = 1500");
  EXPECT_EQ(Edge(horizontal), 200);
  ExpectOn(horizontal, Mon("DISPLAY2"));
  EXPECT_EQ(Edge(farRight), 2300);
  EXPECT_EQ(Edge(primary), 700);
  ExpectOn(primary, Mon("DISPLAY1"));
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

// ---------------------------------------------------------------------------------------------
// A display change for a while (a game's lower resolution, a monitor asleep, a laptop undocked)
// leaves the places the user gave the lines as they were.

layouts::Layout FullHd() {
  return {"1920x1080", ui::SingleMonitor({1920, 1080}, {0, 0, 1920, 1040})};
}
layouts::Layout Lowered() {
  return {"1280x720", ui::SingleMonitor({1280, 720}, {0, 0, 1280, 680})};
}

struct Placed {
  std::int32_t aspect;
  ui::Point at;
};

struct RoundTripCase {
  const char* name;
  layouts::Layout before;
  layouts::Layout meanwhile;
  std::vector<Placed> lines;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class DisplayRoundTrip : public LinesOnMonitors,
                         public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(DisplayRoundTrip, EveryLineGoesBackToItsPlaceAndIsSavedThere) {
  const RoundTripCase& c = GetParam();
  Use(c.before);
  Start();
  for (const Placed& p : c.lines) AddAt(p.at, p.aspect);
  struct Was {
    ui::Rect bounds;
    std::string monitor;
    std::string hint;
  };
  std::vector<Was> was;
  for (const TfrmLine* line : main->Lines()) {
    was.push_back({line->Bounds(), line->Monitor().name, line->Hint()});
  }

  Use(c.meanwhile);
  app.displayChanged();
  for (const TfrmLine* line : main->Lines()) {
    // Meanwhile every line shows on a monitor there is.
    const ui::Monitor& m = Named(c.meanwhile, line->Monitor().name);
    const ui::Rect b = line->Bounds();
    EXPECT_TRUE(m.bounds.contains({b.left, b.top})) << ::testing::PrintToString(b);
  }

  Use(c.before);
  app.displayChanged();
  ASSERT_EQ(main->Lines().size(), was.size());
  for (std::size_t i = 0; i < was.size(); ++i) {
    const TfrmLine& line = *main->Lines()[i];
    EXPECT_EQ(line.Bounds(), was[i].bounds) << "line " << i + 1;
    EXPECT_EQ(line.Monitor().name, was[i].monitor) << "line " << i + 1;
    EXPECT_EQ(line.Hint(), was[i].hint) << "line " << i + 1;
  }
  main->Close();
  const LoadedLineSet saved =
      LoadLineSetFile(desktop.files(), testing::kSettingsPath, LineSettings{}, c.before.monitors);
  ASSERT_EQ(saved.lines.size(), was.size());
  for (std::size_t i = 0; i < was.size(); ++i) {
    EXPECT_EQ(saved.lines[i].position, (ui::Point{was[i].bounds.left, was[i].bounds.top}))
        << "line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DisplayRoundTrip,
    ::testing::Values(
        // Two lines a game's resolution would put on one column.
        RoundTripCase{"a lower resolution for a while",
                      FullHd(),
                      Lowered(),
                      {{V, {1500, 300}}, {V, {1700, 300}}, {H, {300, 900}}, {H, {300, 1000}}}},
        RoundTripCase{"the monitor at the right asleep",
                      layouts::Right(),
                      layouts::Single(),
                      {{V, {1500, 300}}, {H, {1500, 200}}, {V, {2300, 300}}, {V, {700, 300}}}},
        RoundTripCase{"the monitor at the left asleep",
                      layouts::Left(),
                      layouts::Single(),
                      {{V, {-500, 300}}, {H, {-500, 700}}, {V, {-1, 300}}}},
        RoundTripCase{"the monitor above asleep",
                      layouts::Above(),
                      layouts::Single(),
                      {{H, {500, -300}}, {V, {500, -300}}, {H, {500, 300}}}},
        // Docked elsewhere for a while, then back at the right.
        RoundTripCase{"the second monitor moved to the left and back",
                      layouts::Right(),
                      layouts::Left(),
                      {{V, {1500, 300}}, {H, {1500, 700}}}}));

// While a display change keeps a line from its place, the settings file gets the user's place as
// long as a monitor holds it (the platform may have the monitor back before its notice comes),
// else the place where the line is.
struct SavedCase {
  const char* name;
  layouts::Layout atSave;
  bool autosave;  // else the exit
  std::int32_t x;
  std::int32_t y;
};

void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class SavedWhileMoved : public LinesOnMonitors, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedWhileMoved, TheFileKeepsTheUsersPlaceWhereAMonitorHoldsIt) {
  const SavedCase& c = GetParam();
  Use(layouts::Right());
  Start();
  AddAt(ui::Point{1500, 300});
  Use(layouts::Single());
  app.displayChanged();
  ASSERT_EQ(Edge(*main->Lines().back()), 220);
  Use(c.atSave);  // no notice yet
  if (c.autosave) {
    main->mnuLockClick();  // a change of the user's starts the wait
    desktop.advance(TfrmMain::kAutosaveMs);
  } else {
    main->Close();
  }
  const LoadedLineSet saved =
      LoadLineSetFile(desktop.files(), testing::kSettingsPath, LineSettings{}, c.atSave.monitors);
  ASSERT_EQ(saved.lines.size(), 2U);
  EXPECT_EQ(saved.lines[1].position, (ui::Point{c.x, c.y}));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SavedWhileMoved,
    ::testing::Values(
        SavedCase{"exit, the monitor still away", layouts::Single(), false, 220, 0},
        SavedCase{"exit, the monitor back", layouts::Right(), false, 1500, 0},
        SavedCase{"autosave, the monitor still away", layouts::Single(), true, 220, 0},
        SavedCase{"autosave, the monitor back", layouts::Right(), true, 1500, 0},
        // Back, but too small for the line's place: where it is.
        SavedCase{"exit, the monitor back smaller",
                  {"small right",
                   {layouts::Primary(), ui::Monitor{.name = "DISPLAY2",
                                                    .bounds = {1280, 0, 1480, 600},
                                                    .workArea = {1280, 0, 1480, 600}}}},
                  false,
                  220,
                  0}));

// Whatever the user does with a line that a display change moved makes its place there the
// line's own: it no longer goes back when the monitor returns.
class UserMoveAfterAChange;

struct UserMoveCase {
  const char* name;
  std::function<void(UserMoveAfterAChange&, TfrmLine&)> move;
  std::int32_t edge;  // where the line is afterwards, and stays
};

void PrintTo(const UserMoveCase& c, std::ostream* os) { *os << c.name; }

class UserMoveAfterAChange : public LinesOnMonitors,
                             public ::testing::WithParamInterface<UserMoveCase> {
 public:
  void Key(TfrmLine& line, int key) {
    Focus(line);
    desktop.keyDown(key);
  }
  void DragTo(TfrmLine& line, std::int32_t x) { Drag(line, {Edge(line), 300}, {{x, 300}}); }
  void TypePosition(TfrmLine& line, const std::string& text) {
    desktop.forms().onNextModal("TfrmPosition", [&](headless::Form& f) {
      f.typeOver("edtPosition", text);
      f.click("btnOk");
    });
    ContextMenu(line, "mnuPosition");
  }
  void Thicker(TfrmLine& line) {
    desktop.forms().onNextModal("TfrmLineOption", [](headless::Form& f) {
      f.typeOver("sbtnLineFat", "3");
      f.click("btnOk");
    });
    ContextMenu(line, "mnuLineOption");
  }
  void TurnTwice(TfrmLine& line) {
    desktop.setCursor({Edge(line), 300});
    desktop.doubleClick();
    desktop.setCursor({320, 300});  // on the horizontal line that went through the cursor
    desktop.doubleClick();
  }

 private:
  void ContextMenu(TfrmLine& line, const std::string& item) {
    desktop.menus().chooseNext(item);
    desktop.setCursor({Edge(line), 300});
    ASSERT_EQ(desktop.press(ui::MouseButton::Right), &Win(line));
    desktop.release(ui::MouseButton::Right);
    EXPECT_FALSE(desktop.forms().scriptLeft());
  }
};

TEST_P(UserMoveAfterAChange, TheLineStaysWhereTheUserPutIt) {
  const UserMoveCase& c = GetParam();
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{1500, 300});
  Use(layouts::Single());
  app.displayChanged();
  ASSERT_EQ(Edge(line), 220);
  c.move(*this, line);
  EXPECT_EQ(Edge(line), c.edge);
  Use(layouts::Right());
  app.displayChanged();
  EXPECT_EQ(Edge(line), c.edge);
  ExpectOn(line, Mon("DISPLAY1"));
  main->Close();
  const LoadedLineSet saved = LoadLineSetFile(desktop.files(), testing::kSettingsPath,
                                              LineSettings{}, layouts::Right().monitors);
  ASSERT_EQ(saved.lines.size(), 2U);
  EXPECT_EQ(saved.lines[1].position.x, c.edge);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, UserMoveAfterAChange,
    ::testing::Values(
        UserMoveCase{"a key", [](auto& fixture, TfrmLine& l) { fixture.Key(l, ui::keys::Right); },
                     221},
        UserMoveCase{"a drag", [](auto& fixture, TfrmLine& l) { fixture.DragTo(l, 400); }, 400},
        UserMoveCase{"a typed position",
                     [](auto& fixture, TfrmLine& l) { fixture.TypePosition(l, "300"); }, 300},
        UserMoveCase{"a turn and back", [](auto& fixture, TfrmLine& l) { fixture.TurnTwice(l); },
                     320},
        UserMoveCase{"its dialog", [](auto& fixture, TfrmLine& l) { fixture.Thicker(l); }, 220}));

TEST_F(LinesOnMonitors, ADragGoesOnFromWhereADisplayChangePutTheLine) {
  Use(layouts::Right());
  Start();
  TfrmLine& line = AddAt(ui::Point{1500, 300});
  desktop.setCursor({1500, 300});
  ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(line));
  desktop.moveTo({1510, 300});
  ASSERT_EQ(Edge(line), 1510);
  // The monitor goes: the line to its offset on the primary, the pointer onto the primary.
  Use(layouts::Single());
  desktop.setCursor({1279, 300});
  app.displayChanged();
  ASSERT_EQ(Edge(line), 230);
  desktop.moveTo({1259, 300});
  EXPECT_EQ(Edge(line), 210);
  EXPECT_EQ(line.Hint(), "X = 210");
  desktop.release(ui::MouseButton::Left);
  ExpectOn(line, Mon("DISPLAY1"));
}

TEST_F(LinesOnMonitors, ALineThatCannotBeFittedLeavesTheOthersToBeFittedAndIsTriedAgain) {
  Use(layouts::Right());
  Start();
  TfrmLine& first = AddAt(ui::Point{1500, 300});
  TfrmLine& refused = AddAt(ui::Point{1600, 300});
  TfrmLine& last = AddAt(ui::Point{1700, 300});
  Win(refused).refuseNextShape();
  Use(layouts::Single());
  EXPECT_THROW(app.displayChanged(), std::runtime_error);
  EXPECT_EQ(Edge(first), 220);
  EXPECT_EQ(Edge(last), 420);
  ExpectOn(last, Mon("DISPLAY1"));
  // The second look fits the one refused before.
  const int shapes = Win(refused).shapeCount();
  desktop.advance(300);
  EXPECT_EQ(Edge(refused), 320);
  ExpectOn(refused, Mon("DISPLAY1"));
  EXPECT_GT(Win(refused).shapeCount(), shapes);
  // Once every line is fitted, a notice of the same monitors changes nothing.
  const int lastShapes = Win(last).shapeCount();
  app.displayChanged();
  desktop.advance(300);
  EXPECT_EQ(Win(last).shapeCount(), lastShapes);
}

TEST_F(LinesOnMonitors, TheInformationWindowShowsThePositionsAfterADisplayChange) {
  Use(layouts::Right());
  Start();
  AddAt(ui::Point{1500, 300});
  AddAt(ui::Point{1500, 200}, H);
  std::vector<std::vector<std::string>> rows;
  desktop.forms().onNextModal([&](headless::Form& info) {
    Use(layouts::Single());
    app.displayChanged();
    rows = info.bind<ui::ListView>("sgrdInfo").rows();
    info.click("btnOk");
  });
  main->mnuInfoClick();
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"1", "縦", "400", ""}, {"2", "縦", "220", ""}, {"3", "横", "", "200"}}));
}

TEST_F(LinesOnMonitors, TheMainFormStopsHearingDisplayChangesWhenItGoes) {
  Start();
  EXPECT_TRUE(app.hearsDisplayChanges());
  Stop();
  EXPECT_FALSE(app.hearsDisplayChanges());
}

// ---------------------------------------------------------------------------------------------
// A free knob stays within its line's window wherever the line goes.

ui::Monitor ShortPrimary() {
  return {.name = "DISPLAY1",
          .bounds = {0, 0, 1280, 600},
          .workArea = {0, 0, 1280, 560},
          .primary = true};
}

class FreeKnobOnAShorterMonitor;

struct KnobCase {
  const char* name;
  std::function<void(FreeKnobOnAShorterMonitor&, TfrmLine&)> move;
  std::int32_t length;  // of the line where it ends up
};

void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.name; }

class FreeKnobOnAShorterMonitor : public LinesOnMonitors,
                                  public ::testing::WithParamInterface<KnobCase> {
 public:
  void DragOnto(TfrmLine& line, std::int32_t x) { Drag(line, {Edge(line), 100}, {{x, 100}}); }
  void KeyRight(TfrmLine& line) {
    Focus(line);
    desktop.keyDown(ui::keys::Right);
  }
  void Type(TfrmLine& line, std::int32_t x) {
    desktop.forms().onNextModal("TfrmPosition", [x](headless::Form& f) {
      f.typeOver("edtPosition", std::to_string(x));
      f.click("btnOk");
    });
    desktop.menus().chooseNext("mnuPosition");
    desktop.setCursor({Edge(line), 100});
    desktop.press(ui::MouseButton::Right);
    desktop.release(ui::MouseButton::Right);
  }
  void Shrink() {
    Use({"short primary", {ShortPrimary(), layouts::Second({1280, 0})}});
    app.displayChanged();
  }
};

TEST_P(FreeKnobOnAShorterMonitor, IsDrawnAndGraspedWithinTheWindow) {
  const KnobCase& c = GetParam();
  Use(layouts::Right());
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nHKnobPosType=1\r\n");
  Start();
  // The template's free knob at the far end of the primary's 760 pixels.
  TfrmLine& line = AddAt(ui::Point{1279, 300});
  ASSERT_EQ(line.Settings().HKnobPos, 750);
  c.move(*this, line);
  ASSERT_EQ(line.Bounds().height(), c.length);
  // A triangular knob of 10 ends one knob size before the far end, just inside the window.
  const std::int32_t centre = c.length - 10;
  EXPECT_TRUE(Win(line).covers({3, centre})) << "the knob shows";
  EXPECT_FALSE(Win(line).covers({3, c.length + 5}));
  const ui::Rect b = line.Bounds();
  desktop.setCursor({b.left + 3, b.top + centre});
  ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(line));
  EXPECT_TRUE(line.KnobDragging());
  desktop.release(ui::MouseButton::Left);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FreeKnobOnAShorterMonitor,
    ::testing::Values(
        KnobCase{"dragged", [](auto& fixture, TfrmLine& l) { fixture.DragOnto(l, 1500); }, 738},
        KnobCase{"nudged", [](auto& fixture, TfrmLine& l) { fixture.KeyRight(l); }, 738},
        KnobCase{"typed", [](auto& fixture, TfrmLine& l) { fixture.Type(l, 1500); }, 738},
        KnobCase{"its monitor made shorter", [](auto& fixture, TfrmLine&) { fixture.Shrink(); },
                 560}));

TEST_F(LinesOnMonitors, TheTemplatesFreeKnobFollowsTheShorterPrimary) {
  Use(layouts::Right());
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nHKnobPosType=1\r\n");
  Start();
  ASSERT_EQ(main->Settings().Template.HKnobPos, 750);
  Use({"short primary", {ShortPrimary(), layouts::Second({1280, 0})}});
  app.displayChanged();
  EXPECT_EQ(main->Settings().Template.HKnobPos, 550);
  TfrmLine& line = AddAtCursor({700, 300});
  EXPECT_EQ(line.Settings().HKnobPos, 550);
  // The template for the monitor at the right is worked out from its own work area, as before.
  EXPECT_EQ(NewLineRecord(main->Settings().Template, V, Mon("DISPLAY2")).HKnobPos, 728);
}

// ---------------------------------------------------------------------------------------------
// Hints and dialogs go by the monitor the line is on.

TEST_F(LinesOnMonitors, TheHintIsDrawnForTheDpiOfTheLinesMonitor) {
  Use({"144 dpi at the right", {layouts::Primary(), layouts::Second({1280, 0}, 144)}});
  Start();
  TfrmLine& line = AddAt(ui::Point{1500, 300});
  EXPECT_EQ(Win(line).hintDpi(), 144);
  Drag(line, {1500, 300}, {{1000, 300}});
  ExpectOn(line, Mon("DISPLAY1"));
  EXPECT_EQ(Win(line).hintDpi(), ui::kDefaultDpi);
  Focus(line);
  desktop.setShift(true);
  for (int i = 0; i < 56; ++i) desktop.keyDown(ui::keys::Right);  // 1000 + 280 = 1280
  ExpectOn(line, Mon("DISPLAY2"));
  EXPECT_EQ(Win(line).hintDpi(), 144);
}

TEST_F(LinesOnMonitors, ALinesDialogsOpenOnTheMonitorTheLineIsOn) {
  Use(layouts::Right());
  Start();
  // Just off the bottom of the monitor at the right, where the keys stop it: the window's corner
  // is as near to the primary as to that monitor.
  TfrmLine& line = AddAt(ui::Point{1500, 767}, H);
  Focus(line);
  desktop.keyDown(ui::keys::Down);
  ASSERT_EQ(Edge(line), 768);
  ExpectOn(line, Mon("DISPLAY2"));
  std::vector<std::string> openedOn;
  for (const char* item : {"mnuPosition", "mnuLineOption"}) {
    desktop.forms().onNextModal([&](headless::Form& f) {
      openedOn.push_back(f.monitor().name);
      f.click("btnCancel");
    });
    desktop.menus().chooseNext(item);
    desktop.setCursor({1500, 768});
    ASSERT_EQ(desktop.press(ui::MouseButton::Right), &Win(line));
    desktop.release(ui::MouseButton::Right);
  }
  EXPECT_EQ(openedOn, (std::vector<std::string>{"DISPLAY2", "DISPLAY2"}));
}

}  // namespace
}  // namespace quillo
