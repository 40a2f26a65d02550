#include "platform/win32/z_order.h"

#include <vector>

namespace win32 {
namespace {

bool RunningOnWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

void BringOwnedToTopmost(HWND appWindow) {
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  ::SetWindowPos(appWindow, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
  std::vector<HWND> owned;  // top of the z-order first
  for (HWND w = ::GetWindow(appWindow, GW_HWNDFIRST); w != nullptr;
       w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (::GetWindow(w, GW_OWNER) == appWindow && ::IsWindowVisible(w)) owned.push_back(w);
  }
  // Wine raises a window on the X display only when its place in the z-order really changes: a
  // window already first stays under a window another program mapped after it. There each window
  // leaves the topmost band for a moment, so that coming back is a move.
  const bool forceMove = RunningOnWine();
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (forceMove) ::SetWindowPos(*it, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
    ::SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
  }
}

}  // namespace win32
