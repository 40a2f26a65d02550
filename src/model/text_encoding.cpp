/*
 * Converts file text between the code page 932 bytes the INI store works on and UTF-16 with a
 * byte-order mark. Decoding joins surrogate pairs and looks each character up by binary search in
 * a character-sorted list built once from the two included tables. Encoding indexes those tables
 * directly by byte. Characters that one side lacks become '?' or U+30FB.
 */
#include "model/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace quillo {

namespace {

#include "model/cp932_table.inc"

constexpr std::uint16_t kFirstTrail = 0x40;
constexpr std::uint16_t kLastTrail = 0xFC;
// Trail bytes per lead-byte row: 0xFC - 0x40 + 1 = 189, so entry (row, trail) of kCp932Double sits
// at row * 189 + trail - 0x40.
constexpr std::size_t kTrails = kLastTrail - kFirstTrail + 1;
constexpr char kUnknownAnsi = '?';
constexpr std::uint16_t kUnknownUnit = 0x30FB;  // KATAKANA MIDDLE DOT
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

constexpr bool IsLeadByte(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The row of a lead byte in kCp932Double.
constexpr std::size_t LeadRow(unsigned lead) {
  // Lead bytes 0x81..0x9F take rows 0 to 30 and 0xE0..0xFC take rows 31 to 59, so 0xE0 gives row
  // 31. Callers pass only bytes that IsLeadByte accepts.
  return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
}

constexpr unsigned LeadOfRow(std::size_t row) {
  return static_cast<unsigned>(row < 31 ? row + 0x81 : row - 31 + 0xE0);
}

static_assert(kCp932Double.size() == (31 + 29) * kTrails);

// Every character of code page 932 and the bytes that stand for it, sorted by character. Where
// several byte pairs stand for one character, the one the platform writes is kept: the lowest,
// except that the NEC-selected IBM extensions (lead bytes 0xED and 0xEE) give way to the IBM
// extensions themselves (0xFA to 0xFC).
struct Encoded {
  std::uint16_t unit;
  std::uint16_t code;  // one byte below 0x100, else lead * 256 + trail
};

bool Preferred(std::uint16_t code, std::uint16_t other) {
  const auto necSelected = [](std::uint16_t c) { return c >= 0xED00 && c <= 0xEEFF; };
  // A code in 0xED00..0xEEFF loses to any code outside that range; otherwise the lower code wins,
  // so 0xFA5C beats 0xED40 and 0x8150 beats 0x8160.
  if (necSelected(code) != necSelected(other)) return !necSelected(code);
  return code < other;
}

std::vector<Encoded> BuildEncodings() {
  std::vector<Encoded> all;
  // Bytes below 0x80 are left out because AppendAnsi writes them as themselves without a lookup; a
  // zero entry marks a byte that stands for no character.
  for (unsigned byte = 0x80; byte < kCp932Single.size(); ++byte) {
    if (kCp932Single[byte] != 0)
      all.push_back({kCp932Single[byte], static_cast<std::uint16_t>(byte)});
  }
  for (std::size_t i = 0; i < kCp932Double.size(); ++i) {
    if (kCp932Double[i] == 0) continue;
    // Index 189 is row 1 with trail offset 0, giving 0x82 * 256 + 0x40 = 0x8240.
    const unsigned code = LeadOfRow(i / kTrails) * 0x100 + kFirstTrail + i % kTrails;
    all.push_back({kCp932Double[i], static_cast<std::uint16_t>(code)});
  }
  std::sort(all.begin(), all.end(), [](const Encoded& a, const Encoded& b) {
    return a.unit != b.unit ? a.unit < b.unit : Preferred(a.code, b.code);
  });
  // After the sort, equal characters sit together with the preferred code first, and std::unique
  // keeps the first of each run. Each character therefore keeps one code, and lower_bound can
  // search by character.
  all.erase(std::unique(all.begin(), all.end(),
                        [](const Encoded& a, const Encoded& b) { return a.unit == b.unit; }),
            all.end());
  return all;
}

const std::vector<Encoded>& Encodings() {
  static const std::vector<Encoded> encodings = BuildEncodings();
  return encodings;
}

void AppendAnsi(std::string& out, std::uint32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
    return;
  }
  const std::vector<Encoded>& encodings = Encodings();
  const auto found = std::lower_bound(
      encodings.begin(), encodings.end(), character,
      [](const Encoded& entry, std::uint32_t value) { return entry.unit < value; });
  // A character above 0xFFFF, such as one joined from a surrogate pair, cannot match a 16-bit
  // entry and becomes '?'.
  if (character > 0xFFFF || found == encodings.end() || found->unit != character) {
    out += kUnknownAnsi;
    return;
  }
  if (found->code > 0xFF) out += static_cast<char>(found->code >> 8);
  out += static_cast<char>(found->code & 0xFF);
}

std::optional<std::string> Utf16ToAnsi(std::string_view bytes, bool bigEndian, bool truncated) {
  // An odd byte count is invalid unless the file was cut; in that case the half unit at the end is
  // dropped.
  if (bytes.size() % 2 != 0) {
    if (!truncated) return std::nullopt;
    bytes.remove_suffix(1);
  }
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<std::uint32_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  const std::size_t units = bytes.size() / 2;
  std::string out;
  out.reserve(units);
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint32_t unit = unitAt(i);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;  // a low surrogate alone
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == units) {
        if (truncated) break;  // its partner lies past the cut
        return std::nullopt;
      }
      const std::uint32_t low = unitAt(i + 1);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      // A high and a low surrogate join into one character: 0xD83D and 0xDE00 give 0x10000 + 0x3D
      // * 1024 + 0x200 = 0x1F600, which AppendAnsi turns into '?'.
      AppendAnsi(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      ++i;
      continue;
    }
    AppendAnsi(out, unit);
  }
  return out;
}

