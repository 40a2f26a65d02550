/*
 * Converts between UTF-8 and UTF-16 with the system's code-page functions in two passes: the first
 * measures the result, the second writes into a buffer of exactly that size.
 */
#include "platform/win32/text.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace win32 {
namespace {

// The conversion functions take int lengths, so a larger size throws instead of wrapping when
// cast.
int CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("text too long for the window system");
  }
  return static_cast<int>(size);
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  // Returns early because both conversion functions fail on a zero input length.
  if (utf8.empty()) return {};
  const int length = CheckedLength(utf8.size());
  const int wide = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), wide);
  return result;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = CheckedLength(utf16.size());
  const int narrow =
      ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(narrow), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), narrow, nullptr, nullptr);
  return result;
}

}  // namespace win32
