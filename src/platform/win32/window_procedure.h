#pragma once
// The one window procedure shape every window of the toolkit uses: the C++ object is attached at
// WM_NCCREATE (it comes as the creation parameter) so that no message is missed, detached at
// WM_NCDESTROY, and no exception ever crosses into the window system.
//
// Owner must provide:
//   void attach(HWND) noexcept;   the window now exists
//   void detach() noexcept;       the window is gone; nothing may use the handle any more
//   LRESULT onMessage(HWND, UINT, WPARAM, LPARAM);   may throw

#include <windows.h>

#include "platform/win32/error_box.h"

namespace win32 {

template <typename Owner>
LRESULT CALLBACK AttachedWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  Owner* owner = nullptr;
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    owner = static_cast<Owner*>(create->lpCreateParams);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    owner->attach(hwnd);
  } else {
    owner = reinterpret_cast<Owner*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (owner == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    owner->detach();
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  try {
    return owner->onMessage(hwnd, msg, wParam, lParam);
  } catch (...) {
    ShowCurrentException();
    return 0;
  }
}

}  // namespace win32
