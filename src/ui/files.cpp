/*
 * Builds and recognises the names of the temporary files that atomic writes go through: a prefix,
 * then the process id and the write serial in lower-case hexadecimal joined by '-', then the
 * extension. The check accepts exactly the spellings the builder writes.
 */
#include "ui/files.h"

#include <array>
#include <charconv>

namespace ui {

namespace {

constexpr std::string_view kTemporaryPrefix = "~quillo-";
constexpr std::string_view kTemporaryExtension = ".tmp";
constexpr int kHex = 16;

void AppendHex(std::string& out, std::uint32_t value) {
  // Eight base-16 digits hold any 32-bit value, so to_chars always fits.
  std::array<char, 8> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, kHex).ptr;
  out.append(digits.data(), end);
}

// A run of lower-case hexadecimal digits as the writer spells a 32-bit number; the rest after it.
bool TakeHex(std::string_view& text) {
  const std::size_t count = text.find_first_not_of("0123456789abcdef");
  const std::size_t digits = count == std::string_view::npos ? text.size() : count;
  // Refusing a leading zero (except a lone "0") and more than eight digits matches what to_chars
  // writes.
  if (digits == 0 || digits > 8 || (digits > 1 && text.front() == '0')) return false;
  text.remove_prefix(digits);
  return true;
}

}  // namespace

// Process 0x1a2b with serial 3 gives "~quillo-1a2b-3.tmp"; two eight-digit numbers give the
// longest name, 29 characters.
std::string TemporaryFileName(std::uint32_t process, std::uint32_t serial) {
  std::string name(kTemporaryPrefix);
  AppendHex(name, process);
  name += '-';
  AppendHex(name, serial);
  name.append(kTemporaryExtension);
  return name;
}

bool IsTemporaryFileName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporaryExtension)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporaryExtension.size());
  if (!TakeHex(name) || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  return TakeHex(name) && name.empty();
}

}  // namespace ui
