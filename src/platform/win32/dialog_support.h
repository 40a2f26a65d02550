#pragma once
// What the program's own dialogs share: the DPI they are laid out for, their font, the frame
// around a client area, and the modal state of the program's other windows.

#include <windows.h>

#include <exception>
#include <memory>
#include <vector>

#include "platform/win32/handles.h"
#include "ui/modal_windows.h"

namespace win32 {

using UniqueFont = UniqueHandle<HFONT, GdiObjectDeleter>;

// A window's device context for measuring, released with the object.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  [[nodiscard]] HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A font selected into a device context for the life of the object.
class SelectedFont {
 public:
  SelectedFont(HDC dc, HFONT font) : dc_(dc), previous_(::SelectObject(dc, font)) {}
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  ~SelectedFont() { ::SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A function of a system library that older systems lack, looked up at run time; null if absent.
template <typename Function>
Function SystemFunction(const wchar_t* module, const char* name) {
  HMODULE library = ::GetModuleHandleW(module);
  if (library == nullptr) return nullptr;
  // Through a generic function pointer: a direct cast from FARPROC trips -Wcast-function-type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

// The one dialog procedure of the program's dialogs: the object given to the dialog box is
// attached at WM_INITDIALOG, and no exception crosses into the window system. The dialog class
// provides attach(HWND), onMessage(message, wParam, lParam) and fail(std::exception_ptr), which
// keeps the error for the caller of the dialog and closes it.
template <typename Dialog>
INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  auto* self = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lParam);
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->attach(dialog);
  }
  if (self == nullptr) return FALSE;
  try {
    return self->onMessage(message, wParam, lParam);
  } catch (...) {
    self->fail(std::current_exception());
    return TRUE;
  }
}

// The window's DPI (the system's where the window cannot tell; 96 on old systems).
[[nodiscard]] UINT DpiOf(HWND window);
// The dots per inch of a monitor.
[[nodiscard]] UINT DpiOfMonitor(HMONITOR monitor);
// Pixels at 96 dpi scaled to the DPI.
[[nodiscard]] int ScaleToDpi(int pixels, UINT dpi);
// "ＭＳ Ｐゴシック" at -12 pixels (9 points at 96 dpi) in Shift-JIS, scaled to the DPI; where the
// face is missing the font mapper picks a Shift-JIS face. Null if no font could be made.
[[nodiscard]] UniqueFont MakeFormFont(UINT dpi);
// The window rectangle around a client rectangle for the style at the DPI.
[[nodiscard]] RECT OuterRect(RECT client, DWORD style, DWORD exStyle, UINT dpi);

// Enables or disables a window of the program; a handle that names no window any more is passed
// over.
void EnableProgramWindow(ui::WindowHandle window, bool enabled) noexcept;

// The toolkit keeps the program's modal windows on its application window, so that every modal
// window (message boxes, the top-level error box, dialog forms, file dialogs) finds them from
// its owner. Null unregisters.
void RegisterModalWindows(HWND appWindow, ui::ModalWindows* windows);
[[nodiscard]] ui::ModalWindows* ModalWindowsOf(HWND owner);

// A modal window of the program while it is open: the visible top-level windows of this thread
// take no input, as a task-modal dialog gives. A window comes back only when no modal window of
// the program still holds it, whatever order they end in. Hidden windows (the tray's message
// window) keep working.
class ThreadWindowsDisabled {
 public:
  explicit ThreadWindowsDisabled(HWND owner);
  ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
  ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
  ~ThreadWindowsDisabled() { restore(); }

  // The program's windows come back before a dialog goes, so that activation returns to them.
  void restore() noexcept { level_.end(); }
  // The modal window (or a window the system opens over it) is where the window system has it
  // now, on the monitor of its DPI: the program's windows that must show beneath it keep out of
  // its way until it is hidden.
  void shownAt(HWND window, UINT dpi);
  void hidden(HWND window) noexcept;
  // Whether any window of the program keeps out of the way of the modal windows.
  [[nodiscard]] bool placesMatter() const { return windows_->placesMatter(); }

 private:
  std::unique_ptr<ui::ModalWindows> own_;  // for an owner that belongs to no toolkit
  ui::ModalWindows* windows_ = nullptr;
  ui::ModalWindows::Level level_;
};

}  // namespace win32
