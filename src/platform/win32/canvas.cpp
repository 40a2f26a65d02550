#include "platform/win32/canvas.h"

#include "platform/win32/handles.h"
#include "platform/win32/system_error.h"

namespace win32 {

COLORREF ToColorRef(ui::Color color) {
  if ((color & 0x80000000U) != 0) return ::GetSysColor(static_cast<int>(color & 0xFFU));
  return static_cast<COLORREF>(color);
}

void DcCanvas::fillRect(const ui::Rect& rect, ui::Color color) {
  const UniqueBrush brush{::CreateSolidBrush(ToColorRef(color))};
  if (!brush) ThrowLastError("CreateSolidBrush");
  const RECT r{rect.left, rect.top, rect.right, rect.bottom};
  ::FillRect(dc_, &r, brush.get());
}

}  // namespace win32
