#pragma once
// The program's dialog forms on Win32: a modal dialog of the form's own window class, its
// controls placed from the layout and scaled to the dialog's DPI.

#include <windows.h>

#include <exception>
#include <vector>

#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"
#include "ui/form.h"

namespace win32 {

class Form final : public ui::Form {
 public:
  // The owner is the application's hidden window, so the form has no task bar button.
  Form(HINSTANCE instance, HWND owner, ui::FormSpec description);

  int showModal() override;
  void closeModal(int modalResult) override;
  [[nodiscard]] const ui::FormSpec& description() const override { return description_; }

 private:
  friend INT_PTR CALLBACK DialogProcedure<Form>(HWND, UINT, WPARAM, LPARAM) noexcept;
  void attach(HWND dialog) { dialog_ = dialog; }
  void fail(std::exception_ptr error);
  INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void create();
  void arrange(UINT dpi);
  [[nodiscard]] int cancelResult() const;
  [[nodiscard]] int defaultResult() const;

  HINSTANCE instance_;
  HWND owner_;
  ui::FormSpec description_;
  HWND dialog_ = nullptr;
  ThreadWindowsDisabled* modal_ = nullptr;  // while the form is shown
  std::vector<HWND> controls_;              // one per control of the layout, in order
  UniqueFont font_;
  UniqueIcon icon_;
  std::exception_ptr error_;
};

}  // namespace win32
