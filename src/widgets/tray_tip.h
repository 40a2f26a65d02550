#pragma once
// The tray tip is measured in the bytes of the Japanese ANSI code page (Shift-JIS, CP932), as the
// notification area of old took it: ASCII and half-width katakana take one byte, every other
// character two. The text itself stays UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillo {

// CP932 bytes of one character.
[[nodiscard]] std::size_t AnsiCharBytes(char32_t c);
// CP932 bytes of a UTF-8 text. A byte that starts no valid UTF-8 sequence counts as a character
// of its own (it becomes a replacement character at the window system's edge).
[[nodiscard]] std::size_t AnsiLength(std::string_view utf8);
// The longest start of the text that takes at most maxBytes, cut only between characters.
[[nodiscard]] std::string CutToAnsiBytes(std::string_view utf8, std::size_t maxBytes);
// The longest start of the text that takes at most maxUnits UTF-16 code units (a character beyond
// the basic plane takes two), cut only between characters: the English tip's measure, as the
// shell's tip field counts it.
[[nodiscard]] std::string CutToUtf16Units(std::string_view utf8, std::size_t maxUnits);

}  // namespace quillo
