/*
 * Works out a line's gaps by starting from the work area's edges and letting each other line on a
 * side replace them, keeping the smallest gap per side.
 */
#include "line/line_distances.h"

#include <algorithm>

namespace quillo {

LineGaps GapsAround(LineSpan line, std::span<const LineSpan> others, std::int32_t areaStart,
                    std::int32_t areaEnd) {
  const std::int64_t nearEdge = line.edge;
  // Widened to 64 bits so that edge plus thickness and the differences cannot overflow.
  const std::int64_t farEdge = nearEdge + line.thickness;
  LineGaps gaps{nearEdge - areaStart, std::int64_t{areaEnd} - farEdge};
  bool before = false;
  bool after = false;
  for (const LineSpan& other : others) {
    if (other.edge <= line.edge) {
      // For example, edge 100 against another at 90, thickness 2: 100 - 92 = 8.
      const std::int64_t gap = nearEdge - (std::int64_t{other.edge} + other.thickness);
      gaps.before = before ? std::min(gaps.before, gap) : gap;
      before = true;
    }
    // Not an else: a line at the same edge counts on both sides.
    if (other.edge >= line.edge) {
      const std::int64_t gap = std::int64_t{other.edge} - farEdge;
      gaps.after = after ? std::min(gaps.after, gap) : gap;
      after = true;
    }
  }
  return gaps;
}

}  // namespace quillo
