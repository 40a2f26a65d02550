#pragma once
// The font of a form or message box made for a DPI, from the face, height and character set its
// language asks for (ui::FormFont).

#include <windows.h>

#include "platform/win32/handles.h"
#include "ui/form_font.h"

namespace win32 {

// The font asked of the system: the height scaled from 96 dpi, normal weight, the face and the
// character set of `font`.
[[nodiscard]] LOGFONTW FormFontRequest(const ui::FormFont& font, UINT dpi);

// The font made for the DPI; empty if the system could not make one.
[[nodiscard]] UniqueHandle<HFONT, GdiObjectDeleter> MakeFormFont(UINT dpi,
                                                                 const ui::FormFont& font);

}  // namespace win32
