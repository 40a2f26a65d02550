#pragma once
// What a form draws on while it paints. The window's shape clips everything drawn.

#include "ui/geometry.h"

namespace ui {

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  // Fills the rectangle with a solid brush of the colour: no outline.
  virtual void fillRect(const Rect& rect, Color color) = 0;
};

}  // namespace ui
