#include "platform/win32/system_dialog_watch.h"

#include <algorithm>

#include "platform/win32/dialog_engine.h"
#include "ui/window_layers.h"

namespace win32 {
namespace {

// The watch, on the window that owns every window of the program, for the hook, which is told
// only of the message.
constexpr wchar_t kWatchProperty[] = L"Quillo.SystemDialogWatch";

// Every message a window procedure of the thread has handled passes here; the watch hears of the
// top-level windows shown, moved, hidden and destroyed.
LRESULT CALLBACK HandledMessage(int code, WPARAM wParam, LPARAM lParam) noexcept {
  if (code == HC_ACTION) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if ((message->message == WM_WINDOWPOSCHANGED || message->message == WM_DESTROY) &&
        message->hwnd != nullptr && ::GetAncestor(message->hwnd, GA_ROOT) == message->hwnd) {
      HWND root = ::GetAncestor(message->hwnd, GA_ROOTOWNER);
      auto* watch = root != nullptr
                        ? static_cast<SystemDialogWatch*>(::GetPropW(root, kWatchProperty))
                        : nullptr;
      if (watch != nullptr) watch->handled(*message);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

SystemDialogWatch::SystemDialogWatch(HWND owner, ThreadWindowsDisabled& modal) : modal_(modal) {
  if (owner == nullptr || !modal_.placesMatter()) return;
  root_ = ::GetAncestor(owner, GA_ROOTOWNER);
  if (root_ == nullptr) root_ = owner;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&before_));
  previous_ = ::GetPropW(root_, kWatchProperty);
  if (::SetPropW(root_, kWatchProperty, this) == FALSE) {
    root_ = nullptr;
    return;
  }
  hook_.reset(
      ::SetWindowsHookExW(WH_CALLWNDPROCRET, &HandledMessage, nullptr, ::GetCurrentThreadId()));
}

SystemDialogWatch::~SystemDialogWatch() {
  hook_.reset();
  if (root_ == nullptr) return;
  if (previous_ != nullptr) {
    ::SetPropW(root_, kWatchProperty, previous_);
  } else {
    ::RemovePropW(root_, kWatchProperty);
  }
}

void SystemDialogWatch::handled(const CWPRETSTRUCT& message) noexcept {
  HWND window = message.hwnd;
  const bool leaving =
      message.message == WM_DESTROY ||
      (reinterpret_cast<const WINDOWPOS*>(message.lParam)->flags & SWP_HIDEWINDOW) != 0 ||
      ::IsWindowVisible(window) == FALSE;
  if (leaving) {
    modal_.hidden(window);
    return;
  }
  const ui::ThreadWindowFacts facts{
      (::GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION, IsProgramDialog(window),
      std::find(before_.begin(), before_.end(), window) != before_.end()};
  if (!ui::SystemDialog(facts)) return;
  try {
    modal_.shownAt(window, DpiOf(window));
  } catch (...) {
    // The lines keep the shape they had; the dialog still works.
  }
}

}  // namespace win32
