#include "platform/win32/cursors.h"

namespace win32 {

HCURSOR CursorFor(ui::CursorKind kind) {
  const wchar_t* id = IDC_ARROW;
  switch (kind) {
    case ui::CursorKind::HSplit:
      id = IDC_SIZEWE;  // the line moves left and right
      break;
    case ui::CursorKind::VSplit:
      id = IDC_SIZENS;  // the line moves up and down
      break;
    case ui::CursorKind::SizeAll:
      id = IDC_SIZEALL;
      break;
    case ui::CursorKind::Arrow:
      break;
  }
  return ::LoadCursorW(nullptr, id);
}

}  // namespace win32
