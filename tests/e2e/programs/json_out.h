#pragma once
// One JSON object per line on standard output, the way the end-to-end tests read the programs
// they run: each line flushed as it is written, strings quoted as JSON literals.

#include <cstdio>
#include <string>
#include <string_view>

namespace json_out {

inline void Print(const std::string& json) {
  std::fputs((json + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
inline std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace json_out
