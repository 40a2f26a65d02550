#include "dialogs/line_option_layout.h"

#include <algorithm>
#include <cstdint>

namespace quillo {

ui::Point PlaceNearLine(const LineOptionPlaceInput& in) {
  const ui::Rect& work = in.workArea;
  // In 64 bits, and with the knob as a line draws it (never less than nothing): the knob size
  // comes from a file unchecked, and twice the largest one would overflow 32 bits and put the
  // dialog far off every monitor.
  const std::int64_t w = in.dialog.width;
  const std::int64_t h = in.dialog.height;
  const std::int64_t knob = std::max(in.knobSize, 0);
  std::int64_t x = 0;
  std::int64_t y = 0;
  if (in.aspect == 0) {
    if (in.lineTopLeft.x + w > work.right) {
      x = work.right - w;
    } else {
      x = std::max(in.lineTopLeft.x, in.monitorTopLeft.x);
    }
    y = in.cursor.y + h / 2 > work.bottom ? work.bottom - h : in.cursor.y - h / 2;
    if (y < work.top) y = work.top;
  } else {
    y = in.lineTopLeft.y + h > work.bottom ? work.bottom - h : in.lineTopLeft.y;
    if (y < in.monitorTopLeft.y) y = in.monitorTopLeft.y;
    // Pushed back from the right edge, the dialog also keeps clear of the line's knob there.
    x = in.cursor.x + w / 2 > work.right ? work.right - w - 2 * knob : in.cursor.x - w / 2;
    if (x < work.left) x = work.left;
  }
  // Every branch ends between a monitor's edge and its work area's far edge.
  return {static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX))};
}

}  // namespace quillo
