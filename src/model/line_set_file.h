#pragma once
// The INI layout of a set of lines, shared by the settings file, the data files and the per-window
// temporary files: a section LineCommon with LineCount, then one section per line, "Line" and its
// 1-based place in the set written as "%.4d", holding twelve keys.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_store.h"
#include "model/line_settings.h"
#include "ui/files.h"
#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

// One line as a file holds it: its look and its window's left and top edges, in virtual-screen
// pixels.
struct StoredLine {
  LineSettings settings;
  ui::Point position{-1, -1};
  // Read from a file whose position for the line lies on no monitor of today's desktop: the line
  // comes back at the mouse cursor.
  bool atCursor = false;
  // Where the line goes: its position, or nothing for the cursor.
  [[nodiscard]] std::optional<ui::Point> placement() const {
    return atCursor ? std::nullopt : std::optional<ui::Point>(position);
  }
  friend bool operator==(const StoredLine&, const StoredLine&) = default;
};

// The most lines one file may create. Each line is a top-level window with its own region, and a
// process gets at most 10,000 window-system objects; a thousand guide lines already cover any
// screen many times over, while a damaged file asking for millions would otherwise exhaust the
// window system before it was read.
inline constexpr std::size_t kMaxLinesPerFile = 1000;

struct LoadedLineSet {
  std::vector<StoredLine> lines;
  std::int64_t requested = 0;  // LineCount as the file gives it (0 when missing or negative)
  // The file asked for more lines than were read; the caller tells the user (texts::TooManyLines).
  [[nodiscard]] bool tooMany() const { return requested > static_cast<std::int64_t>(lines.size()); }
};

// "Line0001" … "Line9999", "Line10000", …
[[nodiscard]] std::string LineSectionName(std::size_t position);

// Writes LineCount and one section per line into the store, in order. Sections beyond the new
// count, left from a larger set, stay in the store untouched.
void SaveLineSet(IniStore& store, std::span<const StoredLine> lines);
// Adds the lines after the set the store holds (as many of its lines as a load reads), whose
// sections stay as they are.
void AppendLineSet(IniStore& store, std::span<const StoredLine> lines);

// Reads up to maxLines lines with the defaults of the layout: Color, Fat and Aspect fall back to
// black, 1 and vertical, the knob keys to the template, X and Y to -1. A line whose placing
// coordinate (X of a vertical line, Y of a horizontal one) lies on no monitor, from a monitor's
// first pixel to the far edge of its work area, is marked to come back at the cursor; so is
// every negative one on a desktop of one monitor.
[[nodiscard]] LoadedLineSet LoadLineSet(const IniStore& store, const LineSettings& templ,
                                        std::span<const ui::Monitor> monitors,
                                        std::size_t maxLines = kMaxLinesPerFile);

// Reads an integer value of a line set or settings file: "0x"/"0X" followed by hex digits (when
// longer than two characters) or "$" followed by hex digits, taken as a 32-bit pattern; otherwise
// a decimal with an optional sign that fits in 32 signed bits. Anything else, or nothing, gives
// nullopt.
[[nodiscard]] std::optional<std::int32_t> ParseIniInteger(std::string_view value);
// The value, or the fallback when it is missing or does not parse.
[[nodiscard]] std::int32_t ReadIniInteger(const IniStore& store, std::string_view section,
                                          std::string_view key, std::int32_t fallback);
[[nodiscard]] std::string FormatIniInteger(std::int32_t value);

// The whole file operations. Loading never fails: a missing or unreadable file is an empty set.
[[nodiscard]] LoadedLineSet LoadLineSetFile(ui::Files& files, const std::string& path,
                                            const LineSettings& templ,
                                            std::span<const ui::Monitor> monitors);
// A fresh file holds the set alone; otherwise the set is written into the file as it stands, in
// its encoding, and its other sections stay. Throws FileWriteError when the file cannot be written;
// the file is then as it was.
void SaveLineSetFile(ui::Files& files, const std::string& path, std::span<const StoredLine> lines,
                     bool fresh);

}  // namespace quillo
