#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "platform/headless/headless_window.h"

namespace headless {
namespace {

// A pixel belongs to an ellipse or polygon when its centre lies inside the figure; rectangles
// keep the exact left/top-inside, right/bottom-outside rule.
bool EllipseContains(const ui::Rect& r, ui::Point p) {
  const double a = (double{1} * r.right - r.left) / 2.0;
  const double b = (double{1} * r.bottom - r.top) / 2.0;
  if (a <= 0 || b <= 0) return false;
  const double cx = r.left + a;
  const double cy = r.top + b;
  const double dx = (p.x + 0.5 - cx) / a;
  const double dy = (p.y + 0.5 - cy) / b;
  return dx * dx + dy * dy < 1.0;
}

bool PolygonContains(const std::vector<ui::Point>& corners, ui::Point p) {
  const double px = p.x + 0.5;
  const double py = p.y + 0.5;
  bool inside = false;
  const std::size_t n = corners.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = corners[i].x;
    const double yi = corners[i].y;
    const double xj = corners[j].x;
    const double yj = corners[j].y;
    if ((yi > py) != (yj > py)) {
      const double xCross = xi + (py - yi) * (xj - xi) / (yj - yi);
      if (px < xCross) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

bool ShapeContains(const ui::Shape& shape, ui::Point p) {
  for (const ui::ShapePart& part : shape.parts()) {
    const bool hit = std::visit(
        [p](const auto& figure) {
          using T = std::decay_t<decltype(figure)>;
          if constexpr (std::is_same_v<T, ui::ShapeRect>) {
            return figure.bounds.contains(p);
          } else if constexpr (std::is_same_v<T, ui::ShapeEllipse>) {
            return EllipseContains(figure.bounds, p);
          } else {
            return figure.corners.size() >= 3 && PolygonContains(figure.corners, p);
          }
        },
        part);
    if (hit) return true;
  }
  return false;
}

}  // namespace headless
