#pragma once
// Plain geometry of the toolkit: integer screen or window pixels, x to the right, y downwards.
// Rectangles follow the platform's rule: left and top inside, right and bottom outside.

#include <cstdint>

namespace ui {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  [[nodiscard]] constexpr std::int32_t width() const { return right - left; }
  [[nodiscard]] constexpr std::int32_t height() const { return bottom - top; }
  [[nodiscard]] constexpr bool contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  [[nodiscard]] static constexpr Rect fromOriginSize(Point origin, Size size) {
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The dots per inch that layouts are given in, and of a screen at 100 %.
inline constexpr int kDefaultDpi = 96;

// A colour value 0x00BBGGRR, as the platform stores it.
using Color = std::uint32_t;

}  // namespace ui
