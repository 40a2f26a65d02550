// The program's modal windows in the toolkit's shared code: which windows they disable and when
// each comes back, whatever order the modal windows end in.

#include "ui/modal_windows.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ui {
namespace {

class ModalWindowsTest : public ::testing::Test {
 protected:
  // Windows 1 to 3 are enabled, 4 is disabled by the program for its own reasons.
  std::map<WindowHandle, bool> enabled{{1, true}, {2, true}, {3, true}, {4, false}};
  // As the platforms do, a window that has gone is passed over.
  ModalWindows modal{[this](WindowHandle window, bool on) {
    if (const auto it = enabled.find(window); it != enabled.end()) it->second = on;
  }};

  [[nodiscard]] std::vector<ModalWindows::Candidate> Candidates() const {
    std::vector<ModalWindows::Candidate> candidates;
    for (const auto& [window, on] : enabled) candidates.push_back({window, on});
    return candidates;
  }
  [[nodiscard]] std::vector<WindowHandle> Enabled() const {
    std::vector<WindowHandle> windows;
    for (const auto& [window, on] : enabled) {
      if (on) windows.push_back(window);
    }
    return windows;
  }
};

TEST_F(ModalWindowsTest, TheFirstToEndGivesBackNothingTheOtherStillHolds) {
  ModalWindows::Level dialog = modal.open(Candidates());
  enabled[5] = true;  // the dialog itself
  ModalWindows::Level info = modal.open(Candidates());
  EXPECT_TRUE(Enabled().empty());
  dialog.end();  // the dialog ends first, under the other one
  enabled.erase(5);
  EXPECT_TRUE(Enabled().empty());
  info.end();
  EXPECT_EQ(Enabled(), (std::vector<WindowHandle>{1, 2, 3}));  // 4 stays as the program left it
  EXPECT_FALSE(modal.anyOpen());
}

TEST_F(ModalWindowsTest, InOrderTheInnerEndGivesBackTheOuterWindowOnly) {
  ModalWindows::Level outer = modal.open(Candidates());
  enabled[5] = true;
  {
    const ModalWindows::Level inner = modal.open(Candidates());
    EXPECT_TRUE(Enabled().empty());
  }
  EXPECT_EQ(Enabled(), (std::vector<WindowHandle>{5}));
  outer.end();
  outer.end();  // a second end changes nothing
  EXPECT_EQ(Enabled(), (std::vector<WindowHandle>{1, 2, 3, 5}));
}

TEST_F(ModalWindowsTest, AWindowHiddenWhenTheSecondOpensStaysHeldByIt) {
  ModalWindows::Level first = modal.open(Candidates());
  // Window 3 is hidden (not offered) when the second opens.
  std::vector<ModalWindows::Candidate> shown = Candidates();
  std::erase_if(shown, [](const ModalWindows::Candidate& c) { return c.window == 3; });
  ModalWindows::Level second = modal.open(shown);
  first.end();
  EXPECT_FALSE(enabled[3]);
  second.end();
  EXPECT_TRUE(enabled[3]);
}

TEST_F(ModalWindowsTest, AWindowCreatedMeanwhileComesBackWithTheLastModalWindow) {
  ModalWindows::Level first = modal.open(Candidates());
  ModalWindows::Level second = modal.open(Candidates());
  enabled[6] = true;
  modal.created(6);
  EXPECT_FALSE(enabled[6]);
  first.end();
  EXPECT_FALSE(enabled[6]);
  second.end();
  EXPECT_TRUE(enabled[6]);
  enabled[7] = true;
  modal.created(7);  // none open: left as it is
  EXPECT_TRUE(enabled[7]);
}

TEST_F(ModalWindowsTest, ADestroyedWindowIsNotEnabledAgain) {
  ModalWindows::Level level = modal.open(Candidates());
  modal.destroyed(2);
  enabled.erase(2);
  level.end();
  EXPECT_FALSE(enabled.contains(2));
  EXPECT_EQ(Enabled(), (std::vector<WindowHandle>{1, 3}));
}

}  // namespace
}  // namespace ui
