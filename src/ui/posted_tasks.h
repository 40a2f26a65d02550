#pragma once
// Tasks posted to the user-interface thread, each announced by one message in the platform's
// queue, so that it runs after the events already queued. Queueing a task and announcing it can
// never get out of step: a message runs every task posted up to its own, so a message the
// platform refuses (another program can fill the program's queue) only delays its task to the
// next message, and no later task falls one message behind. While a refused task has no message
// to come, the platform is asked to make up for it once its queue has room again.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace ui {

class PostedTasks {
 public:
  // `announce` posts the message that will call runUpTo with the number it is given and says
  // whether the platform took it; `makeUp` asks for a call of runWaiting on the user-interface
  // thread later (a timer), and may be asked again before that call comes.
  PostedTasks(std::function<bool(std::uint64_t)> announce, std::function<void()> makeUp)
      : announce_(std::move(announce)), makeUp_(std::move(makeUp)) {}
  PostedTasks(const PostedTasks&) = delete;
  PostedTasks& operator=(const PostedTasks&) = delete;
  ~PostedTasks() = default;

  // Any thread. Never fails for a full queue.
  void post(std::function<void()> task);
  // The user-interface thread, when the message announcing `number` arrives: runs, in order,
  // every task numbered up to it that has not run yet.
  void runUpTo(std::uint64_t number);
  // The user-interface thread, when the make-up call comes: runs every task whose message was
  // refused and the tasks before it; later tasks wait for their own messages.
  void runWaiting();
  // Tasks posted and not run yet.
  [[nodiscard]] std::size_t waiting() const;

 private:
  struct Entry {
    std::uint64_t number;
    std::function<void()> task;
  };

  std::function<bool(std::uint64_t)> announce_;
  std::function<void()> makeUp_;
  mutable std::mutex mutex_;
  std::deque<Entry> tasks_;
  std::uint64_t next_ = 1;
  std::uint64_t lastRefused_ = 0;  // the highest number whose message was refused
};

}  // namespace ui
