#pragma once
// Top-level windows of every program on the desktop, as far as the per-window line sets need
// them: their class names, which program and thread own them, their root owners, and which one
// is the foreground window. Windows are named by handle, the 32 bits the window system gives
// them (a handle's upper half carries nothing), so that a handle fits into a message and a file
// name alike.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"

namespace ui {

using WindowHandle = std::uint32_t;

// The process and thread that created a window. A handle value that comes back for another
// window after the first one was destroyed names another owner almost always: together with the
// handle's own reuse counter, the owner tells the two windows apart.
struct WindowOwner {
  std::uint32_t process = 0;
  std::uint32_t thread = 0;
  friend bool operator==(const WindowOwner&, const WindowOwner&) = default;
};

// Another program's top-level window as it shows on the screen.
struct VisibleWindow {
  WindowHandle handle = 0;
  Rect bounds;        // its outer edges as the window system keeps them, in virtual-screen pixels
  std::string title;  // UTF-8
  // The edges the user sees, where the platform keeps an invisible resize border beyond them
  // (Windows 10 and 11: the desktop window manager's extended frame bounds); none where it does
  // not tell.
  std::optional<Rect> frame;
  bool maximized = false;
  // Drawn for nobody: a suspended app, a window on another virtual desktop.
  bool cloaked = false;
  std::string className;
};

// The classes of the shell's own top-level windows: the task bar (primary and secondary
// screens), the notification area's overflow, the desktop behind every window (Explorer's two and
// the system's own class), and the window in which Wine shows the tray icons when no tray is
// docked.
inline constexpr std::array<std::string_view, 7> kShellWindowClasses{
    "Shell_TrayWnd", "Shell_SecondaryTrayWnd",   "NotifyIconOverflowWindow", "Progman", "WorkerW",
    "#32769",        "__winex11_standalone_tray"};

// Reports the foreground window's changes while it lives; destroying it stops them.
class ForegroundWatch {
 public:
  ForegroundWatch() = default;
  ForegroundWatch(const ForegroundWatch&) = delete;
  ForegroundWatch& operator=(const ForegroundWatch&) = delete;
  virtual ~ForegroundWatch() = default;
};

class TopLevelWindows {
 public:
  TopLevelWindows() = default;
  TopLevelWindows(const TopLevelWindows&) = delete;
  TopLevelWindows& operator=(const TopLevelWindows&) = delete;
  virtual ~TopLevelWindows() = default;

  // The window's class name, read into a 513-byte buffer and ending at its first zero byte;
  // empty when the query fails (no such window).
  [[nodiscard]] virtual std::string className(WindowHandle window) const = 0;
  // Who owns the window, while it is a live top-level window; nothing for a destroyed window, a
  // child window or a value that never named a window.
  [[nodiscard]] virtual std::optional<WindowOwner> owner(WindowHandle window) const = 0;
  [[nodiscard]] bool isLiveTopLevel(WindowHandle window) const { return owner(window).has_value(); }
  // The end of the window's chain of owners (the window itself when nothing owns it); 0 when
  // the window does not exist.
  [[nodiscard]] virtual WindowHandle rootOwner(WindowHandle window) const = 0;
  // This program's process, as WindowOwner::process names it.
  [[nodiscard]] virtual std::uint32_t currentProcess() const = 0;
  // Every visible, not minimised top-level window of the other programs, top of the z-order first.
  [[nodiscard]] virtual std::vector<VisibleWindow> visibleWindows() const = 0;
  // The window the user works in now; 0 when there is none.
  [[nodiscard]] virtual WindowHandle foreground() const = 0;
  // Calls onChange on the user-interface thread after the foreground window may have changed
  // (perhaps also when it has not); the platform chooses how it learns of the change. Null when
  // the platform cannot learn of it: the caller then has to look at foreground() itself.
  [[nodiscard]] virtual std::unique_ptr<ForegroundWatch> watchForeground(
      std::function<void()> onChange) = 0;
};

}  // namespace ui
