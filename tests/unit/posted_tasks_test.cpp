// Tasks posted to the user-interface thread while another program keeps the message queue full:
// every task still runs, once, in the order it was posted, and a refused message holds no later
// task back; a closed line is released all the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "platform/headless/headless_desktop.h"
#include "ui/posted_tasks.h"

namespace quillo {
namespace {

struct RefusalCase {
  const char* name;
  std::vector<bool> refused;  // per post, in order: whether the platform refuses its message
};

class RefusedPosts : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedPosts, EveryTaskRunsOnceInOrder) {
  headless::Desktop desktop;
  std::vector<int> ran;
  const std::vector<bool>& refused = GetParam().refused;
  for (std::size_t i = 0; i < refused.size(); ++i) {
    desktop.refusePosts(refused[i] ? 1 : 0);
    EXPECT_NO_THROW(desktop.post([&ran, i] { ran.push_back(static_cast<int>(i)); }));
  }
  desktop.refusePosts(0);
  desktop.runPending();
  std::vector<int> all;
  for (std::size_t i = 0; i < refused.size(); ++i) all.push_back(static_cast<int>(i));
  EXPECT_EQ(ran, all);
  // Later tasks keep their own place: nothing is left over to run one message late.
  desktop.post([&ran] { ran.push_back(100); });
  desktop.runPending();
  all.push_back(100);
  EXPECT_EQ(ran, all);
}

INSTANTIATE_TEST_SUITE_P(Queue, RefusedPosts,
                         ::testing::Values(RefusalCase{"NoneRefused", {false, false, false}},
                                           RefusalCase{"TheFirst", {true, false, false}},
                                           RefusalCase{"OneInTheMiddle", {false, true, false}},
                                           RefusalCase{"TheLast", {false, false, true}},
                                           RefusalCase{"Every", {true, true, true}}),
                         [](const ::testing::TestParamInfo<RefusalCase>& param) {
                           return std::string(param.param.name);
                         });

// A queue whose messages the test delivers by number; `refuse` makes the platform refuse them.
class PostedTasksRule : public ::testing::Test {
 protected:
  std::vector<std::uint64_t> messages;
  bool refuse = false;
  int retries = 0;
  ui::PostedTasks tasks{[this](std::uint64_t number) {
                          if (refuse) return false;
                          messages.push_back(number);
                          return true;
                        },
                        [this] { ++retries; }};
};

TEST_F(PostedTasksRule, AMessageRunsTheRefusedTasksBeforeItsOwnAndNoneAfter) {
  std::vector<int> ran;
  tasks.post([&] { ran.push_back(1); });
  refuse = true;
  tasks.post([&] { ran.push_back(2); });
  EXPECT_EQ(retries, 1) << "a refused message asks to be made up for";
  refuse = false;
  tasks.post([&] { ran.push_back(3); });
  tasks.post([&] { ran.push_back(4); });
  ASSERT_EQ(messages.size(), 3U);
  tasks.runUpTo(messages[0]);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  tasks.runUpTo(messages[1]);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "the refused task before the one that came";
  tasks.runWaiting();  // the make-up call finds nothing of the refused ones left
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "the fourth waits for its own message";
  tasks.runUpTo(messages[2]);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(tasks.waiting(), 0U);
}

TEST_F(PostedTasksRule, ATaskThatThrowsLeavesTheOthersOfItsMessageToRun) {
  refuse = true;
  std::vector<int> ran;
  tasks.post([&] {
    ran.push_back(1);
    throw std::runtime_error("failed");
  });
  refuse = false;
  tasks.post([&] { ran.push_back(2); });
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_THROW(tasks.runUpTo(messages[0]), std::runtime_error);
  EXPECT_EQ(retries, 2) << "the rest is made up for";
  tasks.runWaiting();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

class ClosedLineWithAFullQueue : public testing::MainFormTest {
 protected:
  ClosedLineWithAFullQueue() {
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    Start();
  }
};

TEST_F(ClosedLineWithAFullQueue, IsReleasedAndRemovedOnce) {
  main->AddLine(main->Settings().Template, ui::Point{100, 0});
  TfrmLine* second = main->AddLine(main->Settings().Template, ui::Point{200, 0});
  desktop.refusePosts(1);
  EXPECT_NO_THROW(second->Close());
  ASSERT_EQ(main->Lines().size(), 1U);
  // A line added meanwhile takes the free number 2; closing the old line again touches it not.
  TfrmLine* third = main->AddLine(main->Settings().Template, ui::Point{300, 0});
  ASSERT_EQ(third->LineNumber(), 2);
  second->Close();
  EXPECT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->FindLine(2), third);
  desktop.runPending();
  // Released: its window is gone, the other two are there.
  EXPECT_EQ(desktop.windowsOfClass("TfrmLine").size(), 2U);
  EXPECT_EQ(Tip(), "Quillo (現在 2 Line)");
}

}  // namespace
}  // namespace quillo
