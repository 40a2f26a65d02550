/*
 * Gives GoogleTest readable output for points, rectangles and shapes; GoogleTest finds these
 * PrintTo overloads because they sit in the types' own namespace. The shape printer lists each
 * part through std::visit, reusing the rectangle and point printers, then lists every cut as
 * "less" and its rectangle.
 */
#pragma once
// Readable test output for the toolkit's value types.

#include <ostream>
#include <type_traits>
#include <variant>

#include "ui/geometry.h"
#include "ui/shape.h"

namespace ui {

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline void PrintTo(const Shape& shape, std::ostream* os) {
  *os << "Shape[";
  for (const ShapePart& part : shape.parts()) {
    std::visit(
        [os](const auto& f) {
          using T = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<T, ShapeRect>) {
            *os << " rect";
            PrintTo(f.bounds, os);
          } else if constexpr (std::is_same_v<T, ShapeEllipse>) {
            *os << " ellipse";
            PrintTo(f.bounds, os);
          } else {
            *os << " polygon";
            // Any alternative that is neither a rect nor an ellipse lands here, so it must have a
            // corners member to compile.
            for (const Point& p : f.corners) PrintTo(p, os);
          }
        },
        part);
  }
  for (const Rect& cut : shape.cuts()) {
    *os << " less";
    PrintTo(cut, os);
  }
  *os << " ]";
}

}  // namespace ui
