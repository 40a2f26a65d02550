#include "dialogs/line_option_layout.h"

#include <array>

#include "ui/form.h"

namespace quillo {

ui::Point PlaceNearLine(const LineOptionPlaceInput& in) {
  const ui::Rect& work = in.workArea;
  const std::int32_t w = in.dialog.width;
  const std::int32_t h = in.dialog.height;
  ui::Point at;
  if (in.aspect == 0) {
    if (in.lineTopLeft.x + w > work.right) {
      at.x = work.right - w;
    } else {
      at.x = in.lineTopLeft.x > in.monitorTopLeft.x ? in.lineTopLeft.x : in.monitorTopLeft.x;
    }
    at.y = in.cursor.y + h / 2 > work.bottom ? work.bottom - h : in.cursor.y - h / 2;
    if (at.y < work.top) at.y = work.top;
  } else {
    at.y = in.lineTopLeft.y + h > work.bottom ? work.bottom - h : in.lineTopLeft.y;
    if (at.y < in.monitorTopLeft.y) at.y = in.monitorTopLeft.y;
    // Pushed back from the right edge, the dialog also keeps clear of the line's knob there.
    at.x =
        in.cursor.x + w / 2 > work.right ? work.right - w - 2 * in.knobSize : in.cursor.x - w / 2;
    if (at.x < work.left) at.x = work.left;
  }
  return at;
}

}  // namespace quillo
