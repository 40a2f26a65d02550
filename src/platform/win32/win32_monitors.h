#pragma once
// The monitors of the desktop and the mouse cursor, as the toolkit and the dialogs read them.

#include <vector>

#include "ui/geometry.h"
#include "ui/monitors.h"

namespace win32 {

// Every monitor with its work area and DPI, the primary one first; one monitor of the screen and
// its work area where the system lists none.
[[nodiscard]] std::vector<ui::Monitor> DisplayMonitors();
// The cursor's position in virtual-screen pixels.
[[nodiscard]] ui::Point CursorPosition();

}  // namespace win32
