#pragma once
// The settings file beside the executable: the General section, then (when SaveIni is set) the
// lines of the last run, then the section "Extra" (only the options a user changed). Read once at
// start, written once at exit, as a whole. The section "Extra" comes last so that a file of a
// program that had none keeps every byte it had before it; a file without it means the defaults.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/extra_settings.h"
#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "ui/files.h"
#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

inline constexpr const char* kSettingsFileName = "Tervo.Ini";

// The data folder (ui::Files::dataFolder: the executable's folder unless it cannot be written)
// followed by the file name.
[[nodiscard]] std::string SettingsFilePath(const ui::Files& files);

// Reads the General section with its defaults and completes the template from the work area.
[[nodiscard]] GeneralSettings ReadGeneralSettings(const IniStore& store, const ui::Rect& workArea);
// Writes the twelve keys of the General section in their order.
void WriteGeneralSettings(IniStore& store, const GeneralSettings& general);

// Reads the section "Extra": every key that is missing or out of its bounds keeps its default.
[[nodiscard]] ExtraSettings ReadExtraSettings(const IniStore& store);
// Keys of the section "Extra", one bit each in their writing order.
using ExtraKeySet = std::uint32_t;
// The keys of the section "Extra" that the file has.
[[nodiscard]] ExtraKeySet ExtraKeysIn(const IniStore& store);
// Writes, in their order, the keys of the section "Extra" whose values differ from their defaults
// and those in `alsoWrite` (the keys the file had when it was read, so that an option turned back
// to its default is not left behind with its old value). No key to write, no section: the file
// of a user who never changed an option stays as the program without these options wrote it.
void WriteExtraSettings(IniStore& store, const ExtraSettings& extra, ExtraKeySet alsoWrite = 0);

// A hotkey as the file keeps it: one integer, the modifier bits (hotkey_mod) shifted left by 8
// above the key code, 0 for no hotkey. A value that names no key (key code outside 1..254) or a
// modifier that is not known reads as none.
[[nodiscard]] std::int32_t EncodeHotkey(const Hotkey& hotkey);
[[nodiscard]] Hotkey DecodeHotkey(std::int32_t value);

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
  // The keys of the section "Extra" the file had: each is written again at every save.
  ExtraKeySet extraKeys = 0;
  // The file that was read: the settings file, or the one beside the executable when the
  // settings are kept elsewhere and have no file there yet (readFromElsewhere).
  std::string path;
  bool readFromElsewhere = false;
};

// The start-up rule: only SaveIni and ZeroIni decide.
[[nodiscard]] StartupSettings ApplyStartupRule(const GeneralSettings& general, LoadedLineSet saved);

// Reads the settings file (a missing or unreadable one gives the defaults) and applies the
// start-up rule. Where the data folder is not the executable's and holds no settings file yet,
// the file beside the executable is read. The template's knob positions follow the primary
// monitor's work area.
[[nodiscard]] StartupSettings ReadSettings(ui::Files& files, std::span<const ui::Monitor> monitors);

// The whole new file: General, then with SaveIni the line set, then Extra (the keys that differ
// from their defaults and those the file read had, WriteExtraSettings).
[[nodiscard]] IniStore BuildSettings(const GeneralSettings& general,
                                     std::span<const StoredLine> lines,
                                     ExtraKeySet extraKeysRead = 0);

// Replaces the settings file with the new one, in the encoding given, in one step. Throws
// FileWriteError with the full path when it cannot be written; the previous file then stays as it
// was.
void SaveSettings(ui::Files& files, const GeneralSettings& general,
                  std::span<const StoredLine> lines, TextEncoding encoding = TextEncoding::Ansi,
                  ExtraKeySet extraKeysRead = 0);

// Removes the temporary files of writes that the end of the program cut short from the data
// folder: files named as the toolkit names its temporary files (ui::IsTemporaryFileName), which
// only this program writes; every other file stays. The settings file beside them is whole (the
// old one or the new one), so nothing is lost.
void RemoveUnfinishedSave(ui::Files& files);

}  // namespace quillo
