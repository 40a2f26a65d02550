#pragma once
// A window shape: the union of rectangles, ellipses and polygons in window coordinates, less the
// rectangles cut out of it. The platform turns it into its own region; the headless desktop
// answers point tests from it.

#include <variant>
#include <vector>

#include "ui/geometry.h"

namespace ui {

struct ShapeRect {
  Rect bounds;
  friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};

// The ellipse inscribed in the bounds, with the platform's region rule for its edges.
struct ShapeEllipse {
  Rect bounds;
  friend bool operator==(const ShapeEllipse&, const ShapeEllipse&) = default;
};

// A closed polygon filled with the alternate (even-odd) rule.
struct ShapePolygon {
  std::vector<Point> corners;
  friend bool operator==(const ShapePolygon&, const ShapePolygon&) = default;
};

using ShapePart = std::variant<ShapeRect, ShapeEllipse, ShapePolygon>;

class Shape {
 public:
  Shape() = default;
  explicit Shape(std::vector<ShapePart> parts) : parts_(std::move(parts)) {}

  void add(ShapePart part) { parts_.push_back(std::move(part)); }
  // Takes the rectangle out of the shape, whatever part covers it.
  void cut(const Rect& rect) { cuts_.push_back(rect); }
  [[nodiscard]] const std::vector<ShapePart>& parts() const { return parts_; }
  [[nodiscard]] const std::vector<Rect>& cuts() const { return cuts_; }
  [[nodiscard]] bool empty() const { return parts_.empty(); }

  friend bool operator==(const Shape&, const Shape&) = default;

 private:
  std::vector<ShapePart> parts_;
  std::vector<Rect> cuts_;
};

}  // namespace ui
