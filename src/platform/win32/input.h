#pragma once
// Mouse and keyboard messages decoded into the toolkit's vocabulary.

#include <windows.h>

#include "ui/geometry.h"
#include "ui/input.h"

namespace win32 {

// The point packed in a mouse message's lParam (signed: a captured mouse may be left of or above
// the window).
[[nodiscard]] ui::Point PointOf(LPARAM lParam);

// Modifier keys and held buttons of a mouse message's wParam; Alt from the keyboard state.
[[nodiscard]] ui::Modifiers MouseModifiers(WPARAM wParam);

// Modifier keys and held buttons from the keyboard state, for key messages.
[[nodiscard]] ui::Modifiers KeyModifiers();

}  // namespace win32
