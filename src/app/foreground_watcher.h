#pragma once
// The watcher of the per-window mode: it learns from the platform that the foreground window may
// have changed, waits until the change has settled, works out which application window the user
// now works in and hands it on. The shell's windows and this program's own windows (lines,
// menus, message boxes, dialogs) say nothing about that, so the set on the screen stays while
// the user works with the tray icon or the lines themselves.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/toolkit.h"
#include "ui/top_level_windows.h"

namespace quillo {

// The shell's own windows (ui::kShellWindowClasses) say nothing of where the user works.
using ui::kShellWindowClasses;

// The application window whose lines belong on the screen while `foreground` is the foreground
// window: its root owner, so that a dialog of another program counts as that program's window.
// Nothing when the foreground says nothing about it: no foreground window, a window that is
// already gone, a window of the shell, or a window of this program.
[[nodiscard]] std::optional<ui::WindowHandle> ActivationTarget(const ui::TopLevelWindows& windows,
                                                               ui::WindowHandle foreground);

class ForegroundWatcher {
 public:
  // Changes that come closer together than this are one change: only the window that stays
  // foreground is handed on, not each window the system passes through on the way (task
  // switching, a window closing and its owner taking over).
  static constexpr unsigned kSettleMs = 100;
  // How often the foreground window is looked at where the platform cannot tell of its changes.
  static constexpr unsigned kPollMs = 250;

  // How soon a target that was handed on but did not become the current one (its switch failed:
  // a folder that cannot be written, a file another program holds) is handed on again while it
  // stays in front.
  static constexpr unsigned kRetryMs = 2000;

  // Watches from now until it is destroyed; `deliver` gets each new target, on the
  // user-interface thread. `current` tells which window's set is on the screen: a target that is
  // already current is not handed on again (the user has only been to the tray or the program's
  // own windows), and one that did not become current is handed on again every kRetryMs while it
  // stays the target. Without `current`, the target handed on last counts as current.
  // Where the platform cannot tell of the foreground window's changes, the watcher looks at it
  // every kPollMs; a watcher that can do neither throws.
  ForegroundWatcher(ui::Toolkit& toolkit, std::function<void(ui::WindowHandle)> deliver,
                    std::function<ui::WindowHandle()> current = {});
  ForegroundWatcher(const ForegroundWatcher&) = delete;
  ForegroundWatcher& operator=(const ForegroundWatcher&) = delete;
  ~ForegroundWatcher();

 private:
  void changed();
  void settled();
  void look();
  void retry();
  [[nodiscard]] bool isCurrent(ui::WindowHandle target) const;

  ui::Toolkit& toolkit_;
  std::function<void(ui::WindowHandle)> deliver_;
  std::function<ui::WindowHandle()> current_;
  std::unique_ptr<ui::Timer> settle_;
  std::unique_ptr<ui::Timer> retry_;      // runs while a target handed on has not become current
  std::optional<ui::WindowHandle> last_;  // the target handed on last
  ui::WindowHandle seen_ = 0;             // the foreground when the wait began
  ui::WindowHandle looked_ = 0;           // the foreground when it was last looked at
  std::unique_ptr<ui::Timer> poll_;       // looking, where the platform tells nothing
  std::unique_ptr<ui::ForegroundWatch> watch_;  // last: it stops first
};

}  // namespace quillo
