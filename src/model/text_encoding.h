#pragma once
// The encodings a text file of the program (the settings file, data files, per-window files) may
// come in, as the platform's profile functions read them: bytes of the Japanese ANSI code page
// (code page 932, Shift-JIS; also UTF-8 with its mark, which the INI store keeps as bytes), or
// UTF-16 little-endian or big-endian, announced by its byte-order mark. The INI store works on
// code page 932 bytes, so UTF-16 text is turned into those bytes when it is read and back into
// UTF-16 when the file is written again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

enum class TextEncoding : std::uint8_t {
  Ansi,     // the bytes as they are, written back byte for byte
  Utf16Le,  // FF FE, then UTF-16 little-endian
  Utf16Be,  // FE FF, then UTF-16 big-endian
};

struct DecodedText {
  TextEncoding encoding = TextEncoding::Ansi;
  // The text in code page 932 bytes; nullopt when the file is no text of its encoding (UTF-16
  // of an odd number of bytes, or with a surrogate that has no partner).
  std::optional<std::string> ansi;
};

// The encoding the file's first bytes announce, and its text as the INI store reads it. A UTF-16
// character that code page 932 lacks becomes '?', as the platform's conversion to the ANSI code
// page makes it. When the file was cut (truncated), a code unit or surrogate pair cut in two at
// the end is dropped instead of making the text invalid.
[[nodiscard]] DecodedText DecodeFileText(std::string_view bytes, bool truncated = false);

// The file's bytes for the text in code page 932 bytes: the bytes themselves for Ansi; the mark
// and the UTF-16 text otherwise, where a byte sequence that stands for no character becomes
// U+30FB, as the platform's conversion from the ANSI code page makes it.
[[nodiscard]] std::string EncodeFileText(std::string_view ansi, TextEncoding encoding);

}  // namespace quillo
