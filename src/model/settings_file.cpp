#include "model/settings_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace quillo {

namespace {

constexpr std::string_view kGeneralSection = "General";
// How many names of the executable's folder are looked at for unfinished saves: a bound on the
// time a folder of any size can take at start.
constexpr std::size_t kMaxFilesScanned = 100000;

struct GeneralKey {
  std::string_view name;
  std::int32_t (*get)(const GeneralSettings&);
  void (*set)(GeneralSettings&, std::int32_t);
};

// The keys of the General section in writing order. Their defaults are the built-in settings.
constexpr std::array<GeneralKey, 12> kGeneralKeys{{
    {"AppHook", [](const GeneralSettings& g) { return g.AppHook ? 1 : 0; },
     [](GeneralSettings& g, std::int32_t v) { g.AppHook = v != 0; }},
    {"ZeroStart", [](const GeneralSettings& g) { return g.ZeroStart ? 1 : 0; },
     [](GeneralSettings& g, std::int32_t v) { g.ZeroStart = v != 0; }},
    {"SaveIni", [](const GeneralSettings& g) { return g.SaveIni ? 1 : 0; },
     [](GeneralSettings& g, std::int32_t v) { g.SaveIni = v != 0; }},
    {"ZeroIni", [](const GeneralSettings& g) { return g.ZeroIni ? 1 : 0; },
     [](GeneralSettings& g, std::int32_t v) { g.ZeroIni = v != 0; }},
    {"LockUse", [](const GeneralSettings& g) { return g.LockUse ? 1 : 0; },
     [](GeneralSettings& g, std::int32_t v) { g.LockUse = v != 0; }},
    {"NewLineColor",
     [](const GeneralSettings& g) { return static_cast<std::int32_t>(g.Template.Color); },
     [](GeneralSettings& g, std::int32_t v) { g.Template.Color = static_cast<ui::Color>(v); }},
    {"Fat", [](const GeneralSettings& g) { return g.Template.Fat; },
     [](GeneralSettings& g, std::int32_t v) { g.Template.Fat = v; }},
    {"ShowKnob", [](const GeneralSettings& g) { return g.Template.ShowKnob ? 1 : 0; },
     [](GeneralSettings& g, std::int32_t v) { g.Template.ShowKnob = v != 0; }},
    {"KnobType", [](const GeneralSettings& g) { return g.Template.KnobType; },
     [](GeneralSettings& g, std::int32_t v) { g.Template.KnobType = v; }},
    {"KnobSize", [](const GeneralSettings& g) { return g.Template.KnobSize; },
     [](GeneralSettings& g, std::int32_t v) { g.Template.KnobSize = v; }},
    {"HKnobPosType", [](const GeneralSettings& g) { return g.Template.HKnobPosType; },
     [](GeneralSettings& g, std::int32_t v) { g.Template.HKnobPosType = v; }},
    {"VKnobPosType", [](const GeneralSettings& g) { return g.Template.VKnobPosType; },
     [](GeneralSettings& g, std::int32_t v) { g.Template.VKnobPosType = v; }},
}};

constexpr std::string_view kExtraSection = "Extra";

// The highest key code a hotkey may name, and the modifier bits a file may set.
constexpr std::uint32_t kMaxHotkeyKey = 254;
constexpr std::uint32_t kKnownHotkeyModifiers =
    hotkey_mod::Shift | hotkey_mod::Control | hotkey_mod::Alt | hotkey_mod::Win;

struct ExtraKey {
  std::string_view name;
  std::int32_t (*get)(const ExtraSettings&);
  // False when the value is out of the key's bounds: the default stays.
  bool (*set)(ExtraSettings&, std::int32_t);
  // Written at its default too when the file had it (an option turned back); otherwise only
  // when it differs from the default.
  bool keptAtDefault = true;
};

template <HotkeyAction action>
constexpr ExtraKey HotkeyKey(std::string_view name) {
  return {name, [](const ExtraSettings& e) { return EncodeHotkey(e.hotkey(action)); },
          [](ExtraSettings& e, std::int32_t v) {
            // A combination that no program may hold (a letter alone) is no hotkey.
            const Hotkey hotkey = DecodeHotkey(v);
            if (v != 0 && !UsableHotkey(hotkey)) return false;
            e.hotkey(action) = hotkey;
            return true;
          }};
}

// The keys of the section "Extra" in writing order. Their defaults are those of ExtraSettings.
constexpr std::array<ExtraKey, 8> kExtraKeys{{
    {"Distances", [](const ExtraSettings& e) { return e.ShowDistances ? 1 : 0; },
     [](ExtraSettings& e, std::int32_t v) {
       e.ShowDistances = v != 0;
       return true;
     }},
    {"Snap", [](const ExtraSettings& e) { return e.SnapLines ? 1 : 0; },
     [](ExtraSettings& e, std::int32_t v) {
       e.SnapLines = v != 0;
       return true;
     }},
    HotkeyKey<HotkeyAction::ShowHide>("HotkeyShowHide"),
    HotkeyKey<HotkeyAction::AddVertical>("HotkeyAddVertical"),
    HotkeyKey<HotkeyAction::AddHorizontal>("HotkeyAddHorizontal"),
    HotkeyKey<HotkeyAction::Lock>("HotkeyLock"),
    {"StartAtLogon", [](const ExtraSettings& e) { return e.StartAtLogon ? 1 : 0; },
     [](ExtraSettings& e, std::int32_t v) {
       e.StartAtLogon = v != 0;
       return true;
     }},
    // The language chosen in the dialog; written only while one is chosen, so that a file of a
    // user who leaves it to the system reads the same on every system.
    {"Language", [](const ExtraSettings& e) { return static_cast<std::int32_t>(e.Language); },
     [](ExtraSettings& e, std::int32_t v) {
       if (v < 0 || v > static_cast<std::int32_t>(LanguageChoice::English)) return false;
       e.Language = static_cast<LanguageChoice>(v);
       return true;
     },
     false},
}};

}  // namespace

