#pragma once
// The mouse cursors a window can show over its client area.

#include <windows.h>

#include "ui/input.h"

namespace win32 {

// A shared system cursor: never destroyed.
[[nodiscard]] HCURSOR CursorFor(ui::CursorKind kind);

}  // namespace win32
