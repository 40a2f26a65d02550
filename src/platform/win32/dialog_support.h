#pragma once
// What the program's own dialogs share: the DPI they are laid out for, their font, the frame
// around a client area, and the modal state of the program's other windows.

#include <windows.h>

#include <vector>

#include "platform/win32/handles.h"

namespace win32 {

using UniqueFont = UniqueHandle<HFONT, GdiObjectDeleter>;

// The window's DPI (the system's where the window cannot tell; 96 on old systems).
[[nodiscard]] UINT DpiOf(HWND window);
// Pixels at 96 dpi scaled to the DPI.
[[nodiscard]] int ScaleToDpi(int pixels, UINT dpi);
// "ＭＳ Ｐゴシック" at -12 pixels (9 points at 96 dpi) in Shift-JIS, scaled to the DPI; where the
// face is missing the font mapper picks a Shift-JIS face. Null if no font could be made.
[[nodiscard]] UniqueFont MakeFormFont(UINT dpi);
// The window rectangle around a client rectangle for the style at the DPI.
[[nodiscard]] RECT OuterRect(RECT client, DWORD style, DWORD exStyle, UINT dpi);

// Disables the visible, enabled top-level windows of this thread, as a task-modal dialog does,
// and enables exactly those again. Hidden windows (the tray's message window) keep working.
class ThreadWindowsDisabled {
 public:
  ThreadWindowsDisabled();
  ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
  ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
  ~ThreadWindowsDisabled() { restore(); }

  // The program's windows come back before a dialog goes, so that activation returns to them.
  void restore() noexcept;

 private:
  std::vector<HWND> disabled_;
};

}  // namespace win32
