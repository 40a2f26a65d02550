#pragma once
// The monitors of the desktop in virtual-screen coordinates (the primary monitor's top-left is
// 0, 0; a monitor left of or above it has negative coordinates), and the plain questions the
// behaviour asks about them.

#include <span>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace ui {

struct Monitor {
  std::string name;  // the platform's name for it, the same while it stays connected
  Rect bounds;       // the whole monitor
  Rect workArea;     // the monitor minus the task bar and other docked bars
  bool primary = false;
  int dpi = kDefaultDpi;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The desktop of one screen: the primary monitor from the origin to `screen`, with its work area.
[[nodiscard]] std::vector<Monitor> SingleMonitor(Size screen, Rect workArea);

// The monitor whose bounds hold the point, or null.
[[nodiscard]] const Monitor* MonitorContaining(std::span<const Monitor> monitors, Point point);
// The monitor whose bounds are nearest to the point (the one holding it, if any); on a tie the
// earlier one. The list must not be empty.
[[nodiscard]] const Monitor& NearestMonitor(std::span<const Monitor> monitors, Point point);
// The primary monitor, else the first one. The list must not be empty.
[[nodiscard]] const Monitor& PrimaryMonitor(std::span<const Monitor> monitors);
// The smallest rectangle holding every monitor.
[[nodiscard]] Rect VirtualScreen(std::span<const Monitor> monitors);

// A window of `size` moved, as little as it takes, inside `area`; when it is larger than the area
// its top-left corner stays inside.
[[nodiscard]] Point KeepInside(Point topLeft, Size size, const Rect& area);

}  // namespace ui
