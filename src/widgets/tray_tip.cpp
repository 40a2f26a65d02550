/*
 * Walks UTF-8 one decoded character at a time, adding each character's width in CP932 bytes or
 * UTF-16 units. It either totals the widths or stops before the first character past the limit.
 * Cuts return a prefix of the input's own bytes, so invalid bytes are kept unchanged.
 */
#include "widgets/tray_tip.h"

namespace quillo {

namespace {

struct Decoded {
  char32_t c;
  std::size_t length;  // UTF-8 bytes taken
};

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at the start of the text; an invalid sequence yields one replacement byte.
Decoded DecodeAt(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    c = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    c = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    c = b0 & 0x07;
    min = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  // A sequence cut short by the text's end consumes one byte; each of its continuation bytes then
  // becomes a replacement of its own.
  if (s.size() < length) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (!IsContinuation(b)) return {kReplacement, 1};
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past U+10FFFF: "\xC0\x80" gives c = 0, below min
  // 0x80, and counts as two replacements of two CP932 bytes each.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacement, 1};
  return {c, length};
}

}  // namespace

std::size_t AnsiCharBytes(char32_t c) {
  if (c < 0x80) return 1;
  if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
  return 2;
}

std::size_t AnsiLength(std::string_view utf8) {
  std::size_t bytes = 0;
  while (!utf8.empty()) {
    const Decoded d = DecodeAt(utf8);
    bytes += AnsiCharBytes(d.c);
    utf8.remove_prefix(d.length);
  }
  return bytes;
}

std::string CutToAnsiBytes(std::string_view utf8, std::size_t maxBytes) {
  std::size_t bytes = 0;
  std::size_t kept = 0;
  while (kept < utf8.size()) {
    const Decoded d = DecodeAt(utf8.substr(kept));
    const std::size_t width = AnsiCharBytes(d.c);
    // Stops at the first misfit, so with 62 bytes, 31 kanji followed by "a" keep only the kanji.
    if (bytes + width > maxBytes) break;
    bytes += width;
    kept += d.length;
  }
  return std::string(utf8.substr(0, kept));
}

std::string CutToUtf16Units(std::string_view utf8, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t kept = 0;
  while (kept < utf8.size()) {
    const Decoded d = DecodeAt(utf8.substr(kept));
    const std::size_t width = d.c >= 0x10000 ? 2 : 1;
    if (units + width > maxUnits) break;
    units += width;
    kept += d.length;
  }
  return std::string(utf8.substr(0, kept));
}

}  // namespace quillo
