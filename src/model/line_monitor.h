#pragma once
// Which monitor a line lives on. A line spans its monitor's work area along its direction; across
// it, its placing edge (the left edge of a vertical line, the top edge of a horizontal one) may
// lie anywhere from the monitor's first pixel to just off its far edge, where a line nudged by the
// keys can stand.

#include <cstdint>
#include <span>

#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

// Whether the monitor holds a line whose placing edge is at `edge`: from the monitor's first pixel
// across the line to just off its far edge, where the arrow keys stop a line. This is the one
// range every question about a line's monitor is answered with.
[[nodiscard]] bool HoldsLineEdge(const ui::Monitor& monitor, bool vertical, std::int64_t edge);

// The monitor holding a line whose placing edge is at `across` (HoldsLineEdge), with `along`, the
// coordinate along the line, choosing between monitors that share that span (stacked monitors
// for a vertical line, side-by-side ones for a horizontal line): the one whose extent along the
// line holds it, else the nearest along it; a monitor that holds the edge as its own pixel before
// one where the edge stands just off. Null where no monitor holds the edge.
[[nodiscard]] const ui::Monitor* MonitorHoldingLine(std::span<const ui::Monitor> monitors,
                                                    bool vertical, std::int64_t across,
                                                    std::int32_t along);

// The monitor a line lives on: MonitorHoldingLine for `point`'s coordinates across and along the
// line; an edge that no monitor holds takes the monitor nearest to the point. The list must not
// be empty.
[[nodiscard]] const ui::Monitor& MonitorForLine(std::span<const ui::Monitor> monitors,
                                                bool vertical, ui::Point point);

// Where the arrow keys bring a line of the monitor `from` whose placing edge they would put at
// `edge`, with `along` the line's middle along its direction. On `from` while the edge is on its
// own pixels; past either end, onto the monitor that touches `from` on that side and whose extent
// along the line holds `along`, kept on that monitor; where none does, the line stops on `from`
// at its first pixel or just off its far edge. The monitor is `from` itself or one of `monitors`.
struct KeyedEdge {
  const ui::Monitor* monitor;
  std::int32_t edge;
};
[[nodiscard]] KeyedEdge EdgeAfterKey(std::span<const ui::Monitor> monitors, bool vertical,
                                     const ui::Monitor& from, std::int64_t edge,
                                     std::int32_t along);

// The monitor whose own pixels across the line hold `across` (the one nearest to `along` along the
// line, where several do), or null.
[[nodiscard]] const ui::Monitor* MonitorAcross(std::span<const ui::Monitor> monitors, bool vertical,
                                               std::int32_t across, std::int32_t along);

// Whether some monitor holds a saved line's placing edge, from its first pixel to the far edge of
// its work area: a line set file's position that none holds brings the line back at the cursor.
[[nodiscard]] bool EdgeOnSomeMonitor(std::span<const ui::Monitor> monitors, bool vertical,
                                     std::int32_t edge);

}  // namespace quillo
