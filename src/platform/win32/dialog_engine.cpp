#include "platform/win32/dialog_engine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/form_font.h"

namespace win32 {
namespace {

// A dialog class under the form's own name, so that a form can be found by its class like every
// other window of the program.
void RegisterDialogClass(HINSTANCE instance, const std::wstring& name) {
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

// An empty dialog template naming the class: the children are added at WM_INITDIALOG in pixels,
// once the DPI is known.
std::vector<DWORD> EmptyTemplate(const std::wstring& className) {
  std::vector<WORD> words;
  DLGTEMPLATE header{};
  header.style = DialogEngine::kStyle;
  header.dwExtendedStyle = DialogEngine::kExStyle;
  words.resize(sizeof header / sizeof(WORD));
  std::memcpy(words.data(), &header, sizeof header);
  words.push_back(0);  // no menu
  if (className.empty()) {
    words.push_back(0);  // the system's dialog class
  } else {
    for (wchar_t c : className) words.push_back(static_cast<WORD>(c));
    words.push_back(0);
  }
  words.push_back(0);  // no title: set at WM_INITDIALOG
  std::vector<DWORD> aligned((words.size() + 1) / 2);
  std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
  return aligned;
}

void SetFontOnChildren(HWND dialog, HFONT font) {
  ::EnumChildWindows(
      dialog,
      [](HWND child, LPARAM value) -> BOOL {
        ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(value), FALSE);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(font));
}

// The dialog's engine, for the keyboard filter, which is told only of the message.
constexpr wchar_t kEngineProperty[] = L"QuilloDialogEngine";

// The dialog manager offers every message of a dialog's loop to the message filter hooks before
// it handles the dialog's keys: the only place where a key can be taken before Escape becomes
// IDCANCEL or an arrow moves the focus, while the focus itself stays where it is.
LRESULT CALLBACK DialogKeyFilter(int code, WPARAM wParam, LPARAM lParam) noexcept {
  if (code == MSGF_DIALOGBOX) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST &&
        message->hwnd != nullptr) {
      HWND root = ::GetAncestor(message->hwnd, GA_ROOT);
      auto* engine =
          root != nullptr ? static_cast<DialogEngine*>(::GetPropW(root, kEngineProperty)) : nullptr;
      if (engine != nullptr && engine->key(*message)) return TRUE;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool IsProgramDialog(HWND window) { return ::GetPropW(window, kEngineProperty) != nullptr; }

INT_PTR DialogEngine::run(HWND owner, const std::wstring& className, const std::wstring& caption) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  if (!className.empty()) RegisterDialogClass(instance, className);
  const std::vector<DWORD> dialogTemplate = EmptyTemplate(className);
  caption_ = caption;
  ThreadWindowsDisabled modal(owner);
  modal_ = &modal;
  error_ = nullptr;
  ended_ = false;
  const UniqueWindowsHook keyFilter(
      ::SetWindowsHookExW(WH_MSGFILTER, &DialogKeyFilter, nullptr, ::GetCurrentThreadId()));
  const INT_PTR result = ::DialogBoxIndirectParamW(
      instance, reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), owner,
      &DialogProcedure<DialogEngine>, reinterpret_cast<LPARAM>(this));
  modal_ = nullptr;
  dialog_ = nullptr;
  if (error_) std::rethrow_exception(error_);
  // A dialog that did not end itself was ended by the end of the message loop (the logon
  // ending, say): it answers as its close box does, never with its first button.
  return result < 0 || !ended_ ? content_.failureResult() : result;
}

void DialogEngine::attach(HWND dialog) {
  dialog_ = dialog;
  ::SetPropW(dialog, kEngineProperty, this);
}

bool DialogEngine::key(const MSG& message) noexcept {
  try {
    return content_.key(message);
  } catch (...) {
    fail(std::current_exception());
    return true;
  }
}

void DialogEngine::end(INT_PTR result) noexcept {
  if (dialog_ == nullptr) return;
  ended_ = true;
  if (modal_ != nullptr) modal_->restore();
  ::EndDialog(dialog_, result);
}

void DialogEngine::fail(std::exception_ptr error) {
  if (!error_) error_ = std::move(error);
  end(content_.failureResult());
}

HFONT DialogEngine::font() const {
  return font_ ? font_.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

INT_PTR DialogEngine::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowTextW(dialog_, caption_.c_str());
    content_.create(dialog_);
    // Laid out for the monitor it opens on.
    const int dpi = content_.openingMonitor().dpi;
    arrange(dpi > 0 ? static_cast<UINT>(dpi) : DpiOf(dialog_), std::nullopt);
    content_.shown();
    // Topmost above the guide lines, which are topmost themselves; where the window system
    // keeps the lines above it all the same, they keep out of its way from now on.
    ::SetWindowPos(dialog_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (modal_ != nullptr) modal_->shownAt(dialog_, dpi_);
    ::SetForegroundWindow(dialog_);
    return FALSE;  // the content set the focus
  }
  if (message == WM_WINDOWPOSCHANGED && modal_ != nullptr) {
    if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0) {
      // Off the screen (EndDialog hides it after the program's windows came back): only now do
      // the lines take back the place they left it.
      modal_->hidden(dialog_);
    } else if (!ended_) {
      // Moved by the user or laid out again: the lines follow.
      modal_->shownAt(dialog_, dpi_);
    }
  }
  if (message == WM_DESTROY) ::RemovePropW(dialog_, kEngineProperty);
  INT_PTR result = 0;
  if (content_.handle(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      content_.closeBox();
      return TRUE;
    case WM_DPICHANGED: {
      // Moved onto a monitor of another DPI by the user: laid out again where the system
      // suggests. The move onto the monitor it was laid out for keeps the place it was given.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      if (HIWORD(wParam) != dpi_) arrange(HIWORD(wParam), POINT{suggested->left, suggested->top});
      ::SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void DialogEngine::arrange(UINT dpi, std::optional<POINT> topLeft) {
  dpi_ = dpi;
  // The children take the new font before the old one is deleted.
  UniqueFont newFont = MakeFormFont(dpi, content_.formFont());
  HFONT font = newFont ? newFont.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  SetFontOnChildren(dialog_, font);
  font_ = std::move(newFont);
  const SIZE client = content_.layout(dpi, font);

  const RECT outer = OuterRect(RECT{0, 0, client.cx, client.cy}, kStyle, kExStyle, dpi);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const POINT place = topLeft ? *topLeft : content_.place(SIZE{width, height});
  ::SetWindowPos(dialog_, nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(dialog_, nullptr, TRUE);
}

}  // namespace win32
