/*
 * Turns a ui::FormFont into a LOGFONTW request scaled to a DPI and creates that font, owned by a
 * counted UniqueHandle.
 */
#include "platform/win32/form_font.h"

#include <string>

#include "platform/win32/text.h"

namespace win32 {

LOGFONTW FormFontRequest(const ui::FormFont& font, UINT dpi) {
  LOGFONTW request{};
  // MulDiv rounds the result and keeps the sign: a height of -12 at 144 dpi gives -18, still a
  // character height.
  request.lfHeight = ::MulDiv(font.height, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  request.lfWeight = FW_NORMAL;
  request.lfCharSet =
      font.charset == ui::FontCharset::Japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
  request.lfOutPrecision = OUT_DEFAULT_PRECIS;
  request.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  request.lfQuality = DEFAULT_QUALITY;
  request.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = Widen(font.face);
  // At most 31 characters are copied, so a longer face is cut off; the zeroed request supplies the
  // terminating null.
  face.copy(request.lfFaceName, LF_FACESIZE - 1);
  return request;
}

UniqueHandle<HFONT, GdiObjectDeleter> MakeFormFont(UINT dpi, const ui::FormFont& font) {
  const LOGFONTW request = FormFontRequest(font, dpi);
  return UniqueHandle<HFONT, GdiObjectDeleter>(::CreateFontIndirectW(&request));
}

}  // namespace win32
