/*
 * Drives TfrmLine through a headless desktop and a recording host, with no real screen or program
 * behind it. Each test builds a 1024 x 768 desktop, makes a line with Make, then feeds it presses,
 * moves, releases, keys, double clicks and popup answers, and checks the line's bounds, settings
 * and hint, the window's cursor and focus, and what the host recorded. LineContextMenu, LatePress,
 * HeldDoubleClick and KeyDuringDrag reuse the same fixture, so every line starts on the same
 * screen and work area unless a test sets another work area before Make. In these tests Aspect 0
 * reads "X = " and is vertical, and Aspect 1 reads "Y = " and is horizontal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "line/frm_line.h"
#include "platform/headless/headless_desktop.h"
#include "recording_line_host.h"
#include "resources/message_boxes.h"
#include "ui_printers.h"

namespace quillo {
namespace {

// Lines on a 1024 x 768 screen whose work area is 740 high.
class LineInteraction : public ::testing::Test {
 protected:
  // The screen and work area are set before any line exists, so a line made afterwards is laid out
  // against them; the turn test shows a vertical line spanning the work area's 740 rows.
  LineInteraction() {
    desktop.setScreen({1024, 768});
    desktop.setWorkArea({0, 0, 1024, 740});
  }

  // The position is set before Show. The returned pointer owns the line, so it is destroyed when
  // the test's local goes out of scope.
  std::unique_ptr<TfrmLine> Make(LineSettings s, ui::Point at) {
    auto line = std::make_unique<TfrmLine>(desktop, host, s);
    line->SetPosition(at);
    line->Show();
    return line;
  }

  // Both knob placements are set Free at the same position, so a turn in either direction keeps a
  // free knob at pos. With a knob size of 10 and pos 300, the band tests show a knob drag starts
  // for client y 291 to 309.
  static LineSettings FreeKnob(std::int32_t aspect, std::int32_t pos) {
    LineSettings s;
    s.Aspect = aspect;
    s.KnobSize = 10;
    s.HKnobPosType = knob_pos::Free;
    s.HKnobPos = pos;
    s.VKnobPosType = knob_pos::Free;
    s.VKnobPos = pos;
    return s;
  }

  // The static cast relies on each line here being built on the headless desktop, whose windows
  // are headless::Window.
  headless::Window& Win(TfrmLine& line) { return static_cast<headless::Window&>(line.Window()); }

  // Presses the left button on the line at a client point, moves to each screen point and
  // releases.
  void Drag(TfrmLine& line, ui::Point client, std::initializer_list<ui::Point> path) {
    // client is relative to the line's bounds, while the points in path are screen points. With
    // the grip at client x 0, a vertical line's left ends at the last path point's x.
    const ui::Rect b = line.Bounds();
    desktop.setCursor({b.left + client.x, b.top + client.y});
    desktop.press(ui::MouseButton::Left);
    for (ui::Point p : path) desktop.moveTo(p);
    desktop.release(ui::MouseButton::Left);
  }

  // A click on the line's first pixel column (row) gives it the keyboard focus, as on the
  // platform.
  void Click(TfrmLine& line) {
    // Aspect 0 is vertical, so the press lands on the first column 300 rows down; a horizontal
    // line is pressed 300 columns along its first row.
    const ui::Rect b = line.Bounds();
    desktop.setCursor(line.Settings().Aspect == 0 ? ui::Point{b.left, b.top + 300}
                                                  : ui::Point{b.left + 300, b.top});
    ASSERT_NE(desktop.press(ui::MouseButton::Left), nullptr);
    desktop.release(ui::MouseButton::Left);
    ASSERT_EQ(desktop.focus(), &Win(line));
  }

  // desktop is declared before host, so it is already built when host{desktop} is initialised;
  // swapping the two would hand the host an unbuilt desktop.
  headless::Desktop desktop;
  testing::RecordingLineHost host{desktop};
};

TEST_F(LineInteraction, DragMovesAVerticalLineWithTheCursorAndUpdatesTheHint) {
  auto line = Make(LineSettings{}, {300, 0});
  // The counts taken before the drag show that the drag steps neither reshape nor repaint the
  // window.
  const int shapes = Win(*line).shapeCount();
  const int paints = Win(*line).paintCount();
  // The grip is client {0, 100}, screen {300, 100}. The cursor's x becomes the left edge at each
  // step, so the last step, 350, sets left to 350 while top stays 0.
  Drag(*line, {0, 100}, {{310, 120}, {350, 90}});
  EXPECT_EQ(line->Bounds().left, 350);
  EXPECT_EQ(line->Bounds().top, 0);
  EXPECT_EQ(line->Hint(), "X = 350");
  // A drag step moves the window and nothing else.
  EXPECT_EQ(Win(*line).shapeCount(), shapes);
  EXPECT_EQ(Win(*line).paintCount(), paints);
}

TEST_F(LineInteraction, DragOfAHorizontalLineFollowsTheCursorsY) {
  LineSettings s;
  s.Aspect = 1;
  auto line = Make(s, {0, 200});
  // Grip at screen {500, 200}; the move to {520, 260} sets top to 260, and the sideways 20 pixels
  // leave left at 0.
  Drag(*line, {500, 0}, {{520, 260}});
  EXPECT_EQ(line->Bounds().top, 260);
  EXPECT_EQ(line->Bounds().left, 0);
  EXPECT_EQ(line->Hint(), "Y = 260");
}

// Gripped at column 0, so the left edge tracks the cursor's x. The drag applies a left edge only
// from 1 to 1023; a step outside that range, 0, -50 or 1024, leaves the last applied edge in
// place.
TEST_F(LineInteraction, DragStopsShortOfBothScreenEdgesAndKeepsTheGripPoint) {
  auto line = Make(LineSettings{}, {5, 0});
  desktop.setCursor({5, 100});
  desktop.press(ui::MouseButton::Left);
  desktop.moveTo({0, 100});  // left edge would be 0: not applied
  EXPECT_EQ(line->Bounds().left, 5);
  desktop.moveTo({1, 100});  // left edge 1
  EXPECT_EQ(line->Bounds().left, 1);
  desktop.moveTo({-50, 100});
  EXPECT_EQ(line->Bounds().left, 1);
  desktop.moveTo({1023, 100});  // left edge 1023
  EXPECT_EQ(line->Bounds().left, 1023);
  desktop.moveTo({1024, 100});  // would be the screen width
  EXPECT_EQ(line->Bounds().left, 1023);
  desktop.moveTo({600, 100});
  EXPECT_EQ(line->Bounds().left, 600);
  desktop.release(ui::MouseButton::Left);
}

// With no button held, moves only change the cursor kind: y 295 is inside the knob band at 300 and
// shows SizeAll, while y 310 is outside it and shows HSplit.
TEST_F(LineInteraction, MovesWithoutTheButtonOnlySetTheCursor) {
  auto line = Make(FreeKnob(0, 300), {300, 0});
  desktop.moveTo({301, 295});
  EXPECT_EQ(line->Bounds().left, 300);
  EXPECT_EQ(Win(*line).cursor(), ui::CursorKind::SizeAll);
  desktop.moveTo({300, 310});
  EXPECT_EQ(Win(*line).cursor(), ui::CursorKind::HSplit);
}

struct BandCase {
  int clientY;
  bool drags;
};

class KnobBand : public LineInteraction, public ::testing::WithParamInterface<BandCase> {};

// The line's left is 300, so screen x 300 is its first column and clientY is also the screen y.
// Both the cursor kind and the press agree on the band, and the release ends the knob drag and
// leaves nothing captured.
TEST_P(KnobBand, StartsAKnobDragOnlyStrictlyInsideTheBand) {
  auto line = Make(FreeKnob(0, 300), {300, 0});
  desktop.moveTo({300, GetParam().clientY});
  EXPECT_EQ(Win(*line).cursor(),
            GetParam().drags ? ui::CursorKind::SizeAll : ui::CursorKind::HSplit);
  desktop.press(ui::MouseButton::Left);
  EXPECT_EQ(line->KnobDragging(), GetParam().drags);
  desktop.release(ui::MouseButton::Left);
  EXPECT_FALSE(line->KnobDragging());
  EXPECT_EQ(desktop.capture(), nullptr);
}

// 290 and 310 lie exactly 10 from the knob at 300 and start no knob drag; 291 to 309 do.
INSTANTIATE_TEST_SUITE_P(Bounds, KnobBand,
                         ::testing::Values(BandCase{290, false}, BandCase{291, true},
                                           BandCase{300, true}, BandCase{309, true},
                                           BandCase{310, false}));

// The knob position follows the cursor's y. It is held at 10, the knob size, at the top, and at
// 730, the work area's 740 minus 10, at the bottom: -40 gives 10 and 900 gives 730. The release
// keeps the last value.
TEST_F(LineInteraction, KnobDragFollowsTheCursorAndStopsAtBothEnds) {
  auto line = Make(FreeKnob(0, 300), {300, 0});
  desktop.setCursor({300, 300});
  desktop.press(ui::MouseButton::Left);
  desktop.moveTo({300, 420});
  EXPECT_EQ(line->Settings().HKnobPos, 420);
  desktop.moveTo({300, -40});
  EXPECT_EQ(line->Settings().HKnobPos, 10);
  desktop.moveTo({300, 900});
  EXPECT_EQ(line->Settings().HKnobPos, 730);
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(line->Settings().HKnobPos, 730);
}

// With the work area starting at y 30, the knob at 300 sits under screen y 330. The move to screen
// y 400 gives 370, which is 400 minus 30, so the knob keeps its offset under the cursor.
TEST_F(LineInteraction, KnobDragUnderATopTaskBarKeepsTheKnobOnTheCursor) {
  desktop.setWorkArea({0, 30, 1024, 768});
  auto line = Make(FreeKnob(0, 300), {300, 0});
  desktop.setCursor({300, 330});
  desktop.press(ui::MouseButton::Left);
  desktop.moveTo({300, 400});
  EXPECT_EQ(line->Settings().HKnobPos, 370);  // centred on screen y 400
  desktop.release(ui::MouseButton::Left);
}

// ShowKnob false hides the knob, but a press at 295 still starts a knob drag, and the move to 350
// sets HKnobPos to 350.
TEST_F(LineInteraction, HiddenFreeKnobStillHasItsBand) {
  LineSettings s = FreeKnob(0, 300);
  s.ShowKnob = false;
  auto line = Make(s, {300, 0});
  desktop.setCursor({300, 295});
  desktop.press(ui::MouseButton::Left);
  EXPECT_TRUE(line->KnobDragging());
  desktop.moveTo({300, 350});
  EXPECT_EQ(line->Settings().HKnobPos, 350);
  desktop.release(ui::MouseButton::Left);
}

// The double click turns the line so that it passes through the cursor. The horizontal line at y
// 200 becomes vertical at x 640, taking the work area's full 740 height in a window 11 wide. The
// next double click makes it horizontal at y 333, 1024 wide.
TEST_F(LineInteraction, DoubleClickFlipsTheDirectionThroughTheCursor) {
  LineSettings s;
  s.Aspect = 1;
  auto line = Make(s, {0, 200});
  desktop.setCursor({640, 200});
  desktop.doubleClick();
  EXPECT_EQ(line->Settings().Aspect, 0);
  EXPECT_FALSE(line->HorizontalChecked());
  EXPECT_EQ(line->Bounds(), (ui::Rect{640, 0, 651, 740}));
  EXPECT_EQ(line->Hint(), "X = 640");
  desktop.setCursor({640, 333});
  desktop.doubleClick();
  EXPECT_EQ(line->Settings().Aspect, 1);
  EXPECT_TRUE(line->HorizontalChecked());
  EXPECT_EQ(line->Bounds(), (ui::Rect{0, 333, 1024, 344}));
  EXPECT_EQ(line->Hint(), "Y = 333");
}

// The vertical placement is Start, so turning horizontal puts the knob at 10. Turning back
// restores the Free horizontal placement at 300.
TEST_F(LineInteraction, TurningAndTurningBackKeepsEachKnobPlacement) {
  LineSettings s = FreeKnob(0, 300);
  s.VKnobPosType = knob_pos::Start;
  auto line = Make(s, {100, 0});
  desktop.setCursor({100, 50});
  desktop.doubleClick();
  EXPECT_EQ(line->Settings().VKnobPos, 10);
  desktop.setCursor({100, 50});
  desktop.doubleClick();
  EXPECT_EQ(line->Settings().HKnobPosType, knob_pos::Free);
  EXPECT_EQ(line->Settings().HKnobPos, 300);
}

struct KeyCase {
  const char* name;
  std::int32_t aspect;
  ui::Point at;
  int key;
  bool shift;
  std::int32_t expected;  // left (vertical) or top (horizontal)
};

// Names each instantiated case after its name field, so a failure reads as, for example,
// ArrowKeys/NudgeAndStopAtTheScreenEdges/RightShift.
std::string KeyCaseName(const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; }

class ArrowKeys : public LineInteraction, public ::testing::WithParamInterface<KeyCase> {};

// Click gives the line the keyboard focus first, and the assertion checks that the key went to the
// line's window.
TEST_P(ArrowKeys, NudgeAndStopAtTheScreenEdges) {
  const KeyCase& c = GetParam();
  LineSettings s;
  s.Aspect = c.aspect;
  auto line = Make(s, c.at);
  Click(*line);
  desktop.setShift(c.shift);
  EXPECT_EQ(desktop.keyDown(c.key), &Win(*line));
  const std::int32_t got = c.aspect == 0 ? line->Bounds().left : line->Bounds().top;
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(line->Hint(), (c.aspect == 0 ? "X = " : "Y = ") + std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ArrowKeys,
    ::testing::Values(KeyCase{"Left", 0, {300, 0}, ui::keys::Left, false, 299},
                      KeyCase{"RightShift", 0, {300, 0}, ui::keys::Right, true, 305},
                      KeyCase{"LeftToZero", 0, {3, 0}, ui::keys::Left, true, 0},
                      KeyCase{"RightOffScreen", 0, {1022, 0}, ui::keys::Right, true, 1024},
                      KeyCase{"UpDoesNotMoveVertical", 0, {300, 0}, ui::keys::Up, false, 300},
                      KeyCase{"Up", 1, {0, 300}, ui::keys::Up, false, 299},
                      KeyCase{"DownShift", 1, {0, 300}, ui::keys::Down, true, 305},
                      KeyCase{"UpToZero", 1, {0, 2}, ui::keys::Up, true, 0},
                      KeyCase{"DownOffScreen", 1, {0, 766}, ui::keys::Down, true, 768}),
    KeyCaseName);

// Down moves the free knob from 12 to 13. Shift with Up would give 8, but it is held at 10, the
// knob size.
TEST_F(LineInteraction, UpAndDownMoveOnlyAFreeKnobWithinItsLimits) {
  auto line = Make(FreeKnob(0, 12), {300, 0});
  Click(*line);
  desktop.keyDown(ui::keys::Down);
  EXPECT_EQ(line->Settings().HKnobPos, 13);
  desktop.setShift(true);
  desktop.keyDown(ui::keys::Up);
  EXPECT_EQ(line->Settings().HKnobPos, 10);  // 8 is held at the knob size
  desktop.setShift(false);

  // Default settings do not place the knob Free. Up leaves it at 730, the same value a free knob's
  // drag is held to at the bottom.
  LineSettings bottom;
  auto fixed = Make(bottom, {400, 0});
  Click(*fixed);
  desktop.keyDown(ui::keys::Up);
  EXPECT_EQ(fixed->Settings().HKnobPos, 730);
}

// With host.locked set, the press goes to no window and the desktop counts it as swallowed. The
// following move and release, the double click and a plain key all leave the line unchanged.
TEST_F(LineInteraction, LockSwallowsEveryInputUnlessShiftIsHeld) {
  LineSettings s = FreeKnob(0, 300);
  auto line = Make(s, {300, 0});
  Click(*line);
  host.locked = true;
  desktop.setCursor({300, 300});
  EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
  EXPECT_EQ(desktop.swallowedPresses(), 1);
  desktop.moveTo({400, 300});
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(line->Bounds().left, 300);
  desktop.setCursor({300, 300});
  EXPECT_EQ(desktop.doubleClick(), nullptr);
  EXPECT_EQ(line->Settings().Aspect, 0);
  desktop.keyDown(ui::keys::Right);
  EXPECT_EQ(line->Bounds().left, 300);

  desktop.setShift(true);
  desktop.keyDown(ui::keys::Right);
  EXPECT_EQ(line->Bounds().left, 305);  // under the lock every step is 5 pixels
}

// Shift is held only for the press. The drag it starts keeps following the mouse to 380 after
// Shift is released, and the next press without Shift is swallowed again.
TEST_F(LineInteraction, DragBegunWithShiftUnderTheLockGoesOnAfterShiftIsReleased) {
  host.locked = true;
  auto line = Make(LineSettings{}, {300, 0});
  desktop.setShift(true);
  desktop.setCursor({300, 300});
  ASSERT_NE(desktop.press(ui::MouseButton::Left), nullptr);
  desktop.setShift(false);
  desktop.moveTo({350, 300});
  desktop.moveTo({380, 310});
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(line->Bounds().left, 380);
  // Once released, the lock holds again.
  desktop.setCursor({380, 300});
  EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// Choose queues the answer before the right press, so the popup opened by that press takes it.
class LineContextMenu : public LineInteraction {
 protected:
  // Right-clicks the line at a client point with the next popup answering `item`.
  void Choose(TfrmLine& line, ui::Point client, const std::string& item) {
    desktop.menus().chooseNext(item);
    const ui::Rect b = line.Bounds();
    desktop.setCursor({b.left + client.x, b.top + client.y});
    desktop.press(ui::MouseButton::Right);
    desktop.release(ui::MouseButton::Right);
  }
};

// escapeNext closes this popup without a choice, so the test reads the recorded popup and nothing
// runs. The popup opens at the cursor, and the two direction items share one radio group whose id
// is non-zero.
TEST_F(LineContextMenu, OpensUnderTheCursorWithEveryItemInOrder) {
  auto line = Make(LineSettings{}, {300, 0});
  desktop.menus().escapeNext();
  desktop.setCursor({300, 123});
  desktop.press(ui::MouseButton::Right);
  const headless::PopupRecord* popup = desktop.menus().lastPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->at, (ui::Point{300, 123}));
  EXPECT_EQ(popup->names(),
            (std::vector<std::string>{"mnuLineOption", "mnuPosition", "mnuWayOfLine", "mnuAddLine",
                                      "mnuMinimize", "N1", "mnuEraseLine", "N2", "mnuExit"}));
  EXPECT_EQ(popup->find("mnuPosition")->caption, "位置...");
  EXPECT_EQ(popup->find("mnuAddLine")->caption, "線の追加");
  EXPECT_EQ(popup->find("mnuEraseLine")->caption, "この線を消す");
  EXPECT_EQ(popup->find("mnuExit")->caption, "終了");
  EXPECT_EQ(popup->find("mnuWayOfLine")->caption, "線の向き");
  EXPECT_TRUE(popup->find("mnuVertical")->checked);
  EXPECT_FALSE(popup->find("mnuHorizontal")->checked);
  EXPECT_EQ(popup->find("mnuVertical")->radioGroup, popup->find("mnuHorizontal")->radioGroup);
  EXPECT_NE(popup->find("mnuVertical")->radioGroup, 0);
  EXPECT_EQ(line->Bounds().left, 300);  // a right press does not move the line
}

// A direction item turns the line only when it changes the direction. Client {0, 200} on the
// vertical line at 300 is screen y 200, where the horizontal line lands. Client {640, 0} on the
// horizontal line at left 0 puts the vertical line at x 640.
TEST_F(LineContextMenu, DirectionItemsTurnTheLineThroughTheCursorOnlyWhenTheyChangeIt) {
  auto line = Make(LineSettings{}, {300, 0});
  Choose(*line, {0, 200}, "mnuVertical");  // already vertical: nothing
  EXPECT_EQ(line->Bounds().left, 300);
  EXPECT_EQ(line->Settings().Aspect, 0);
  Choose(*line, {0, 200}, "mnuHorizontal");
  EXPECT_EQ(line->Settings().Aspect, 1);
  EXPECT_EQ(line->Bounds().top, 200);
  EXPECT_EQ(line->Hint(), "Y = 200");
  EXPECT_TRUE(line->HorizontalChecked());
  Choose(*line, {640, 0}, "mnuVertical");
  EXPECT_EQ(line->Settings().Aspect, 0);
  EXPECT_EQ(line->Bounds().left, 640);
}

// The added line takes its colour from the host's template but its direction from this line: the
// template says 0, the result is 1.
TEST_F(LineContextMenu, AddLineUsesTheTemplateWithThisLinesDirection) {
  host.templ.Color = 0x00AA00;
  host.templ.Aspect = 0;
  LineSettings s;
  s.Aspect = 1;
  s.Color = 0x0000FF;
  auto line = Make(s, {0, 200});
  Choose(*line, {50, 0}, "mnuAddLine");
  ASSERT_EQ(host.added.size(), 1U);
  EXPECT_EQ(host.added[0].settings.Aspect, 1);
  EXPECT_EQ(host.added[0].settings.Color, 0x00AA00U);
  EXPECT_EQ(host.added[0].point, std::nullopt);  // at the cursor
}

// Minimise and exit only reach the host's counters. Erase reports the line's number, 4, to the
// host and records one release.
TEST_F(LineContextMenu, EraseClosesTheLineMinimiseAndExitGoToTheProgram) {
  auto line = Make(LineSettings{}, {300, 0});
  line->SetLineNumber(4);
  Choose(*line, {0, 10}, "mnuMinimize");
  EXPECT_EQ(host.minimized, 1);
  Choose(*line, {0, 10}, "mnuExit");
  EXPECT_EQ(host.exits, 1);
  Choose(*line, {0, 10}, "mnuEraseLine");
  EXPECT_EQ(host.removed, std::vector<std::int32_t>{4});
  EXPECT_EQ(host.released.size(), 1U);
}

TEST_F(LineContextMenu, LineSettingsAreOffered) {
  auto line = Make(LineSettings{}, {300, 0});
  desktop.menus().escapeNext();
  desktop.setCursor({300, 10});
  desktop.press(ui::MouseButton::Right);
  EXPECT_TRUE(desktop.menus().lastPopup()->find("mnuLineOption")->enabled);
}

TEST_F(LineContextMenu, LockedLineOpensNoMenu) {
  host.locked = true;
  auto line = Make(LineSettings{}, {300, 0});
  desktop.setCursor({300, 10});
  EXPECT_EQ(desktop.press(ui::MouseButton::Right), nullptr);
  EXPECT_TRUE(desktop.menus().popups().empty());
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// The press is handled late, after the cursor has already moved on: the drag still counts from
// where the button went down.
class LatePress : public LineInteraction {};

// onMouseDown is called directly with client {0, 100}, the press at screen x 300, while the cursor
// already sits at 340. The move event at client {40, 100} then gives left 300 + 40 = 340, so the
// drag counts from the press.
TEST_F(LatePress, DragCountsFromThePointOfThePress) {
  auto line = Make(LineSettings{}, {300, 0});
  headless::Window& w = Win(*line);
  desktop.setCursor({340, 100});  // where the cursor is when the press gets handled
  w.events().onMouseDown(ui::MouseButton::Left, ui::Modifiers{}, {0, 100});  // pressed at x 300
  ui::Modifiers held;
  held.left = true;
  w.events().onMouseMove(held, {40, 100});
  EXPECT_EQ(line->Bounds().left, 340);
  EXPECT_EQ(line->Hint(), "X = 340");
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// The second press of a double click turns the line through the cursor and, held, drags it from
// that press. The work area's origin is where a task bar at the top or left puts it.
struct HeldDoubleClickCase {
  const char* name;
  ui::Rect workArea;
  std::int32_t aspect;  // before the turn
  ui::Point pressAt;
  ui::Point dragTo;
  std::int32_t expected;  // top (now horizontal) or left (now vertical) after the drag
};

class HeldDoubleClick : public LineInteraction,
                        public ::testing::WithParamInterface<HeldDoubleClickCase> {};

// The line is made at the press point, so the double click lands on it. doubleClickPress leaves
// the second press held, which both turns the line through the cursor and starts a drag from that
// press.
TEST_P(HeldDoubleClick, TurnsThenFollowsTheMouseFromThePress) {
  const HeldDoubleClickCase& c = GetParam();
  desktop.setWorkArea(c.workArea);
  LineSettings s;
  s.Aspect = c.aspect;
  auto line = Make(s, c.pressAt);
  desktop.setCursor(c.pressAt);
  ASSERT_EQ(desktop.doubleClickPress(), &Win(*line));
  ASSERT_NE(line->Settings().Aspect, c.aspect);
  const bool nowVertical = line->Settings().Aspect == 0;
  // atPress is the coordinate across the turned line at the press, where the turn put the line.
  const std::int32_t atPress = nowVertical ? c.pressAt.x : c.pressAt.y;
  // A move that changes nothing across the line leaves it where the turn put it.
  desktop.moveTo(c.pressAt);
  EXPECT_EQ(nowVertical ? line->Bounds().left : line->Bounds().top, atPress);
  desktop.moveTo(c.dragTo);
  desktop.release(ui::MouseButton::Left);
  // The result is in screen coordinates whatever the work area's origin. In VerticalTaskBarTop,
  // with the work area starting at y 30, the drag to y 330 gives a top of 330. In
  // HorizontalTaskBarLeft, with it starting at x 60, the drag to x 450 gives a left of 450.
  EXPECT_EQ(nowVertical ? line->Bounds().left : line->Bounds().top, c.expected);
  EXPECT_EQ(line->Hint(), (nowVertical ? "X = " : "Y = ") + std::to_string(c.expected));
  EXPECT_EQ(desktop.capture(), nullptr);
}

// Names each case after its name field.
std::string HeldDoubleClickName(const ::testing::TestParamInfo<HeldDoubleClickCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, HeldDoubleClick,
    ::testing::Values(
        HeldDoubleClickCase{
            "VerticalFullScreen", {0, 0, 1024, 740}, 0, {300, 300}, {310, 330}, 330},
        HeldDoubleClickCase{
            "VerticalTaskBarTop", {0, 30, 1024, 768}, 0, {300, 300}, {300, 330}, 330},
        HeldDoubleClickCase{
            "VerticalTaskBarLeftAndTop", {60, 30, 1024, 768}, 0, {300, 300}, {290, 270}, 270},
        HeldDoubleClickCase{
            "HorizontalTaskBarLeft", {60, 0, 1024, 768}, 1, {400, 200}, {450, 200}, 450},
        HeldDoubleClickCase{
            "HorizontalTaskBarLeftAndTop", {60, 30, 1024, 768}, 1, {400, 200}, {380, 220}, 380}),
    HeldDoubleClickName);

// Keys go to the line a click gave the keyboard focus; a press alone does not give it.
TEST_F(LineInteraction, KeysGoToTheLineTheLastClickFocused) {
  auto a = Make(LineSettings{}, {300, 0});
  auto b = Make(LineSettings{}, {500, 0});
  // No line has focus yet, so the key reaches no window.
  EXPECT_EQ(desktop.keyDown(ui::keys::Right), nullptr);  // nothing clicked yet

  desktop.setCursor({300, 200});
  // Focus is given on release, not on press. Three Right keys then move only line a, from 300 to
  // 303.
  ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(*a));
  EXPECT_EQ(desktop.focus(), nullptr);  // the press alone
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(desktop.focus(), &Win(*a));
  for (int i = 0; i < 3; ++i) desktop.keyDown(ui::keys::Right);
  EXPECT_EQ(a->Bounds().left, 303);
  EXPECT_EQ(b->Bounds().left, 500);

  // Clicking b moves the focus, so Left moves b to 499 and leaves a at 303.
  Click(*b);
  desktop.keyDown(ui::keys::Left);
  EXPECT_EQ(a->Bounds().left, 303);
  EXPECT_EQ(b->Bounds().left, 499);
}

// An arrow key pressed while the button holds the line moves it for good: the next step of the
// mouse goes on from there, with snapping on or off.
class KeyDuringDrag : public LineInteraction, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyDuringDrag, IsKeptByTheNextMouseStep) {
  host.snapLines = GetParam();
  auto line = Make(LineSettings{}, {300, 0});
  Click(*line);
  desktop.setCursor({300, 200});
  desktop.press(ui::MouseButton::Left);
  desktop.moveTo({310, 200});
  ASSERT_EQ(line->Bounds().left, 310);
  for (int i = 0; i < 3; ++i) desktop.keyDown(ui::keys::Right);
  EXPECT_EQ(line->Bounds().left, 313);
  desktop.moveTo({320, 200});
  EXPECT_EQ(line->Bounds().left, 323);
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(line->Bounds().left, 323);
}

// Names the two cases after the snapping flag.
INSTANTIATE_TEST_SUITE_P(Snapping, KeyDuringDrag, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "SnapOn" : "SnapOff";
                         });

// A line under a modal message box takes no input, while timers still fire.
TEST_F(LineInteraction, AModalBoxLeavesTheLinesWithoutInputButTimersRun) {
  auto line = Make(LineSettings{}, {300, 0});
  Click(*line);
  int ticks = 0;
  // A timer repeating every 100 ms; advancing 250 ms inside the box fires it at 100 and 200, so
  // ticks ends at 2.
  const auto timer = desktop.startTimer(100, true, [&] { ++ticks; });
  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  // The queued Yes answers the box, and duringNext runs while it is showing: the press, release
  // and key all reach no window, and the line stays at 300.
  desktop.messageBoxes().duringNext([&] {
    desktop.setCursor({300, 200});
    EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
    desktop.moveTo({340, 200});
    EXPECT_EQ(desktop.release(ui::MouseButton::Left), nullptr);
    EXPECT_EQ(desktop.keyDown(ui::keys::Right), nullptr);
    desktop.advance(250);
  });
  desktop.showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "?"));
  EXPECT_EQ(line->Bounds().left, 300);
  EXPECT_EQ(ticks, 2);
  // The box is gone: the line takes input again.
  desktop.keyDown(ui::keys::Right);
  EXPECT_EQ(line->Bounds().left, 301);
}

}  // namespace
}  // namespace quillo
