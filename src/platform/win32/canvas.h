#pragma once
// A canvas over a device context the window system handed out for painting.

#include <windows.h>

#include "ui/canvas.h"

namespace win32 {

class DcCanvas final : public ui::Canvas {
 public:
  explicit DcCanvas(HDC dc) : dc_(dc) {}

  void fillRect(const ui::Rect& rect, ui::Color color) override;

 private:
  HDC dc_;
};

// The colour GDI draws for a colour value. A value with the top bit set names a system colour by
// the index in its low byte (as colour values read from files may).
[[nodiscard]] COLORREF ToColorRef(ui::Color color);

}  // namespace win32
