#pragma once
// Where the line settings dialog opens over its line, the pictures of the three knob shapes it
// offers, and how its controls read and show the knob fields.

#include <cstdint>

#include "dialogs/knob_preview.h"

#include "ui/canvas.h"
#include "ui/geometry.h"

namespace quillo {

struct LineOptionPlaceInput {
  ui::Point cursor;       // the mouse cursor on the screen
  ui::Rect workArea;      // the desktop work area
  ui::Size dialog;        // the dialog's outer size
  ui::Point lineTopLeft;  // the line window's left and top edge
  std::int32_t knobSize;  // the line's knob size
  std::int32_t aspect;    // 0: vertical line; anything else: horizontal
};

// The dialog's top-left corner: its left edge on a vertical line (its top edge on a horizontal
// one), centred on the cursor along the line, pushed back inside the work area at the far edges.
[[nodiscard]] ui::Point PlaceNearLine(const LineOptionPlaceInput& in);

// The size group's item for a knob size (5, 10, 15 are items 0, 1, 2), and back.
[[nodiscard]] constexpr int KnobSizeItem(std::int32_t knobSize) { return knobSize / 5 - 1; }
[[nodiscard]] constexpr std::int32_t KnobSizeOfItem(int item) { return (item + 1) * 5; }

}  // namespace quillo
