/*
 * Reads coordinates, modifier keys and mouse buttons from message parameters and from the thread's
 * keyboard state.
 */
#include "platform/win32/input.h"

#include <windowsx.h>

namespace win32 {
namespace {

// The high bit of GetKeyState is set while the key is down, which makes the SHORT negative; the
// state is the one at the current message, not the live hardware state.
bool Down(int key) { return ::GetKeyState(key) < 0; }

}  // namespace

ui::Point PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

ui::Modifiers MouseModifiers(WPARAM wParam) {
  ui::Modifiers mods;
  mods.shift = (wParam & MK_SHIFT) != 0;
  mods.ctrl = (wParam & MK_CONTROL) != 0;
  // The mouse message's wParam has no Alt flag, so Alt comes from the keyboard state.
  mods.alt = Down(VK_MENU);
  mods.left = (wParam & MK_LBUTTON) != 0;
  mods.right = (wParam & MK_RBUTTON) != 0;
  mods.middle = (wParam & MK_MBUTTON) != 0;
  return mods;
}

ui::Modifiers KeyModifiers() {
  ui::Modifiers mods;
  mods.shift = Down(VK_SHIFT);
  mods.ctrl = Down(VK_CONTROL);
  mods.alt = Down(VK_MENU);
  mods.left = Down(VK_LBUTTON);
  mods.right = Down(VK_RBUTTON);
  mods.middle = Down(VK_MBUTTON);
  return mods;
}

}  // namespace win32
