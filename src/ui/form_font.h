#pragma once
// The font of a dialog form or message box: its face, its height at 96 dpi and the character set
// asked for. Each language has its own (texts::Texts::formFont): the Japanese forms the Japanese
// system's proportional gothic, the English ones the face English Windows dialogs use.

#include <cstdint>
#include <string_view>

namespace ui {

enum class FontCharset : std::uint8_t {
  Default,   // the system's own (DEFAULT_CHARSET)
  Japanese,  // Shift-JIS (SHIFTJIS_CHARSET)
};

struct FormFont {
  std::string_view face;  // UTF-8
  int height = 0;         // pixels at 96 dpi, negative for the characters' height without leading
  FontCharset charset = FontCharset::Default;
  friend bool operator==(const FormFont&, const FormFont&) = default;
};

// "ＭＳ Ｐゴシック", -12 pixels: every form and box of the Japanese program.
inline constexpr FormFont kJapaneseFormFont{"ＭＳ Ｐゴシック", -12, FontCharset::Japanese};
// "MS Shell Dlg 2" (Tahoma) at 8 points, -11 pixels: the dialog font of English Windows.
inline constexpr FormFont kEnglishFormFont{"MS Shell Dlg 2", -11, FontCharset::Default};

}  // namespace ui
