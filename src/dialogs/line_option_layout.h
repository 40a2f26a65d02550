#pragma once
// Where the line settings dialog opens over its line.

#include <cstdint>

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

}  // namespace quillo
