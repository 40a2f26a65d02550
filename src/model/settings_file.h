#pragma once
// The settings file beside the executable: the General section, then (when SaveIni is set) the
// lines of the last run. Read once at start, written once at exit, as a whole.

#include <span>
#include <string>
#include <vector>

#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "ui/files.h"
#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

inline constexpr const char* kSettingsFileName = "Tervo.Ini";

// The executable's folder followed by the file name.
[[nodiscard]] std::string SettingsFilePath(const ui::Files& files);

// Reads the General section with its defaults and completes the template from the work area.
[[nodiscard]] GeneralSettings ReadGeneralSettings(const IniStore& store, const ui::Rect& workArea);
// Writes the twelve keys of the General section in their order.
void WriteGeneralSettings(IniStore& store, const GeneralSettings& general);

// The system-wide hotkeys of the Extra section; a missing or unusable value is no hotkey.
void ReadExtraHotkeys(const IniStore& store, ExtraSettings& extra);

// What the program starts with.
struct StartupSettings {
  GeneralSettings general;
  // The lines to add through AddLine, in order: the saved ones, or the one new vertical line at
  // the cursor when SaveIni is set, none came back and ZeroIni is not set.
  std::vector<StoredLine> lines;
  std::size_t restored = 0;   // how many of them came from the file
  bool tooManyLines = false;  // the file asked for more; see texts::TooManyLines
  // Whether the file was there and readable. An unreadable one (locked, access denied, no text of
  // the encoding its start announces) gives the defaults like a missing one, and the save at exit
  // would replace it: the caller may warn.
  ui::ReadStatus fileStatus = ui::ReadStatus::NotFound;
  bool fileTruncated = false;  // longer than kMaxIniFileBytes; only its start was read
  // The file's encoding, in which the save at exit writes it again.
  TextEncoding fileEncoding = TextEncoding::Ansi;
};

// The start-up rule: only SaveIni and ZeroIni decide.
[[nodiscard]] StartupSettings ApplyStartupRule(const GeneralSettings& general, LoadedLineSet saved);

// Reads the settings file (a missing or unreadable one gives the defaults) and applies the
// start-up rule. The template's knob positions follow the primary monitor's work area.
[[nodiscard]] StartupSettings ReadSettings(ui::Files& files, std::span<const ui::Monitor> monitors);

// The whole new file: General, then with SaveIni the line set.
[[nodiscard]] IniStore BuildSettings(const GeneralSettings& general,
                                     std::span<const StoredLine> lines);

// Replaces the settings file with the new one, in the encoding given, in one step. Throws
// FileWriteError with the full path when it cannot be written; the previous file then stays as it
// was.
void SaveSettings(ui::Files& files, const GeneralSettings& general,
                  std::span<const StoredLine> lines, TextEncoding encoding = TextEncoding::Ansi);

// Removes the temporary files of writes that the end of the program cut short from the executable's
// folder: files named as the toolkit names its temporary files (ui::IsTemporaryFileName), which
// only this program writes; every other file stays. The settings file beside them is whole (the
// old one or the new one), so nothing is lost.
void RemoveUnfinishedSave(ui::Files& files);

}  // namespace quillo
