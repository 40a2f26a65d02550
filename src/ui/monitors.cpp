/*
 * Answers questions about a monitor list: which monitor holds or is nearest a point, which is
 * primary, the rectangle around all of them, and where a window must move to stay inside an area.
 * Sums and squares of coordinates are computed in 64 bits so that 32-bit values cannot overflow.
 * NearestMonitor and PrimaryMonitor read front(), so they need a non-empty list; VirtualScreen
 * answers an empty rectangle for none.
 */
#include "ui/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ui {
namespace {

// Distance from a coordinate to the half-open span [from, to): 0 inside.
std::int64_t SpanDistance(std::int32_t value, std::int32_t from, std::int32_t to) {
  if (value < from) return std::int64_t{from} - value;
  // Right and bottom are outside the span: for [0, 100), 99 is 0 away and 100 is 1 away.
  if (value >= to) return std::int64_t{value} - to + 1;
  return 0;
}

}  // namespace

std::vector<Monitor> SingleMonitor(Size screen, Rect workArea) {
  return {Monitor{.name = "primary",
                  .bounds = {0, 0, screen.width, screen.height},
                  .workArea = workArea,
                  .primary = true}};
}

const Monitor* MonitorContaining(std::span<const Monitor> monitors, Point point) {
  const auto found = std::find_if(monitors.begin(), monitors.end(),
                                  [&](const Monitor& m) { return m.bounds.contains(point); });
  // With overlapping monitors the first that holds the point wins; a point on none gives null.
  return found == monitors.end() ? nullptr : &*found;
}

const Monitor& NearestMonitor(std::span<const Monitor> monitors, Point point) {
  const Monitor* nearest = &monitors.front();
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const Monitor& m : monitors) {
    const std::int64_t dx = SpanDistance(point.x, m.bounds.left, m.bounds.right);
    const std::int64_t dy = SpanDistance(point.y, m.bounds.top, m.bounds.bottom);
    // The squared distance ranks monitors as the true distance would, without a root; the strict
    // comparison keeps the earlier monitor on a tie.
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      nearest = &m;
    }
  }
  return *nearest;
}

const Monitor& PrimaryMonitor(std::span<const Monitor> monitors) {
  const auto found =
      std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
  return found == monitors.end() ? monitors.front() : *found;
}

Rect VirtualScreen(std::span<const Monitor> monitors) {
  if (monitors.empty()) return {};
  Rect all = monitors.front().bounds;
  for (const Monitor& m : monitors) {
    // Starting from the first monitor's bounds rather than an empty rectangle keeps the origin out
    // when every monitor lies at positive coordinates.
    all.left = std::min(all.left, m.bounds.left);
    all.top = std::min(all.top, m.bounds.top);
    all.right = std::max(all.right, m.bounds.right);
    all.bottom = std::max(all.bottom, m.bounds.bottom);
  }
  return all;
}

Point KeepInside(Point topLeft, Size size, const Rect& area) {
  const auto fit = [](std::int32_t at, std::int32_t extent, std::int32_t from, std::int32_t to) {
    const std::int64_t last = std::int64_t{to} - extent;
    // The minimum is taken before the maximum, so an extent larger than the area keeps the left or
    // top edge: area 0 to 1000, width 1200, gives last -200, then 0; width 300 at 900 gives 700.
    std::int64_t placed = std::min<std::int64_t>(at, last);
    placed = std::max<std::int64_t>(placed, from);
    return static_cast<std::int32_t>(placed);
  };
  return {fit(topLeft.x, size.width, area.left, area.right),
          fit(topLeft.y, size.height, area.top, area.bottom)};
}

}  // namespace ui
