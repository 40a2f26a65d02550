#pragma once
// The geometry of a line window as a function of its settings and the work area: the window's
// bounds, its shape (the line plus its knob), the knob's position along the line and the cursor.

#include <cstdint>

#include "model/line_settings.h"
#include "ui/geometry.h"
#include "ui/input.h"
#include "ui/shape.h"

namespace quillo {

struct LineLayout {
  ui::Rect bounds;         // screen rectangle of the window
  ui::Shape shape;         // window coordinates
  std::int32_t knobPos{};  // HKnobPos (vertical) or VKnobPos (horizontal) after placement
  ui::CursorKind cursor = ui::CursorKind::HSplit;
};

[[nodiscard]] bool IsVertical(const LineSettings& settings);

// The window is fitted to the work area along the line; the coordinate across it (the left edge
// of a vertical line, the top edge of a horizontal one) is taken from `current`. Across the line
// the window is never larger than the work area, whatever thickness and knob size the settings
// hold (DrawnAcross); knobs placed at an end sit by the size drawn.
[[nodiscard]] LineLayout LayoutLine(const LineSettings& settings, const ui::Rect& workArea,
                                    const ui::Rect& current);

// Where a free knob whose stored centre is `pos` is drawn, and grasped, on a line `length` long
// with knobs `size` deep: where it is while that is on the line (a knob near an end is cut by the
// window's edge there); a stored place beyond an end (a line on a smaller monitor, a place from a
// file) draws the knob whole at that end, one knob size in, so that it still shows and can be
// grasped.
[[nodiscard]] std::int32_t FreeKnobCentre(std::int32_t pos, std::int32_t size, std::int32_t length);

// The knob part alone, for a knob whose centre is `pos` along a line `fat` thick with knobs
// `size` deep. No part for a knob type outside the known three.
[[nodiscard]] ui::Shape KnobShape(bool vertical, std::int32_t knobType, std::int32_t fat,
                                  std::int32_t size, std::int32_t pos);

}  // namespace quillo