void AppendUnit(std::string& out, std::uint16_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

std::string AnsiToUtf16(std::string_view ansi, bool bigEndian) {
  std::string out(bigEndian ? kUtf16BeMark : kUtf16LeMark);
  out.reserve(2 * ansi.size() + 2);
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    if (byte < 0x80) {
      AppendUnit(out, byte, bigEndian);
      continue;
    }
    if (!IsLeadByte(byte)) {
      const std::uint16_t unit = kCp932Single[byte];
      AppendUnit(out, unit != 0 ? unit : kUnknownUnit, bigEndian);
      continue;
    }
    // A lead byte at the end reads trail 0, which is outside 0x40..0xFC, so it becomes U+30FB. A
    // trail outside that range is not consumed and is converted on its own in the next round.
    const auto trail = i + 1 < ansi.size() ? static_cast<unsigned char>(ansi[i + 1]) : 0U;
    std::uint16_t unit = 0;
    if (trail >= kFirstTrail && trail <= kLastTrail) {
      unit = kCp932Double[LeadRow(byte) * kTrails + trail - kFirstTrail];
      ++i;  // a pair that stands for no character is still one pair
    }
    AppendUnit(out, unit != 0 ? unit : kUnknownUnit, bigEndian);
  }
  return out;
}

}  // namespace

DecodedText DecodeFileText(std::string_view bytes, bool truncated) {
  DecodedText text;
  if (bytes.starts_with(kUtf16LeMark)) {
    text.encoding = TextEncoding::Utf16Le;
  } else if (bytes.starts_with(kUtf16BeMark)) {
    text.encoding = TextEncoding::Utf16Be;
  } else {
    text.ansi = std::string(bytes);
    return text;
  }
  text.ansi = Utf16ToAnsi(bytes.substr(2), text.encoding == TextEncoding::Utf16Be, truncated);
  return text;
}

std::string EncodeFileText(std::string_view ansi, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
      return AnsiToUtf16(ansi, false);
    case TextEncoding::Utf16Be:
      return AnsiToUtf16(ansi, true);
    case TextEncoding::Ansi:
      break;
  }
  return std::string(ansi);
}

}  // namespace quillo
