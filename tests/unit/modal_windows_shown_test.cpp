// Where the program's modal windows show, in the toolkit's shared code: each level tells of the
// windows it puts on the screen (a dialog, or the boxes the system opens over its file dialog),
// and they count as on the screen until they have left it, even after their level ended.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/modal_windows.h"
#include "ui_printers.h"

namespace ui {
namespace {

constexpr Rect kDialog{300, 300, 600, 500};
constexpr Rect kBox{350, 350, 550, 450};

std::vector<WindowHandle> Handles(const ModalWindows& modal) {
  std::vector<WindowHandle> handles;
  for (const ShownWindow& window : modal.shown()) handles.push_back(window.window);
  return handles;
}

TEST(ModalWindowsShown, TheyTellWhereTheyShowUntilTheyLeaveTheScreen) {
  ModalWindows modal{[](WindowHandle, bool) {}};
  int changes = 0;
  modal.setOnShownChanged([&changes] { ++changes; });
  ModalWindows::Level first = modal.open({});
  EXPECT_TRUE(modal.shown().empty());  // open, not on the screen yet
  first.shownAt(7, kDialog, 96);
  first.shownAt(7, kDialog, 96);  // the same place again is no change
  EXPECT_EQ(changes, 1);
  ModalWindows::Level second = modal.open({});
  second.shownAt(8, {0, 0, 10, 10}, 144);
  first.shownAt(7, {10, 10, 310, 210}, 96);  // moved by the user
  EXPECT_EQ(changes, 3);
  // A box the system opens over the first: after the first's window, before the later level's.
  first.shownAt(9, kBox, 96);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(Handles(modal), (std::vector<WindowHandle>{7, 9, 8}));
  const std::vector<ShownWindow> shown = modal.shown();
  EXPECT_EQ(shown[0].bounds, (Rect{10, 10, 310, 210}));
  EXPECT_EQ(shown[0].layer, WindowLayer::Dialog);
  EXPECT_EQ(shown[2].dpi, 144);

  first.hidden(9);  // the box closed, the dialog stays
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(Handles(modal), (std::vector<WindowHandle>{7, 8}));
  // Ended under the other one: the program's windows come back, the dialog still shows until
  // the window system hides it.
  first.end();
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(Handles(modal), (std::vector<WindowHandle>{7, 8}));
  first.shownAt(7, kDialog, 96);  // ended: no new place
  EXPECT_EQ(modal.shown()[0].bounds, (Rect{10, 10, 310, 210}));
  first.hidden(7);
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(Handles(modal), (std::vector<WindowHandle>{8}));
  first.hidden(7);  // hidden twice is no change
  EXPECT_EQ(changes, 6);
  // A level that goes takes what it still shows with it.
  { const ModalWindows::Level gone = std::move(second); }
  EXPECT_TRUE(modal.shown().empty());
  EXPECT_EQ(changes, 7);
}

TEST(ModalWindowsStacking, PlacesMatterOnlyWhereTheLinesAreCutAroundDialogs) {
  ModalWindows modal{[](WindowHandle, bool) {}};
  EXPECT_FALSE(modal.placesMatter());
  modal.setStacking(Stacking::LinesAboveManaged);
  EXPECT_TRUE(modal.placesMatter());
  // Under either stacking a window that left the screen leaves shown() at once.
  ModalWindows::Level level = modal.open({});
  level.shownAt(7, kDialog, 96);
  level.hidden(7);
  EXPECT_TRUE(modal.shown().empty());
}

}  // namespace
}  // namespace ui
