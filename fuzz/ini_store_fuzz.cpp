// The INI store on any bytes: parse, read every key the text names as text, integer and boolean,
// write, and parse what was written. What a second parse reads must equal what the first read,
// the written text must be a fixed point, and every value written must read back as written.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/text_encoding.h"

namespace {

using quillo::IniStore;

// Bounds on the names asked for, so that one input costs at most a few thousand reads.
constexpr std::size_t kMaxSections = 64;
constexpr std::size_t kMaxKeysPerSection = 64;

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A name the store accepts for writing (see IniStore::set).
bool Writable(std::string_view name) {
  return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back()) &&
         name.find_first_of(std::string_view("[]=\r\n\0", 6)) == std::string_view::npos;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

struct Named {
  std::string section;
  std::vector<std::string> keys;
};

// The section and key names the text holds, found by a plain reading of its lines, together with
// the names the program itself asks for.
std::vector<Named> NamesIn(std::string_view text) {
  std::vector<Named> named;
  named.push_back({"General", {"SaveIni", "Fat", "KnobSize"}});
  named.push_back({"LineCommon", {"LineCount"}});
  named.push_back({"Line0001", {"Color", "X", "Y"}});
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && line.front() == '[' && line.rfind(']') != 0 &&
        line.rfind(']') != std::string_view::npos) {
      if (named.size() >= kMaxSections) break;
      named.push_back({std::string(Trim(line.substr(1, line.rfind(']') - 1))), {}});
    } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      if (named.back().keys.size() < kMaxKeysPerSection) {
        named.back().keys.emplace_back(Trim(line.substr(0, eq)));
      }
    }
  }
  return named;
}

using Reads = std::vector<std::optional<std::string>>;

// Every name as text, integer and boolean, in one order.
Reads ReadAll(const IniStore& store, const std::vector<Named>& named) {
  Reads reads;
  for (const Named& section : named) {
    for (const std::string& key : section.keys) {
      const auto value = store.get(section.section, key);
      FUZZ_CHECK(!value || value->size() <= IniStore::kMaxValueBytes);
      const std::int32_t integer =
          quillo::ReadIniInteger(store, section.section, key, /*fallback=*/7);
      const bool boolean = quillo::ReadIniInteger(store, section.section, key, 1) != 0;
      if (value) {
        if (const auto parsed = quillo::ParseIniInteger(*value)) {
          FUZZ_CHECK(integer == *parsed);
          // A number written the way the program writes it reads back as the same number.
          FUZZ_CHECK(quillo::ParseIniInteger(quillo::FormatIniInteger(*parsed)) == parsed);
          FUZZ_CHECK(boolean == (*parsed != 0));
        } else {
          FUZZ_CHECK(integer == 7 && boolean);
        }
      } else {
        FUZZ_CHECK(integer == 7 && boolean);
      }
      reads.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
    }
  }
  return reads;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = quillo::fuzz::AsText(data, size);
  const std::vector<Named> named = NamesIn(text);

  // The bytes as a file of any encoding: once turned into UTF-16 and read back, the text is a
  // fixed point of writing and reading.
  const quillo::DecodedText decoded = quillo::DecodeFileText(text, size % 3 == 0);
  if (decoded.ansi) {
    for (const auto encoding : {quillo::TextEncoding::Utf16Le, quillo::TextEncoding::Utf16Be}) {
      const std::string wide = quillo::EncodeFileText(*decoded.ansi, encoding);
      const quillo::DecodedText again = quillo::DecodeFileText(wide);
      FUZZ_CHECK(again.encoding == encoding && again.ansi.has_value());
      FUZZ_CHECK(quillo::EncodeFileText(*again.ansi, encoding) == wide);
    }
  } else {
    FUZZ_CHECK(decoded.encoding != quillo::TextEncoding::Ansi);
  }

  IniStore first(text);
  const Reads firstReads = ReadAll(first, named);
  const std::string once = first.serialize();

  // The written document reads as the parsed one did, and writing it again changes nothing.
  const IniStore second(once);
  FUZZ_CHECK(ReadAll(second, named) == firstReads);
  FUZZ_CHECK(second.serialize() == once);
  FUZZ_CHECK(second.sectionCount() == first.sectionCount());
  FUZZ_CHECK(second.hasUtf8Mark() == first.hasUtf8Mark());

  // Writes: every writable name gets a number, and a section of the program's own is added.
  // Names match without regard to case, so the last value written under any spelling of a name
  // is the one that stays; each reads back so, before and after a round trip through text.
  std::map<std::string, std::string> expected;
  std::vector<std::pair<std::string, std::string>> names;
  std::int32_t n = -2147483647 - 1;
  const auto write = [&](const std::string& section, const std::string& key) {
    const std::string value = quillo::FormatIniInteger(n);
    n = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * 2654435761U + 1U);
    first.set(section, key, value);
    expected[Folded(section) + '\n' + Folded(key)] = value;
    names.emplace_back(section, key);
  };
  for (const Named& section : named) {
    if (!Writable(section.section)) continue;
    for (const std::string& key : section.keys) {
      if (Writable(key)) write(section.section, key);
    }
  }
  write("QuilloFuzzAdded", "Key");

  const std::string rewritten = first.serialize();
  const IniStore third(rewritten);
  for (const auto& [section, key] : names) {
    const std::string& value = expected.at(Folded(section) + '\n' + Folded(key));
    FUZZ_CHECK(first.get(section, key) == value);
    FUZZ_CHECK(third.get(section, key) == value);
  }
  FUZZ_CHECK(third.serialize() == rewritten);
  return 0;
}
