#pragma once
// The distances a line's hint reads: from the line to the nearest parallel line on each side on
// its monitor, or to the edge of that monitor's work area where no line is on that side. All of
// it across the line's direction, in physical pixels, between the drawn lines' facing edges: the
// thickness counts, the knob does not (it sits beside the line only where it is placed along it).

#include <cstdint>
#include <span>

namespace quillo {

// A drawn line across its direction: its placing edge and the thickness it is drawn with.
struct LineSpan {
  std::int32_t edge = 0;
  std::int32_t thickness = 1;
};

// Pixels between the line and what faces it on each side: before it (left or above) and after it
// (right or below). Lines that overlap read the overlap as a negative distance; a line whose
// placing edge is the same as this one's faces it on both sides.
struct LineGaps {
  std::int64_t before = 0;
  std::int64_t after = 0;
  friend bool operator==(const LineGaps&, const LineGaps&) = default;
};

// `others` are the other parallel lines of the monitor; `areaStart` and `areaEnd` are its work
// area's first and one-past-last coordinates across the line.
[[nodiscard]] LineGaps GapsAround(LineSpan line, std::span<const LineSpan> others,
                                  std::int32_t areaStart, std::int32_t areaEnd);

}  // namespace quillo
