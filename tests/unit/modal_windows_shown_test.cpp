// Where the program's modal windows show, in the toolkit's shared code: each level tells of the
// windows it puts on the screen (a dialog, or the boxes the system opens over its file dialog),
// and they count as on the screen until they have left it, after their level ended, and under a
// window manager a moment longer, while its frame may still show.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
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

// Under a window manager, with the timers of a test: each started one runs when the test says.
class LingeringModalWindows : public ::testing::Test {
 protected:
  struct Started {
    unsigned ms = 0;
    std::function<void()> task;
    std::weak_ptr<void> alive;
  };

  LingeringModalWindows() {
    modal.setOnShownChanged([this] { ++changes; });
    modal.setStacking(Stacking::LinesAboveManaged, [this](unsigned ms, std::function<void()> task) {
      if (refuse) throw std::runtime_error("SetTimer failed");
      auto handle = std::make_shared<int>(0);
      started.push_back({ms, std::move(task), handle});
      return std::shared_ptr<void>(handle);
    });
  }
  // Runs the timers started and still running.
  void Fire() {
    const std::vector<Started> due = std::exchange(started, {});
    for (const Started& timer : due) {
      if (!timer.alive.expired()) timer.task();
    }
  }

  ModalWindows modal{[](WindowHandle, bool) {}};
  std::vector<Started> started;
  bool refuse = false;
  int changes = 0;
};

TEST_F(LingeringModalWindows, AWindowThatLeftStaysAMomentForItsFrame) {
  ModalWindows::Level level = modal.open({});
  level.shownAt(7, kDialog, 96);
  level.end();
  level.hidden(7);
  // Still there, for as long as the table says.
  EXPECT_EQ(Handles(modal), (std::vector<WindowHandle>{7}));
  ASSERT_EQ(started.size(), 1U);
  EXPECT_EQ(started[0].ms, CutLingerMs(Stacking::LinesAboveManaged, WindowLayer::Dialog));
  EXPECT_EQ(changes, 1);
  // The level going meanwhile starts nothing more.
  { const ModalWindows::Level gone = std::move(level); }
  EXPECT_EQ(started.size(), 1U);
  Fire();
  EXPECT_TRUE(modal.shown().empty());
  EXPECT_EQ(changes, 2);
}

TEST_F(LingeringModalWindows, AWindowShownAgainMeanwhileStays) {
  ModalWindows::Level level = modal.open({});
  level.shownAt(7, kDialog, 96);
  level.hidden(7);
  level.shownAt(7, kBox, 96);  // shown again, elsewhere
  Fire();                      // the timer of its first leaving has gone
  EXPECT_EQ(Handles(modal), (std::vector<WindowHandle>{7}));
  EXPECT_EQ(modal.shown()[0].bounds, kBox);
}

TEST_F(LingeringModalWindows, WithoutATimerTheWindowLeavesAtOnce) {
  refuse = true;
  ModalWindows::Level level = modal.open({});
  level.shownAt(7, kDialog, 96);
  level.hidden(7);
  EXPECT_TRUE(modal.shown().empty());
  EXPECT_EQ(changes, 2);
}

TEST_F(LingeringModalWindows, TheModalWindowsGoingStopTheirTimers) {
  {
    ModalWindows other{[](WindowHandle, bool) {}};
    other.setStacking(Stacking::LinesAboveManaged, [this](unsigned ms, std::function<void()> task) {
      auto handle = std::make_shared<int>(0);
      started.push_back({ms, std::move(task), handle});
      return std::shared_ptr<void>(handle);
    });
    ModalWindows::Level level = other.open({});
    level.shownAt(7, kDialog, 96);
    level.hidden(7);
    ASSERT_EQ(started.size(), 1U);
    // The level ends before the modal windows go, as the platforms keep them.
  }
  EXPECT_TRUE(started[0].alive.expired());
}

TEST(ModalWindowsStacking, WhereTheWindowSystemKeepsTheOrderTheyLeaveAtOnce) {
  ModalWindows modal{[](WindowHandle, bool) {}};
  int timers = 0;
  modal.setStacking(Stacking::ByLayer, [&timers](unsigned, const std::function<void()>&) {
    ++timers;
    return std::shared_ptr<void>(std::make_shared<int>(0));
  });
  EXPECT_FALSE(modal.placesMatter());
  ModalWindows::Level level = modal.open({});
  level.shownAt(7, kDialog, 96);
  level.hidden(7);
  EXPECT_TRUE(modal.shown().empty());
  EXPECT_EQ(timers, 0);
  modal.setStacking(Stacking::LinesAboveManaged, {});
  EXPECT_TRUE(modal.placesMatter());
}

}  // namespace
}  // namespace ui
