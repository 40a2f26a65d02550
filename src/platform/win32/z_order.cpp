#include "platform/win32/z_order.h"

#include <vector>

namespace win32 {

void BringOwnedToTopmost(HWND appWindow) {
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  ::SetWindowPos(appWindow, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
  std::vector<HWND> owned;  // top of the z-order first
  for (HWND w = ::GetWindow(appWindow, GW_HWNDFIRST); w != nullptr;
       w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (::GetWindow(w, GW_OWNER) == appWindow && ::IsWindowVisible(w)) owned.push_back(w);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    ::SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
  }
}

}  // namespace win32
