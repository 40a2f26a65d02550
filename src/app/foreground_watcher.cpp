#include "app/foreground_watcher.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quillo {

namespace {

bool IsShellWindow(const ui::TopLevelWindows& windows, ui::WindowHandle window) {
  const std::string name = windows.className(window);
  return std::find(kShellWindowClasses.begin(), kShellWindowClasses.end(), name) !=
         kShellWindowClasses.end();
}

bool IsOwnWindow(const ui::TopLevelWindows& windows, ui::WindowHandle window) {
  const auto owner = windows.owner(window);
  return owner && owner->process == windows.currentProcess();
}

}  // namespace

std::optional<ui::WindowHandle> ActivationTarget(const ui::TopLevelWindows& windows,
                                                 ui::WindowHandle foreground) {
  if (foreground == 0 || !windows.isLiveTopLevel(foreground)) return std::nullopt;
  ui::WindowHandle root = windows.rootOwner(foreground);
  if (root == 0) root = foreground;
  if (!windows.isLiveTopLevel(root)) return std::nullopt;
  for (const ui::WindowHandle window : {foreground, root}) {
    if (IsOwnWindow(windows, window) || IsShellWindow(windows, window)) return std::nullopt;
  }
  return root;
}

ForegroundWatcher::ForegroundWatcher(ui::Toolkit& toolkit,
                                     std::function<void(ui::WindowHandle)> deliver,
                                     std::function<ui::WindowHandle()> current)
    : toolkit_(toolkit), deliver_(std::move(deliver)), current_(std::move(current)) {
  watch_ = toolkit_.topLevelWindows().watchForeground([this] { changed(); });
  if (!watch_) {
    // Nothing will tell of the changes (Wine's event hook never calls back; the system may
    // refuse the hook): the watcher looks for itself, and only a change counts.
    looked_ = toolkit_.topLevelWindows().foreground();
    poll_ = toolkit_.startTimer(kPollMs, true, [this] { look(); });
  }
}

ForegroundWatcher::~ForegroundWatcher() {
  watch_.reset();
  poll_.reset();
  settle_.reset();
  retry_.reset();
}

bool ForegroundWatcher::isCurrent(ui::WindowHandle target) const {
  if (current_) return current_() == target;
  return last_ == target;
}

void ForegroundWatcher::look() {
  const ui::WindowHandle now = toolkit_.topLevelWindows().foreground();
  if (now == looked_) return;
  looked_ = now;
  changed();
}

void ForegroundWatcher::changed() {
  seen_ = toolkit_.topLevelWindows().foreground();
  // Each change starts the wait afresh; the old timer stops as it goes.
  settle_ = toolkit_.startTimer(kSettleMs, false, [this] { settled(); });
}

void ForegroundWatcher::settled() {
  // The window that is foreground now, not the one the first change named: the last word counts.
  const ui::TopLevelWindows& windows = toolkit_.topLevelWindows();
  const ui::WindowHandle foreground = windows.foreground();
  if (foreground != seen_) {
    // Still moving, through a window the platform did not report: a platform that looks now and
    // then misses a short visit (a click passes the foreground from window to window). Taken
    // from here, that window would be the last word, and the window reported before it, where
    // the foreground comes back, would never be reported again.
    changed();
    return;
  }
  const auto target = ActivationTarget(windows, foreground);
  if (!target || isCurrent(*target)) return;
  last_ = target;
  deliver_(*target);
  // The switch runs once the handed-on message arrives; if it fails, it is tried again.
  if (current_) retry_ = toolkit_.startTimer(kRetryMs, false, [this] { retry(); });
}

void ForegroundWatcher::retry() {
  const ui::TopLevelWindows& windows = toolkit_.topLevelWindows();
  if (!last_ || isCurrent(*last_) || !windows.isLiveTopLevel(*last_)) return;  // done, or gone
  const auto target = ActivationTarget(windows, windows.foreground());
  // Another application window in front is a change of its own, handed on by the wait above.
  if (target && target != last_) return;
  // The window the user was in last, also while the user is in the program's own windows (the
  // box that told the failure) or the tray.
  deliver_(*last_);
  retry_ = toolkit_.startTimer(kRetryMs, false, [this] { retry(); });
}

}  // namespace quillo