std::int32_t EncodeHotkey(const Hotkey& hotkey) {
  if (hotkey.empty()) return 0;
  return static_cast<std::int32_t>(((hotkey.modifiers & kKnownHotkeyModifiers) << 8U) |
                                   (hotkey.key & 0xFFU));
}

Hotkey DecodeHotkey(std::int32_t value) {
  if (value <= 0) return {};
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t key = bits & 0xFFU;
  const std::uint32_t modifiers = bits >> 8U;
  if (key == 0 || key > kMaxHotkeyKey || (modifiers & ~kKnownHotkeyModifiers) != 0) return {};
  return {.key = key, .modifiers = modifiers};
}

ExtraSettings ReadExtraSettings(const IniStore& store) {
  ExtraSettings extra;
  for (const ExtraKey& key : kExtraKeys) {
    const std::optional<std::string_view> value = store.get(kExtraSection, key.name);
    if (!value) continue;
    if (const std::optional<std::int32_t> number = ParseIniInteger(*value)) {
      static_cast<void>(key.set(extra, *number));
    }
  }
  // One combination does one thing: a later command given the combination of an earlier one
  // goes without, as the dialog would not have let it be chosen.
  for (std::size_t later = 1; later < kHotkeyActions; ++later) {
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      if (!extra.Hotkeys[later].empty() && extra.Hotkeys[later] == extra.Hotkeys[earlier]) {
        extra.Hotkeys[later] = {};
      }
    }
  }
  return extra;
}

ExtraKeySet ExtraKeysIn(const IniStore& store) {
  ExtraKeySet present = 0;
  for (std::size_t i = 0; i < kExtraKeys.size(); ++i) {
    if (store.get(kExtraSection, kExtraKeys[i].name)) present |= ExtraKeySet{1} << i;
  }
  return present;
}

