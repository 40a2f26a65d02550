/*
 * Builds and reads the names of the per-window files: the folders under the data folder, a
 * case-folded hash that names the lock of that folder, and a base name that pads the handle's
 * signed value to eight characters. HandleOfTempFile inverts TempFileBaseName and accepts only
 * names that come back identical.
 */
#include "app/temp_files.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace quillo {

namespace {

constexpr std::string_view kPrefix = "qo_";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kFieldWidth = 8;

}  // namespace

// The data folder is appended to as it is, so the result has a separator before "temp" only when
// dataFolder ends with one.
std::string TempFolder(const ui::Files& files) { return files.dataFolder() + "temp\\"; }

std::string SessionTempFolder(const ui::Files& files, std::uint32_t session) {
  return TempFolder(files) + "session-" + std::to_string(session) + "\\";
}

std::string TempFolderLockName(std::string_view dataFolder) {
  // FNV-1a over the folder in lower case (ASCII letters; other bytes as they are).
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : dataFolder) {
    const auto byte = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  std::array<char, 16> digits{};
  // At most 16 lower-case hex digits, with no leading zeros; the 16-character buffer holds any
  // 64-bit value.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), hash, 16).ptr;
  return "Quillo-temp-" + std::string(digits.data(), end);
}

std::string TempFileBaseName(ui::WindowHandle window) {
  // The handle's 32 bits read as a signed number, as "%d" reads them.
  const auto value = static_cast<std::int32_t>(window);
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto count = static_cast<std::size_t>(end - digits.data());
  std::string name(kPrefix);
  // Example: handle 123456 gives "qo_  123456.tmp", and -1 gives "qo_      -1.tmp", the minus sign
  // counting toward the width.
  if (count < kFieldWidth) name.append(kFieldWidth - count, ' ');
  name.append(digits.data(), count);
  name.append(kSuffix);
  return name;
}

std::string TempFileName(const ui::Files& files, ui::WindowHandle window) {
  return TempFolder(files) + TempFileBaseName(window);
}

std::optional<ui::WindowHandle> HandleOfTempFile(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  // Prefix and suffix cannot overlap, so a name that passes is at least seven characters and the
  // length arithmetic cannot wrap.
  std::string_view field =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  const std::size_t first = field.find_first_not_of(' ');
  // An empty field, or one of spaces only, names no handle.
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view number = field.substr(first);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Text after the number, or a value outside 32 signed bits, is refused.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  const auto window = static_cast<ui::WindowHandle>(value);
  // Only the one spelling the program writes: no zeros or extra spaces in front, no "+".
  if (TempFileBaseName(window) != name) return std::nullopt;
  return window;
}

bool IsUnfinishedTempFile(std::string_view name) { return ui::IsTemporaryFileName(name); }

}  // namespace quillo
