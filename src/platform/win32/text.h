#pragma once
// UTF-8 inside the program, UTF-16 at the window system's edge.

#include <string>
#include <string_view>

namespace win32 {

// Invalid UTF-8 sequences become U+FFFD.
[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);

}  // namespace win32
