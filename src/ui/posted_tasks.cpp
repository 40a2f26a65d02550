#include "ui/posted_tasks.h"

#include <algorithm>
#include <utility>

namespace ui {

void PostedTasks::post(std::function<void()> task) {
  bool refused = false;
  {
    // Numbered and announced under one lock, so that messages come in the order of the numbers.
    const std::lock_guard lock(mutex_);
    const std::uint64_t number = next_++;
    tasks_.push_back({number, std::move(task)});
    if (!announce_(number)) {
      lastRefused_ = number;
      refused = true;
    }
  }
  if (refused) makeUp_();
}

void PostedTasks::runUpTo(std::uint64_t number) {
  for (;;) {
    std::function<void()> task;
    {
      const std::lock_guard lock(mutex_);
      if (tasks_.empty() || tasks_.front().number > number) return;
      task = std::move(tasks_.front().task);
      tasks_.pop_front();
    }
    try {
      task();
    } catch (...) {
      // The error goes on to the top-level handler; the rest of this message's tasks are made up
      // for, since the message that would run them has arrived.
      bool rest = false;
      {
        const std::lock_guard lock(mutex_);
        if (!tasks_.empty() && tasks_.front().number <= number) {
          lastRefused_ = std::max(lastRefused_, number);
          rest = true;
        }
      }
      if (rest) makeUp_();
      throw;
    }
  }
}

void PostedTasks::runWaiting() {
  std::uint64_t upTo = 0;
  {
    const std::lock_guard lock(mutex_);
    upTo = lastRefused_;
  }
  runUpTo(upTo);
}

std::size_t PostedTasks::waiting() const {
  const std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace ui
