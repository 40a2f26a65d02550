#pragma once
// The one dialog engine of the program's forms and message boxes: a modal dialog built at run
// time (no resource template), laid out in pixels for the DPI of the monitor it opens on and again
// whenever that changes, with the form font at that DPI, placed where its content says on that
// monitor, topmost above the guide lines and in the foreground. While it is open the
// program's other windows take no input; timers and the notification area keep working, as the
// dialog's own message loop dispatches their messages.

#include <windows.h>

#include <exception>
#include <optional>
#include <string>

#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"
#include "ui/form_font.h"
#include "ui/monitors.h"

namespace win32 {

// What one dialog shows: its children and their layout, and what it does with their messages.
class DialogContent {
 public:
  DialogContent() = default;
  DialogContent(const DialogContent&) = delete;
  DialogContent& operator=(const DialogContent&) = delete;

  // The child windows, once the dialog window exists.
  virtual void create(HWND dialog) = 0;
  // Places and sizes the children for the DPI, with the form font at that DPI (already set on
  // every child), and answers the client area's size in pixels.
  virtual SIZE layout(UINT dpi, HFONT font) = 0;
  // The face, height and character set of the form font, which the engine makes for each DPI.
  [[nodiscard]] virtual ui::FormFont formFont() const = 0;
  // The monitor the dialog opens on: it is laid out for that monitor's DPI.
  [[nodiscard]] virtual ui::Monitor openingMonitor() const = 0;
  // Where the window's top-left goes, for its outer size laid out at that DPI.
  [[nodiscard]] virtual POINT place(SIZE outer) const = 0;
  // Laid out and placed, not yet visible: the focus and the behaviour's first look.
  virtual void shown() {}
  // Any message of the dialog before the engine's own handling; true if handled, with the
  // dialog procedure's result.
  virtual bool handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) = 0;
  // A keyboard message for the dialog or one of its children, before the dialog manager turns
  // it into the dialog's own keys (Escape, Enter, Tab, arrows); true if it is used up here and
  // must go no further.
  virtual bool key(const MSG& /*message*/) { return false; }
  // The close box (WM_CLOSE).
  virtual void closeBox() = 0;
  // A handler threw: the dialog ends with this result and the error goes to the caller.
  [[nodiscard]] virtual INT_PTR failureResult() const = 0;

 protected:
  ~DialogContent() = default;
};

// A dialog form or box of the program, run by a DialogEngine (which tells where it shows).
[[nodiscard]] bool IsProgramDialog(HWND window);

class DialogEngine {
 public:
  explicit DialogEngine(DialogContent& content) : content_(content) {}
  DialogEngine(const DialogEngine&) = delete;
  DialogEngine& operator=(const DialogEngine&) = delete;

  // Runs the dialog until end(); returns the result given to end(), or the content's failure
  // result if the dialog could not be created. An owner keeps it off the task bar. An empty class
  // name is the system's dialog class; another is registered as a copy of it under that name.
  INT_PTR run(HWND owner, const std::wstring& className, const std::wstring& caption);
  // Ends the modal loop with the result: the program's windows come back first, so that
  // activation returns to them.
  void end(INT_PTR result) noexcept;
  // A handler threw: the dialog ends with the content's failure result and run() throws the error.
  void fail(std::exception_ptr error);

  // A keyboard message of the dialog's loop, before the dialog manager sees it: what the
  // content says (DialogContent::key).
  bool key(const MSG& message) noexcept;

  [[nodiscard]] HWND window() const { return dialog_; }
  [[nodiscard]] UINT dpi() const { return dpi_; }
  [[nodiscard]] HFONT font() const;
  // The window's style; the frame is the same for every dialog.
  static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  static constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME;

 private:
  friend INT_PTR CALLBACK DialogProcedure<DialogEngine>(HWND, UINT, WPARAM, LPARAM) noexcept;
  void attach(HWND dialog);
  INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void arrange(UINT dpi, std::optional<POINT> topLeft);

  DialogContent& content_;
  HWND dialog_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  UniqueFont font_;
  ThreadWindowsDisabled* modal_ = nullptr;
  std::wstring caption_;
  std::exception_ptr error_;
  bool ended_ = false;  // the dialog ended itself, with a result of its own
};

}  // namespace win32
