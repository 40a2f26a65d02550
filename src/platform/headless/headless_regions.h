#pragma once
// The platform's rules for which pixels an ellipse or a polygon covers, shared by window shapes
// and by the figures a canvas fills.

#include <span>

#include "ui/geometry.h"

namespace headless {

[[nodiscard]] bool EllipseRegionContains(const ui::Rect& bounds, ui::Point p);
[[nodiscard]] bool PolygonRegionContains(std::span<const ui::Point> corners, ui::Point p);

}  // namespace headless
