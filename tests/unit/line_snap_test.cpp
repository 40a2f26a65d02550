// Snapping while a line is dragged: an edge of the line comes to rest on an edge near it (other
// parallel lines, other programs' windows, the centre and thirds of the work area), within a
// distance scaled with the monitor's DPI; Alt drags freely and the keys never snap.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "line/frm_line.h"
#include "line/line_snap.h"
#include "main_form_fixture.h"
#include "model/line_settings.h"
#include "monitor_layouts.h"
#include "ui_printers.h"

namespace quillo {
namespace {

constexpr std::int32_t V = aspect::Vertical;
constexpr std::int32_t H = aspect::Horizontal;

// ---------------------------------------------------------------------------------------------
// The rule alone: a line 1 pixel thick unless the case says otherwise, within 8 pixels.

struct SnapCase {
  const char* name;
  std::int32_t edge;
  std::int32_t thickness;
  std::vector<SnapTarget> targets;
  std::optional<std::int32_t> placed;  // none: no snap
  SnapKind kind = SnapKind::Line;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class SnapRule : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapRule, PutsTheNearestEdgeOfTheLineOnTheNearestTarget) {
  const SnapCase& c = GetParam();
  const std::optional<Snap> snap = SnapEdge(c.edge, c.thickness, c.targets, 8);
  ASSERT_EQ(snap.has_value(), c.placed.has_value());
  if (!snap) return;
  EXPECT_EQ(snap->edge, *c.placed);
  EXPECT_EQ(snap->target.kind, c.kind);
}

const std::vector<SnapTarget> kLineAt300{{300, SnapKind::Line, {}}, {301, SnapKind::Line, {}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapRule,
    ::testing::Values(SnapCase{"nothing to snap to", 295, 1, {}, std::nullopt},
                      // The far edge onto the neighbour's near edge: the lines touch.
                      SnapCase{"before a line", 295, 1, kLineAt300, 299},
                      SnapCase{"after a line", 306, 1, kLineAt300, 301},
                      SnapCase{"8 pixels away", 309, 1, kLineAt300, 301},
                      SnapCase{"9 pixels away", 310, 1, kLineAt300, std::nullopt},
                      SnapCase{"onto the line itself", 300, 1, kLineAt300, 300},
                      SnapCase{"a thick line's far edge", 285, 10, kLineAt300, 290},
                      SnapCase{"the nearer of two targets",
                               505,
                               1,
                               {{500, SnapKind::Window, "a"}, {507, SnapKind::Centre, {}}},
                               507,
                               SnapKind::Centre},
                      SnapCase{"equally near: the first",
                               504,
                               1,
                               {{500, SnapKind::Window, "a"}, {508, SnapKind::Third, {}}},
                               500,
                               SnapKind::Window}));

TEST(SnapTargets, WorkAreaCentreAndThirdsAndTheWindowsBesideTheLine) {
  std::vector<SnapTarget> targets;
  AddWorkAreaTargets(targets, 0, 1280);
  AddWorkAreaTargets(targets, -1024, 0);
  EXPECT_EQ(targets, (std::vector<SnapTarget>{{640, SnapKind::Centre, {}},
                                              {426, SnapKind::Third, {}},
                                              {853, SnapKind::Third, {}},
                                              {-512, SnapKind::Centre, {}},
                                              {-683, SnapKind::Third, {}},
                                              {-342, SnapKind::Third, {}}}));
  targets.clear();
  // A vertical line from 0 to 760: the window's left and right edges, while it reaches that span.
  AddWindowTargets(targets, true, {500, 100, 900, 400}, 0, 760, "w");
  AddWindowTargets(targets, true, {10, 760, 50, 900}, 0, 760, "below");
  AddWindowTargets(targets, false, {500, 100, 900, 400}, 0, 1280, "h");
  EXPECT_EQ(targets, (std::vector<SnapTarget>{{500, SnapKind::Window, "w"},
                                              {900, SnapKind::Window, "w"},
                                              {100, SnapKind::Window, "h"},
                                              {400, SnapKind::Window, "h"}}));
}

TEST(SnapTargets, TheDistanceGrowsWithTheDpi) {
  EXPECT_EQ(SnapDistance(96), 8);
  EXPECT_EQ(SnapDistance(120), 10);
  EXPECT_EQ(SnapDistance(144), 12);
  EXPECT_EQ(SnapDistance(192), 16);
  EXPECT_EQ(SnapDistance(0), 8);
}

// ---------------------------------------------------------------------------------------------
// The program: a 1280 x 800 primary monitor with a work area 760 high.

class Snapping : public testing::MainFormTest {
 protected:
  void StartOn(const layouts::Layout& layout, bool snap = true) {
    desktop.setMonitors(layout.monitors);
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    Start();
    ExtraSettings extra = main->Settings().Extra;
    extra.SnapLines = snap;
    extra.ShowDistances = false;  // the hint's end names the snap
    main->ApplyExtraSettings(extra);
  }

  TfrmLine& AddAt(ui::Point point, std::int32_t direction = V) {
    return *main->AddLine(NewLineRecord(main->Settings().Template, direction), point);
  }

  // Presses on the line's placing edge at `along`, so that the pointer's coordinate across is the
  // edge the line would have without snapping.
  void Press(TfrmLine& line, std::int32_t along) {
    const ui::Rect b = line.Bounds();
    desktop.setCursor(line.Settings().Aspect == V ? ui::Point{b.left, along}
                                                  : ui::Point{along, b.top});
    ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(line));
  }

  static std::int32_t Edge(const TfrmLine& line) {
    return line.Settings().Aspect == V ? line.Bounds().left : line.Bounds().top;
  }
};

struct DragCase {
  std::int32_t pointer;  // the edge without snapping
  std::int32_t edge;
  const char* hint;
};

TEST_F(Snapping, ADragSnapsToLinesWindowsAndTheWorkAreaAndKeepsItsGripPoint) {
  StartOn(layouts::Single());
  desktop.topLevelWindows().addWindow(0x1234, "Notepad", {77, 78});
  desktop.topLevelWindows().showWindow(0x1234, {500, 100, 900, 400}, "メモ帳");
  // A window of this program is no target.
  desktop.topLevelWindows().addWindow(0x1236, "#32770", headless::TopLevelWindows::kOwnOwner);
  desktop.topLevelWindows().showWindow(0x1236, {200, 100, 250, 400});
  TfrmLine& line = AddAt({100, 300});
  AddAt({300, 300});
  AddAt({0, 200}, H);  // a horizontal line is no target of a vertical one
  Press(line, 300);
  for (const DragCase& c :
       {DragCase{296, 299, "X = 299  [線]"}, DragCase{297, 299, "X = 299  [線]"},
        DragCase{305, 301, "X = 301  [線]"}, DragCase{320, 320, "X = 320"},
        DragCase{245, 245, "X = 245"},  // this program's window
        DragCase{195, 195, "X = 195"},  // the horizontal line's y
        DragCase{505, 500, "X = 500  [「メモ帳」]"}, DragCase{893, 899, "X = 899  [「メモ帳」]"},
        DragCase{636, 640, "X = 640  [中央]"}, DragCase{430, 426, "X = 426  [3分の1]"},
        DragCase{850, 853, "X = 853  [3分の1]"}}) {
    desktop.moveTo({c.pointer, 300});
    EXPECT_EQ(Edge(line), c.edge) << c.pointer;
    EXPECT_EQ(Win(line).hint(), c.hint) << c.pointer;
  }
  // Alt held: the line follows the pointer exactly.
  desktop.setAlt(true);
  desktop.moveTo({637, 300});
  EXPECT_EQ(Edge(line), 637);
  EXPECT_EQ(Win(line).hint(), "X = 637");
  desktop.setAlt(false);
  desktop.moveTo({638, 300});
  EXPECT_EQ(Edge(line), 640);
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(Win(line).hint(), "X = 640  [中央]");

  // The keys move it pixel by pixel, past every target, and the hint names none.
  ASSERT_EQ(desktop.focus(), &Win(line));
  desktop.keyDown(ui::keys::Left);
  EXPECT_EQ(Edge(line), 639);
  EXPECT_EQ(Win(line).hint(), "X = 639");
}

TEST_F(Snapping, NeverOntoTheDesktopsFirstPixelNorOffItsMonitor) {
  StartOn(layouts::Right());
  desktop.topLevelWindows().addWindow(0x1234, "Notepad", {77, 78});
  desktop.topLevelWindows().showWindow(0x1234, {0, 100, 1284, 400}, "wide");
  TfrmLine& line = AddAt({100, 300});
  Press(line, 300);
  desktop.moveTo({3, 300});  // the window's left edge is the desktop's first column
  EXPECT_EQ(Edge(line), 3);
  desktop.moveTo({1276, 300});  // its right edge is on the other monitor
  EXPECT_EQ(Edge(line), 1276);
  EXPECT_EQ(line.Monitor().name, "DISPLAY1");
  desktop.release(ui::MouseButton::Left);
}

// Only what the user sees of a window counts: its visible frame, not an invisible border beyond
// it; a maximised window up to its monitor's edges; no window drawn for nobody, none of the
// shell's, no menu. A target that would take the line off its monitor gives way to the next.
struct WindowTargetCase {
  const char* name;
  const char* className;
  ui::Rect bounds;
  headless::WindowLook look;
  std::int32_t pointer;
  std::int32_t edge;
  const char* hint;
};

void PrintTo(const WindowTargetCase& c, std::ostream* os) { *os << c.name; }

headless::WindowLook Framed(ui::Rect frame) {
  headless::WindowLook look;
  look.frame = frame;
  return look;
}
headless::WindowLook Maximized() {
  headless::WindowLook look;
  look.maximized = true;
  return look;
}
headless::WindowLook Cloaked() {
  headless::WindowLook look;
  look.cloaked = true;
  return look;
}

class SnappingWindows : public Snapping, public ::testing::WithParamInterface<WindowTargetCase> {};

TEST_P(SnappingWindows, TakeWhatTheUserSees) {
  const WindowTargetCase& c = GetParam();
  StartOn(layouts::Single());
  desktop.topLevelWindows().addWindow(0x1234, c.className, {77, 78});
  desktop.topLevelWindows().showWindow(0x1234, c.bounds, "メモ帳", c.look);
  TfrmLine& line = AddAt({100, 300});
  Press(line, 300);
  desktop.moveTo({c.pointer, 300});
  EXPECT_EQ(Edge(line), c.edge);
  EXPECT_EQ(Win(line).hint(), c.hint);
  desktop.release(ui::MouseButton::Left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnappingWindows,
    ::testing::Values(
        // Windows 10 and 11: a 7-pixel invisible border left, right and below the frame.
        WindowTargetCase{"TheVisibleFrame",
                         "Notepad",
                         {493, 100, 907, 407},
                         Framed({500, 100, 900, 400}),
                         505,
                         500,
                         "X = 500  [「メモ帳」]"},
        WindowTargetCase{"NotTheInvisibleBorder",
                         "Notepad",
                         {493, 100, 907, 407},
                         Framed({500, 100, 900, 400}),
                         496,
                         499,
                         "X = 499  [「メモ帳」]"},
        WindowTargetCase{"WithoutAFrameTheBounds",
                         "Notepad",
                         {493, 100, 907, 407},
                         {},
                         496,
                         493,
                         "X = 493  [「メモ帳」]"},
        // Maximised, it reaches 8 pixels past the monitor on every side.
        WindowTargetCase{"AMaximisedWindowAtTheMonitorsEdge",
                         "Notepad",
                         {-8, -8, 1288, 768},
                         Maximized(),
                         1275,
                         1279,
                         "X = 1279  [「メモ帳」]"},
        WindowTargetCase{"ACloakedWindowIsNone",
                         "Notepad",
                         {500, 100, 900, 400},
                         Cloaked(),
                         505,
                         505,
                         "X = 505"},
        WindowTargetCase{
            "TheDesktopIsNone", "WorkerW", {0, 0, 1280, 800}, {}, 1275, 1275, "X = 1275"},
        WindowTargetCase{
            "TheTaskBarIsNone", "Shell_TrayWnd", {500, 760, 900, 800}, {}, 505, 505, "X = 505"},
        WindowTargetCase{"AMenuIsNone", "#32768", {500, 100, 700, 400}, {}, 505, 505, "X = 505"}),
    [](const ::testing::TestParamInfo<WindowTargetCase>& param) { return param.param.name; });

TEST_F(Snapping, ATargetOffTheMonitorGivesWayToTheNextOne) {
  StartOn(layouts::Right());
  desktop.topLevelWindows().addWindow(0x1234, "Notepad", {77, 78});
  desktop.topLevelWindows().showWindow(0x1234, {0, 100, 1284, 400}, "wide");
  desktop.topLevelWindows().addWindow(0x1235, "Notepad", {77, 78});
  desktop.topLevelWindows().showWindow(0x1235, {1264, 500, 1272, 600}, "narrow");
  TfrmLine& line = AddAt({100, 300});
  Press(line, 300);
  // The nearest edge, 1284 (the far edge of the line on it at 1283), would take the line onto
  // the other monitor; the next is 1272.
  desktop.moveTo({1278, 300});
  EXPECT_EQ(Edge(line), 1272);
  EXPECT_EQ(Win(line).hint(), "X = 1272  [「narrow」]");
  EXPECT_EQ(line.Monitor().name, "DISPLAY1");
  desktop.release(ui::MouseButton::Left);
}

TEST_F(Snapping, ALongTitleIsCutInTheHint) {
  StartOn(layouts::Single());
  desktop.topLevelWindows().addWindow(0x1234, "Notepad", {77, 78});
  // 40 characters of three bytes each.
  std::string title;
  for (int i = 0; i < 40; ++i) title += "あ";
  desktop.topLevelWindows().showWindow(0x1234, {500, 100, 900, 400}, title);
  TfrmLine& line = AddAt({100, 300});
  Press(line, 300);
  desktop.moveTo({505, 300});
  std::string cut;
  for (int i = 0; i < 32; ++i) cut += "あ";
  EXPECT_EQ(Win(line).hint(), "X = 500  [「" + cut + "…」]");
  EXPECT_EQ(HintTitle("Notepad"), "Notepad");
  desktop.release(ui::MouseButton::Left);
}

TEST_F(Snapping, AltHeldOnTheKeyboardFreesTheDragWhereverItWasPressed) {
  StartOn(layouts::Single());
  TfrmLine& line = AddAt({100, 300});
  Press(line, 300);
  // Pressed while another program was active: the program's own key state never saw it.
  desktop.setAltHeld(true);
  desktop.moveTo({637, 300});
  EXPECT_EQ(Edge(line), 637);
  desktop.setAltHeld(false);
  desktop.moveTo({638, 300});
  EXPECT_EQ(Edge(line), 640);
  desktop.release(ui::MouseButton::Left);
}

TEST_F(Snapping, OtherWindowsAreListedWhenTheDragFirstMovesNotAtAClick) {
  StartOn(layouts::Single());
  TfrmLine& line = AddAt({100, 300});
  const int before = desktop.topLevelWindows().listings();
  Press(line, 300);
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(desktop.topLevelWindows().listings(), before) << "a click lists nothing";
  Press(line, 300);
  desktop.moveTo({310, 300});
  desktop.moveTo({320, 300});
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(desktop.topLevelWindows().listings(), before + 1) << "once per drag";
}

TEST_F(Snapping, IsOffByDefault) {
  desktop.setMonitors(layouts::Single().monitors);
  Start();
  EXPECT_FALSE(main->Settings().Extra.SnapLines);
  TfrmLine& line = AddAt({100, 300});
  Press(line, 300);
  desktop.moveTo({636, 300});
  EXPECT_EQ(Edge(line), 636);
  desktop.release(ui::MouseButton::Left);
}

TEST_F(Snapping, TheDistanceFollowsTheDpiOfTheLinesMonitor) {
  StartOn({"right at 144 dpi", {layouts::Primary(), layouts::Second({1280, 0}, 144)}});
  // The second monitor's work area is 738 high: its centre is 369, 11 pixels from 380.
  TfrmLine& onSecond = AddAt({1500, 100}, H);
  Press(onSecond, 1500);
  desktop.moveTo({1500, 380});
  EXPECT_EQ(Edge(onSecond), 369);
  EXPECT_EQ(onSecond.Monitor().name, "DISPLAY2");
  desktop.release(ui::MouseButton::Left);
  // The same 11 pixels on the primary, at 96 dpi (centre 380): no snap.
  TfrmLine& onPrimary = AddAt({300, 100}, H);
  Press(onPrimary, 300);
  desktop.moveTo({300, 391});
  EXPECT_EQ(Edge(onPrimary), 391);
  desktop.release(ui::MouseButton::Left);
}

}  // namespace
}  // namespace quillo
