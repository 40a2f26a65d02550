#pragma once
// Which monitor a line lives on. A line spans its monitor's work area along its direction; across
// it, its placing edge (the left edge of a vertical line, the top edge of a horizontal one) may
// lie anywhere from the monitor's first pixel to the far edge of its work area, where a line
// nudged by the keys can stand just off the screen.

#include <cstdint>
#include <span>

#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

// The monitor for a line whose placing edge is at `point`'s coordinate across the line, with
// `point`'s coordinate along the line choosing between monitors that share that span (stacked
// monitors for a vertical line, side-by-side ones for a horizontal line). Among the monitors
// holding the edge: the one whose extent along the line holds the point, else the nearest along
// it; a monitor that holds the edge as its own pixel before one where the edge stands just off.
// An edge that no monitor holds takes the monitor nearest to the point. The list must not be
// empty.
[[nodiscard]] const ui::Monitor& MonitorForLine(std::span<const ui::Monitor> monitors,
                                                bool vertical, ui::Point point);

// The monitor whose own pixels across the line hold `across` (the one nearest to `along` along the
// line, where several do), or null.
[[nodiscard]] const ui::Monitor* MonitorAcross(std::span<const ui::Monitor> monitors, bool vertical,
                                               std::int32_t across, std::int32_t along);

// Whether some monitor holds a saved line's placing edge, from its first pixel to the far edge of
// its work area: a line set file's position that none holds brings the line back at the cursor.
[[nodiscard]] bool EdgeOnSomeMonitor(std::span<const ui::Monitor> monitors, bool vertical,
                                     std::int32_t edge);

}  // namespace quillo
