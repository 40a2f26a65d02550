#pragma once
// Keeping the program's windows above other programs' windows.

#include <windows.h>

namespace win32 {

// Puts the application window at the top of the topmost band, and with it every visible window it
// owns, keeping their order among themselves. Each owned window is placed on its own, bottom one
// first: Windows moves owned windows along with their owner, but Wine does not, and on an X display
// without a window manager Wine only raises a window whose place in the z-order changes.
void BringOwnedToTopmost(HWND appWindow);

}  // namespace win32
