#include "platform/win32/win32_form.h"

#include <cstddef>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace win32 {
namespace {

constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kFormExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME;
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL

// A form's own window class: the dialog class under the form's name, so that the form can be
// found by its class like every other window of the program.
void RegisterFormClass(HINSTANCE instance, const std::wstring& name) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (::GetClassInfoExW(instance, name.c_str(), &existing)) return;
  WNDCLASSEXW dialogClass{};
  dialogClass.cbSize = sizeof dialogClass;
  if (!::GetClassInfoExW(nullptr, MAKEINTATOM(32770), &dialogClass)) return;
  dialogClass.hInstance = instance;
  dialogClass.lpszClassName = name.c_str();
  ::RegisterClassExW(&dialogClass);
}

// An empty dialog template naming the class: the controls are added at WM_INITDIALOG in pixels,
// once the DPI is known.
std::vector<DWORD> EmptyTemplate(const std::wstring& className) {
  std::vector<WORD> words;
  DLGTEMPLATE header{};
  header.style = kFormStyle;
  header.dwExtendedStyle = kFormExStyle;
  words.resize(sizeof header / sizeof(WORD));
  std::memcpy(words.data(), &header, sizeof header);
  words.push_back(0);  // no menu
  for (wchar_t c : className) words.push_back(static_cast<WORD>(c));
  words.push_back(0);  // end of the class name
  words.push_back(0);  // no title: set at WM_INITDIALOG
  std::vector<DWORD> aligned((words.size() + 1) / 2);
  std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
  return aligned;
}

}  // namespace

Form::Form(HINSTANCE instance, HWND owner, ui::FormSpec description)
    : instance_(instance), owner_(owner), description_(std::move(description)) {}

int Form::cancelResult() const {
  for (const ui::ControlSpec& c : description_.controls) {
    if (c.kind == ui::ControlKind::PushButton && c.isCancel) return c.modalResult;
  }
  return ui::kModalResultCancel;
}

int Form::defaultResult() const {
  for (const ui::ControlSpec& c : description_.controls) {
    if (c.kind == ui::ControlKind::PushButton && c.isDefault) return c.modalResult;
  }
  return 0;
}

int Form::showModal() {
  const std::wstring className = Widen(description_.className);
  RegisterFormClass(instance_, className);
  const std::vector<DWORD> dialogTemplate = EmptyTemplate(className);
  ThreadWindowsDisabled modal;
  modal_ = &modal;
  error_ = nullptr;
  const INT_PTR result = ::DialogBoxIndirectParamW(
      instance_, reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), owner_,
      &DialogProcedure<Form>, reinterpret_cast<LPARAM>(this));
  modal_ = nullptr;
  dialog_ = nullptr;
  controls_.clear();
  if (error_) std::rethrow_exception(error_);
  return result < 0 ? cancelResult() : static_cast<int>(result);
}

void Form::closeModal(int modalResult) {
  if (dialog_ == nullptr) return;
  if (modal_ != nullptr) modal_->restore();
  ::EndDialog(dialog_, modalResult);
}

void Form::fail(std::exception_ptr error) {
  error_ = std::move(error);
  closeModal(cancelResult());
}

INT_PTR Form::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      create();
      return FALSE;  // the focus is set
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        closeModal(cancelResult());
      } else if (id == IDOK) {
        if (const int result = defaultResult(); result != 0) closeModal(result);
      } else if (id >= kFirstControlId &&
                 id < kFirstControlId + static_cast<int>(description_.controls.size()) &&
                 HIWORD(wParam) == BN_CLICKED) {
        const ui::ControlSpec& c =
            description_.controls[static_cast<std::size_t>(id - kFirstControlId)];
        if (c.kind == ui::ControlKind::PushButton && c.modalResult != 0) closeModal(c.modalResult);
      }
      return TRUE;
    }
    case WM_CLOSE:
      closeModal(cancelResult());
      return TRUE;
    case WM_DPICHANGED:
      arrange(HIWORD(wParam));
      ::SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, 0);
      return TRUE;
    default:
      static_cast<void>(lParam);
      return FALSE;
  }
}

void Form::create() {
  ::SetWindowTextW(dialog_, Widen(description_.caption).c_str());
  HWND focus = nullptr;
  for (std::size_t i = 0; i < description_.controls.size(); ++i) {
    const ui::ControlSpec& c = description_.controls[i];
    const auto id =
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + static_cast<int>(i)));
    HWND control = nullptr;
    switch (c.kind) {
      case ui::ControlKind::Label:
        control = ::CreateWindowExW(0, L"STATIC", Widen(c.caption).c_str(),
                                    WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                    dialog_, id, instance_, nullptr);
        break;
      case ui::ControlKind::Image:
        control = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0,
                                    0, dialog_, id, instance_, nullptr);
        break;
      case ui::ControlKind::PushButton:
        control = ::CreateWindowExW(
            0, L"BUTTON", Widen(c.caption).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (c.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
            0, 0, 0, 0, dialog_, id, instance_, nullptr);
        if (c.isDefault || focus == nullptr) focus = control;
        break;
    }
    controls_.push_back(control);
  }
  arrange(DpiOf(dialog_));
  if (focus != nullptr)
    ::SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
  // Topmost above the guide lines, which are topmost themselves.
  ::SetWindowPos(dialog_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetForegroundWindow(dialog_);
}

void Form::arrange(UINT dpi) {
  UniqueFont newFont = MakeFormFont(dpi);
  HFONT font = newFont ? newFont.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  for (std::size_t i = 0; i < description_.controls.size(); ++i) {
    const ui::ControlSpec& c = description_.controls[i];
    HWND control = controls_[i];
    if (control == nullptr) continue;
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int left = ScaleToDpi(c.bounds.left, dpi);
    int top = ScaleToDpi(c.bounds.top, dpi);
    int width = ScaleToDpi(c.bounds.width(), dpi);
    int height = ScaleToDpi(c.bounds.height(), dpi);
    if (c.kind == ui::ControlKind::Label && (c.bounds.right == 0 || c.bounds.bottom == 0)) {
      // A label sizes itself to its text.
      const std::wstring text = Widen(c.caption);
      RECT measured{0, 0, 0, 0};
      {
        const WindowDc dc(control);
        const SelectedFont selected(dc.get(), font);
        ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &measured,
                    DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
      }
      width = measured.right - measured.left;
      height = measured.bottom - measured.top;
    }
    if (c.kind == ui::ControlKind::Image) {
      const int size = ScaleToDpi(32, dpi);
      icon_.reset(static_cast<HICON>(::LoadImageW(instance_, Widen(c.icon.resource).c_str(),
                                                  IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
      ::SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
    }
    ::SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  font_ = std::move(newFont);

  const int clientWidth = ScaleToDpi(description_.clientSize.width, dpi);
  const int clientHeight = ScaleToDpi(description_.clientSize.height, dpi);
  const RECT outer =
      OuterRect(RECT{0, 0, clientWidth, clientHeight}, kFormStyle, kFormExStyle, dpi);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(monitor, &info);
  const RECT screen = info.rcMonitor;
  const int x = description_.centred ? screen.left + (screen.right - screen.left - width) / 2 : 0;
  const int y = description_.centred ? screen.top + (screen.bottom - screen.top - height) / 2 : 0;
  ::SetWindowPos(dialog_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32
