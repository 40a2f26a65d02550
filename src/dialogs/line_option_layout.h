#pragma once
// Where the line settings dialog opens over its line.

#include <cstdint>

#include "ui/geometry.h"

namespace quillo {

struct LineOptionPlaceInput {
  ui::Point cursor;            // the mouse cursor on the screen
  ui::Rect workArea;           // the work area of the line's monitor
  ui::Size dialog;             // the dialog's outer size
  ui::Point lineTopLeft;       // the line window's left and top edge
  std::int32_t knobSize;       // the line's knob size
  std::int32_t aspect;         // 0: vertical line; anything else: horizontal
  ui::Point monitorTopLeft{};  // the top-left corner of the line's monitor (0, 0 on the primary)
};

// The dialog's top-left corner: its left edge on a vertical line (its top edge on a horizontal
// one), centred on the cursor along the line, pushed back inside the work area at the far edges.
// Across the line it stops at the monitor's left (top) edge, not at its work area's.
[[nodiscard]] ui::Point PlaceNearLine(const LineOptionPlaceInput& in);

}  // namespace quillo
