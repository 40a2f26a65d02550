#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "platform/headless/headless_regions.h"
#include "platform/headless/headless_window.h"

namespace headless {

// Ellipse regions as the platform builds them: a row and a column fewer than the bounds, and
// slightly slimmer than the inscribed ellipse. This rule gives exactly the platform's rows for
// the knob sizes 5, 10 and 15 (tests/e2e/data/platform_regions.json).
bool EllipseRegionContains(const ui::Rect& r, ui::Point p) {
  const double a = (double{1} * r.right - r.left - 1.25) / 2.0;
  const double b = (double{1} * r.bottom - r.top - 1.25) / 2.0;
  if (a <= 0 || b <= 0) return false;
  const double cx = (double{1} * r.left + r.right) / 2.0 - 0.5;
  const double cy = (double{1} * r.top + r.bottom) / 2.0 - 0.5;
  const double dx = (p.x + 0.5 - cx) / a;
  const double dy = (p.y + 0.5 - cy) / b;
  return dx * dx + dy * dy < 1.0;
}

// Polygons fill as the platform's scan conversion does: on the scan line through the row's top
// edge (integer y), the pixels from a left crossing up to, but not including, a right crossing,
// pairing crossings by the alternate rule; edges count from their upper end, not their lower.
bool PolygonRegionContains(std::span<const ui::Point> corners, ui::Point p) {
  const double px = p.x;
  const double py = p.y;
  bool inside = false;
  const std::size_t n = corners.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = corners[i].x;
    const double yi = corners[i].y;
    const double xj = corners[j].x;
    const double yj = corners[j].y;
    const double yMin = yi < yj ? yi : yj;
    const double yMax = yi < yj ? yj : yi;
    if (py >= yMin && py < yMax) {
      const double xCross = xi + (py - yi) * (xj - xi) / (yj - yi);
      if (px >= xCross) inside = !inside;
    }
  }
  return inside;
}

bool ShapeContains(const ui::Shape& shape, ui::Point p) {
  for (const ui::Rect& cut : shape.cuts()) {
    if (cut.contains(p)) return false;
  }
  for (const ui::ShapePart& part : shape.parts()) {
    const bool hit = std::visit(
        [p](const auto& figure) {
          using T = std::decay_t<decltype(figure)>;
          if constexpr (std::is_same_v<T, ui::ShapeRect>) {
            return figure.bounds.contains(p);
          } else if constexpr (std::is_same_v<T, ui::ShapeEllipse>) {
            return EllipseRegionContains(figure.bounds, p);
          } else {
            return figure.corners.size() >= 3 && PolygonRegionContains(figure.corners, p);
          }
        },
        part);
    if (hit) return true;
  }
  return false;
}

}  // namespace headless
