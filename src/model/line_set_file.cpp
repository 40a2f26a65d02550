/*
 * Reads and writes a set of lines in an IniStore, with kLineKeys giving the key names, writing
 * order and defaults. Saving writes LineCommon's LineCount first, then one section per line,
 * appending sections the store lacks and replacing key lines where they stand. Loading caps
 * LineCount at maxLines, starts each line from DefaultLine, overlays every key that parses, then
 * marks lines whose placing edge lies on no monitor to come back at the cursor.
 */
#include "model/line_set_file.h"

#include "model/line_monitor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace quillo {

namespace {

constexpr std::string_view kCommonSection = "LineCommon";
constexpr std::string_view kLineCount = "LineCount";

// Where a key's value comes from when the file does not give one.
enum class Fallback : std::uint8_t { Fixed, Template };

// The getter and setter let one loop read or write any key as an int32; fixed is used only by
// Fixed keys, while Template keys copy the template's value.
struct LineKey {
  std::string_view name;
  std::int32_t (*get)(const StoredLine&);
  void (*set)(StoredLine&, std::int32_t);
  Fallback fallback;
  std::int32_t fixed;  // the default of a Fixed key
};

// The keys of a line section in writing order, with their defaults: the one table that both
// reading and writing follow.
constexpr std::array<LineKey, 12> kLineKeys{{
    {"Color", [](const StoredLine& l) { return static_cast<std::int32_t>(l.settings.Color); },
     [](StoredLine& l, std::int32_t v) { l.settings.Color = static_cast<ui::Color>(v); },
     Fallback::Fixed, 0},
    {"Fat", [](const StoredLine& l) { return l.settings.Fat; },
     [](StoredLine& l, std::int32_t v) { l.settings.Fat = v; }, Fallback::Fixed, 1},
    {"Aspect", [](const StoredLine& l) { return l.settings.Aspect; },
     [](StoredLine& l, std::int32_t v) { l.settings.Aspect = v; }, Fallback::Fixed,
     aspect::Vertical},
    {"ShowKnob", [](const StoredLine& l) { return l.settings.ShowKnob ? 1 : 0; },
     [](StoredLine& l, std::int32_t v) { l.settings.ShowKnob = v != 0; }, Fallback::Template, 0},
    {"KnobType", [](const StoredLine& l) { return l.settings.KnobType; },
     [](StoredLine& l, std::int32_t v) { l.settings.KnobType = v; }, Fallback::Template, 0},
    {"KnobSize", [](const StoredLine& l) { return l.settings.KnobSize; },
     [](StoredLine& l, std::int32_t v) { l.settings.KnobSize = v; }, Fallback::Template, 0},
    {"HKnobPosType", [](const StoredLine& l) { return l.settings.HKnobPosType; },
     [](StoredLine& l, std::int32_t v) { l.settings.HKnobPosType = v; }, Fallback::Template, 0},
    {"HKnobPos", [](const StoredLine& l) { return l.settings.HKnobPos; },
     [](StoredLine& l, std::int32_t v) { l.settings.HKnobPos = v; }, Fallback::Template, 0},
    {"VKnobPosType", [](const StoredLine& l) { return l.settings.VKnobPosType; },
     [](StoredLine& l, std::int32_t v) { l.settings.VKnobPosType = v; }, Fallback::Template, 0},
    {"VKnobPos", [](const StoredLine& l) { return l.settings.VKnobPos; },
     [](StoredLine& l, std::int32_t v) { l.settings.VKnobPos = v; }, Fallback::Template, 0},
    {"X", [](const StoredLine& l) { return l.position.x; },
     [](StoredLine& l, std::int32_t v) { l.position.x = v; }, Fallback::Fixed, -1},
    {"Y", [](const StoredLine& l) { return l.position.y; },
     [](StoredLine& l, std::int32_t v) { l.position.y = v; }, Fallback::Fixed, -1},
}};

// What a line section with no readable key gives.
StoredLine DefaultLine(const LineSettings& templ) {
  // Wrapping the template in a StoredLine lets the table's getters read its knob values; the
  // position is never read, since X and Y are Fixed keys.
  const StoredLine fromTemplate{templ, {-1, -1}};
  StoredLine line;
  for (const LineKey& key : kLineKeys) {
    key.set(line, key.fallback == Fallback::Fixed ? key.fixed : key.get(fromTemplate));
  }
  return line;
}

// Digits form an unsigned 32-bit pattern: the test after each digit keeps the value within
// 0xFFFFFFFF, so "FFFFFFFF" gives -1 and a ninth significant digit gives nullopt.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
    if (value > 0xFFFFFFFFULL) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // A negative value may reach 2^31 so that "-2147483648" parses, while "2147483648" exceeds the
  // positive limit; a lone sign leaves no digits and is rejected above.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view value) {
  // "0x" alone is too short for this branch and reaches the decimal parser, which rejects the 'x';
  // a lone "$" gives ParseHex no digits, so nullopt.
  if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    return ParseHex(value.substr(2));
  }
  if (!value.empty() && value[0] == '$') return ParseHex(value.substr(1));
  return ParseDecimal(value);
}