void WriteExtraSettings(IniStore& store, const ExtraSettings& extra, ExtraKeySet alsoWrite) {
  const ExtraSettings defaults;
  std::optional<IniStore::SectionId> section;
  for (std::size_t i = 0; i < kExtraKeys.size(); ++i) {
    const ExtraKey& key = kExtraKeys[i];
    const bool kept = key.keptAtDefault && (alsoWrite & (ExtraKeySet{1} << i)) != 0;
    if (key.get(extra) == key.get(defaults) && !kept) continue;
    // The section comes into being with its first key: a file of a user who never changed an
    // option has none.
    if (!section) section = store.section(kExtraSection);
    store.set(*section, key.name, FormatIniInteger(key.get(extra)));
  }
}

std::string SettingsFilePath(const ui::Files& files) {
  return files.dataFolder() + kSettingsFileName;
}

GeneralSettings ReadGeneralSettings(const IniStore& store, const ui::Rect& workArea) {
  const GeneralSettings defaults = DefaultGeneralSettings();
  GeneralSettings general = defaults;
  for (const GeneralKey& key : kGeneralKeys) {
    key.set(general, ReadIniInteger(store, kGeneralSection, key.name, key.get(defaults)));
  }
  // The knob positions are not stored: they follow the work area and the KnobSize just read.
  CompleteTemplate(general.Template, workArea);
  return general;
}

void WriteGeneralSettings(IniStore& store, const GeneralSettings& general) {
  const IniStore::SectionId section = store.section(kGeneralSection);
  for (const GeneralKey& key : kGeneralKeys) {
    store.set(section, key.name, FormatIniInteger(key.get(general)));
  }
}

StartupSettings ApplyStartupRule(const GeneralSettings& general, LoadedLineSet saved) {
  StartupSettings startup;
  startup.general = general;
  if (!general.SaveIni) return startup;
  startup.tooManyLines = saved.tooMany();
  startup.restored = saved.lines.size();
  startup.lines = std::move(saved.lines);
  if (startup.lines.empty() && !general.ZeroIni) {
    startup.lines.push_back({.settings = NewLineRecord(general.Template, aspect::Vertical),
                             .position = {-1, -1},
                             .atCursor = true});
  }
  return startup;
}

StartupSettings ReadSettings(ui::Files& files, std::span<const ui::Monitor> monitors) {
  std::string path = SettingsFilePath(files);
  // A copy that keeps its settings elsewhere than beside itself starts, the first time, from the
  // file beside it.
  const bool elsewhere = files.dataFolder() != files.exeFolder();
  if (elsewhere && !files.fileExists(path)) path = files.exeFolder() + kSettingsFileName;
  const IniFile file = ReadIniFile(files, path);
  GeneralSettings general = ReadGeneralSettings(file.store, ui::PrimaryMonitor(monitors).workArea);
  general.Extra = ReadExtraSettings(file.store);
  LoadedLineSet saved;
  if (general.SaveIni) saved = LoadLineSet(file.store, general.Template, monitors);
  StartupSettings startup = ApplyStartupRule(general, std::move(saved));
  startup.fileStatus = file.status;
  startup.fileTruncated = file.truncated;
  startup.fileEncoding = file.encoding;
  startup.extraKeys = ExtraKeysIn(file.store);
  startup.path = path;
  startup.readFromElsewhere = path != SettingsFilePath(files);
  return startup;
}

IniStore BuildSettings(const GeneralSettings& general, std::span<const StoredLine> lines,
                       ExtraKeySet extraKeysRead) {
  IniStore store;
  WriteGeneralSettings(store, general);
  if (general.SaveIni) SaveLineSet(store, lines);
  WriteExtraSettings(store, general.Extra, extraKeysRead);
  return store;
}

void SaveSettings(ui::Files& files, const GeneralSettings& general,
                  std::span<const StoredLine> lines, TextEncoding encoding,
                  ExtraKeySet extraKeysRead) {
  WriteIniFile(files, SettingsFilePath(files), BuildSettings(general, lines, extraKeysRead),
               encoding);
}

void RemoveUnfinishedSave(ui::Files& files) {
  const std::string folder = files.dataFolder();
  for (const std::string& name : files.listFiles(folder, kMaxFilesScanned)) {
    if (ui::IsTemporaryFileName(name)) files.deleteFile(folder + name);
  }
}

}  // namespace quillo
