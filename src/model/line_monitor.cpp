#include "model/line_monitor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace quillo {
namespace {

struct Span {
  std::int32_t from;  // first pixel
  std::int32_t to;    // one past the last
};

Span Across(const ui::Rect& r, bool vertical) {
  return vertical ? Span{r.left, r.right} : Span{r.top, r.bottom};
}

Span Along(const ui::Rect& r, bool vertical) {
  return vertical ? Span{r.top, r.bottom} : Span{r.left, r.right};
}

std::int64_t Distance(std::int32_t value, Span span) {
  if (value < span.from) return std::int64_t{span.from} - value;
  if (value >= span.to) return std::int64_t{value} - span.to + 1;
  return 0;
}

}  // namespace

bool HoldsLineEdge(const ui::Monitor& monitor, bool vertical, std::int64_t edge) {
  const Span bounds = Across(monitor.bounds, vertical);
  return edge >= bounds.from && edge <= bounds.to;
}

bool EdgeOnSomeMonitor(std::span<const ui::Monitor> monitors, bool vertical, std::int32_t edge) {
  for (const ui::Monitor& m : monitors) {
    const Span bounds = Across(m.bounds, vertical);
    const Span work = Across(m.workArea, vertical);
    // From the monitor's first pixel to the far edge of its work area, both included.
    if (edge >= bounds.from && edge <= work.to) return true;
  }
  return false;
}

const ui::Monitor* MonitorAcross(std::span<const ui::Monitor> monitors, bool vertical,
                                 std::int32_t across, std::int32_t along) {
  const ui::Monitor* best = nullptr;
  std::int64_t bestDistance = 0;
  for (const ui::Monitor& m : monitors) {
    if (Distance(across, Across(m.bounds, vertical)) != 0) continue;
    const std::int64_t distance = Distance(along, Along(m.bounds, vertical));
    if (best == nullptr || distance < bestDistance) {
      best = &m;
      bestDistance = distance;
    }
  }
  return best;
}

const ui::Monitor* MonitorHoldingLine(std::span<const ui::Monitor> monitors, bool vertical,
                                      std::int64_t across, std::int32_t along) {
  const ui::Monitor* best = nullptr;
  // Smaller is better: distance along the line, then standing just off the far edge.
  std::tuple<std::int64_t, bool> bestKey{std::numeric_limits<std::int64_t>::max(), true};
  for (const ui::Monitor& m : monitors) {
    if (!HoldsLineEdge(m, vertical, across)) continue;
    const std::tuple<std::int64_t, bool> key{Distance(along, Along(m.bounds, vertical)),
                                             across >= Across(m.bounds, vertical).to};
    if (best == nullptr || key < bestKey) {
      best = &m;
      bestKey = key;
    }
  }
  return best;
}

const ui::Monitor& MonitorForLine(std::span<const ui::Monitor> monitors, bool vertical,
                                  ui::Point point) {
  const std::int32_t across = vertical ? point.x : point.y;
  const std::int32_t along = vertical ? point.y : point.x;
  const ui::Monitor* holding = MonitorHoldingLine(monitors, vertical, across, along);
  return holding != nullptr ? *holding : ui::NearestMonitor(monitors, point);
}

KeyedEdge EdgeAfterKey(std::span<const ui::Monitor> monitors, bool vertical,
                       const ui::Monitor& from, std::int64_t edge, std::int32_t along) {
  const Span own = Across(from.bounds, vertical);
  if (edge >= own.from && edge < own.to) return {&from, static_cast<std::int32_t>(edge)};
  // Only where the two monitors touch on that side and both reach the line's middle: a monitor
  // that is merely somewhere at that coordinate (below a smaller neighbour, offset beside it) is
  // no way on, and jumping onto it would carry the line off across the desktop.
  const bool forward = edge >= own.to;
  for (const ui::Monitor& m : monitors) {
    const Span across = Across(m.bounds, vertical);
    if (forward ? across.from != own.to : across.to != own.from) continue;
    if (Distance(along, Along(m.bounds, vertical)) != 0) continue;
    return {&m, static_cast<std::int32_t>(std::clamp<std::int64_t>(edge, across.from, across.to))};
  }
  return {&from, static_cast<std::int32_t>(std::clamp<std::int64_t>(edge, own.from, own.to))};
}

}  // namespace quillo