// A value that is present but does not parse counts as missing, so "abc" yields the fallback.
std::int32_t ReadIniInteger(const IniStore& store, std::string_view section, std::string_view key,
                            std::int32_t fallback) {
  const auto value = store.get(section, key);
  if (!value) return fallback;
  return ParseIniInteger(*value).value_or(fallback);
}

std::string FormatIniInteger(std::int32_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

std::string LineSectionName(std::size_t position) {
  // "Line" and the position as "%.4d": decimal, zero-padded to at least four digits.
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), position).ptr;
  const auto count = static_cast<std::size_t>(end - digits.data());
  std::string name = "Line";
  // Position 7 gives "Line0007"; 12345 has five digits and gives "Line12345" unpadded.
  if (count < 4) name.append(4 - count, '0');
  name.append(digits.data(), count);
  return name;
}

namespace {

// LineCount = before + the lines, and the lines in the sections after the first `before`.
void WriteLinesAfter(IniStore& store, std::int32_t before, std::span<const StoredLine> lines) {
  // LineCount is a signed 32-bit value; a larger set cannot be described.
  const auto count = static_cast<std::int32_t>(std::min<std::size_t>(
      lines.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - before)));
  // Clamping count to INT32_MAX minus before keeps before + count from overflowing; a missing
  // LineCommon is appended before any line section this call adds.
  store.set(kCommonSection, kLineCount, FormatIniInteger(before + count));
  for (std::int32_t i = 0; i < count; ++i) {
    // Sections continue after the first `before`: with before 3 and two lines, LineCount becomes 5
    // and the lines go to Line0004 and Line0005.
    const IniStore::SectionId section =
        store.section(LineSectionName(static_cast<std::size_t>(before + i) + 1));
    for (const LineKey& key : kLineKeys) {
      store.set(section, key.name, FormatIniInteger(key.get(lines[static_cast<std::size_t>(i)])));
    }
  }
}

}  // namespace

void SaveLineSet(IniStore& store, std::span<const StoredLine> lines) {
  WriteLinesAfter(store, 0, lines);
}

void AppendLineSet(IniStore& store, std::span<const StoredLine> lines) {
  // Clamping to 0..kMaxLinesPerFile, the most a default load reads, keeps a negative or oversized
  // LineCount from placing the new lines where loading would not reach them.
  const std::int32_t before = std::clamp(ReadIniInteger(store, kCommonSection, kLineCount, 0), 0,
                                         static_cast<std::int32_t>(kMaxLinesPerFile));
  WriteLinesAfter(store, before, lines);
}

LoadedLineSet LoadLineSet(const IniStore& store, const LineSettings& templ,
                          std::span<const ui::Monitor> monitors, std::size_t maxLines) {
  LoadedLineSet loaded;
  const std::int32_t count = ReadIniInteger(store, kCommonSection, kLineCount, 0);
  // A missing, unparsable, zero or negative LineCount gives an empty set with requested 0, so
  // tooMany is false.
  if (count <= 0) return loaded;
  loaded.requested = count;
  // requested keeps the full count, so LineCount 1500 reads 1000 lines and tooMany reports the
  // rest.
  const std::size_t n = std::min(static_cast<std::size_t>(count), maxLines);
  const StoredLine defaults = DefaultLine(templ);
  loaded.lines.reserve(n);
  for (std::size_t i = 1; i <= n; ++i) {
    StoredLine line = defaults;
    // A missing section, or a key that does not parse, leaves the default in place.
    if (const auto section = store.findSection(LineSectionName(i))) {
      for (const LineKey& key : kLineKeys) {
        const auto value = store.get(*section, key.name);
        if (!value) continue;
        if (const auto parsed = ParseIniInteger(*value)) key.set(line, *parsed);
      }
    }
    // Any Aspect other than Vertical is taken as horizontal, so its Y is tested.
    const bool vertical = line.settings.Aspect == aspect::Vertical;
    line.atCursor =
        !EdgeOnSomeMonitor(monitors, vertical, vertical ? line.position.x : line.position.y);
    loaded.lines.push_back(line);
  }
  return loaded;
}

LoadedLineSet LoadLineSetFile(ui::Files& files, const std::string& path, const LineSettings& templ,
                              std::span<const ui::Monitor> monitors) {
  return LoadLineSet(ReadIniFile(files, path).store, templ, monitors);
}

void SaveLineSetFile(ui::Files& files, const std::string& path, std::span<const StoredLine> lines,
                     bool fresh) {
  // A fresh file, like a missing or unreadable one, starts from an empty store in ANSI; otherwise
  // the file's other sections and encoding are kept.
  IniFile file = fresh ? IniFile{} : ReadIniFile(files, path);
  SaveLineSet(file.store, lines);
  // Written back in the encoding it was read in.
  WriteIniFile(files, path, file.store, file.encoding);
}

}  // namespace quillo
