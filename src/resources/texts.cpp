/*
 * Builds two constant text tables, Japanese and English, by expanding one list of texts once per
 * language, and Of picks one by language. Messages that carry a path, number or name are built at
 * run time by Texts members that branch on english(). Hints made only of numbers and symbols are
 * free functions shared by both languages. Hotkey names join modifier prefixes to a key name
 * derived from the virtual-key code.
 */
#include "resources/texts.h"

#include <array>
#include <cstdio>
#include <utility>

#include "ui/hotkeys.h"

namespace quillo::texts {

namespace {

// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define QUILLO_JAPANESE(name, japanese, english) japanese,
// QUILLO_TEXTS applies the macro it is given to each text's name and its Japanese and English
// versions. These two keep one version, followed by a comma, so each expansion becomes the tail of
// an aggregate initialiser. The list's order must therefore follow Texts' fields after the
// language, palette names and form font.
#define QUILLO_ENGLISH(name, japanese, english) english,
constexpr Texts kJapanese = {ui::Language::Japanese, &kPaletteNamesJapanese, ui::kJapaneseFormFont,
                             QUILLO_TEXTS(QUILLO_JAPANESE)};
constexpr Texts kEnglish = {ui::Language::English, &kPaletteNamesEnglish, ui::kEnglishFormFont,
                            QUILLO_TEXTS(QUILLO_ENGLISH)};
#undef QUILLO_JAPANESE
#undef QUILLO_ENGLISH
// NOLINTEND(cppcoreguidelines-macro-usage)

}  // namespace

// Any language other than English gets the Japanese table.
const Texts& Of(ui::Language language) {
  return language == ui::Language::English ? kEnglish : kJapanese;
}

std::string Texts::CountTip(std::size_t lines) const {
  // 1 gives "Quillo (1 line)" and 3 gives "Quillo (3 lines)"; the Japanese form has no plural.
  if (english()) return "Quillo (" + std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
  return "Quillo (現在 " + std::to_string(lines) + " Line)";
}

std::string Texts::EraseFailed(std::int32_t lineNumber) const {
  if (english()) {
    return "Could not delete the line.\r\nNo: " + std::to_string(lineNumber) +
           "\r\nQuillo goes on.";
  }
  return "線の削除に失敗しました。\r\nNo: " + std::to_string(lineNumber) + "\r\n処理を続行します。";
}

std::string Texts::PositionOffMonitors(const std::string& axis, std::int32_t position) const {
  if (english()) {
    return axis + " = " + std::to_string(position) + " is not on any monitor.";
  }
  return axis + " = " + std::to_string(position) + " はどのモニターにもない位置です。";
}

std::string XHint(std::int32_t left) { return "X = " + std::to_string(left); }
std::string YHint(std::int32_t top) { return "Y = " + std::to_string(top); }
// left 100, toLeft 100, toRight 1820 gives "X = 100  ← 100 | 1820 →"; the distances are 64-bit.
std::string XDistancesHint(std::int32_t left, std::int64_t toLeft, std::int64_t toRight) {
  return XHint(left) + "  ← " + std::to_string(toLeft) + " | " + std::to_string(toRight) + " →";
}
// "Y = 40" with target T gives "Y = 40  [T]".
std::string SnappedHint(const std::string& hint, const std::string& target) {
  return hint + "  [" + target + "]";
}
std::string Texts::SnapWindowTitle(const std::string& title) const {
  if (english()) return "“" + title + "”";
  return "「" + title + "」";
}
std::string YDistancesHint(std::int32_t top, std::int64_t above, std::int64_t below) {
  return YHint(top) + "  ↑ " + std::to_string(above) + " | " + std::to_string(below) + " ↓";
}

std::string Texts::LogonStartFailed(const std::string& reason) const {
  if (english()) return "Cannot change the start at logon.\r\n" + reason;
  return "ログオン時の起動を設定できません。\r\n" + reason;
}

std::string Texts::CannotWriteFile(const std::string& path) const {
  if (english()) return "Cannot write to " + path;
  return path + " に書き込めません";
}

std::string Texts::SettingsUnreadable(const std::string& path) const {
  if (english()) {
    return "Cannot read " + path +
           ".\r\nQuillo starts with the default settings and does not write this file when it "
           "exits.";
  }
  return path +
         " を読み込めません。\r\n既定の設定で起動します。このファイルは終了時にも書き換えません。";
}

std::string Texts::HotkeyUsedTwice(const std::string& name) const {
  if (english()) return name + " is set for another command too. Give each command its own key.";
  return name + " は別の操作にも割り当てられています。操作ごとに違うキーを指定してください。";
}

std::string Texts::AutosaveFailed(const std::string& message) const {
  if (english()) {
    return message +
           "\r\nThe changed settings could not be saved. Quillo tries again when it exits.";
  }
  return message + "\r\n変更した設定を保存できませんでした。終了時にもう一度保存します。";
}

std::string Texts::TempFileUnreadable(const std::string& path) const {
  if (english()) {
    return "Cannot read " + path +
           ".\r\nThe lines of this window are not shown. The file is kept, and its lines are "
           "shown once it can be read.";
  }
  return path +
         " を読み込めません。\r\nこのウィンドウの線は表示しません。ファイルはそのまま残し、"
         "読み込めるようになったら表示します。";
}

std::string Texts::TempFileStillUnreadable(const std::string& path) const {
  if (english()) return "Still cannot read " + path + ".\r\nThe lines stay on the screen";
  return path + " をまだ読み込めません。\r\n線はそのまま表示しておきます";
}

std::string Texts::SettingsTooLarge(const std::string& path) const {
  if (english()) {
    return path +
           " is too large. Only its first 4 MiB were read.\r\nQuillo does not write this file "
           "when it exits.";
  }
  return path +
         " は大きすぎます。先頭の 4 MiB "
         "だけを読み込みました。\r\nこのファイルは終了時にも書き換えません。";
}

std::string Texts::TooManyLines(const std::string& path, std::size_t loaded) const {
  if (english()) {
    return path + " has too many lines. Only the first " + std::to_string(loaded) + " were read.";
  }
  return path + " には線が多すぎます。最初の " + std::to_string(loaded) +
         " 本だけを読み込みました。";
}

namespace {

// Keys with a name of their own, by virtual-key code. Letters, digits and function keys are
// named by rule (KeyName); most punctuation keys differ between keyboard layouts and go by code.
constexpr std::array<std::pair<std::uint32_t, const char*>, 26> kKeyNames = {{
    {0x08, "Backspace"}, {0x09, "Tab"},     {0x0D, "Enter"},       {0x13, "Pause"},
    {0x1B, "Esc"},       {0x20, "Space"},   {0x21, "PageUp"},      {0x22, "PageDown"},
    {0x23, "End"},       {0x24, "Home"},    {0x25, "Left"},        {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},    {0x2C, "PrintScreen"}, {0x2D, "Insert"},
    {0x2E, "Delete"},    {0x6A, "Num *"},   {0x6B, "Num +"},       {0x6D, "Num -"},
    {0x6E, "Num ."},     {0x6F, "Num /"},   {0xBC, ","},           {0xBD, "-"},
    {0xBE, "."},         {0x90, "NumLock"},
}};

// A key by its code; `unnamed` goes before the code of a key with no name ("キー 0xBA").
std::string KeyName(std::uint32_t key, const char* unnamed) {
  // These virtual-key codes equal the ASCII character, so 0x41 is named "A".
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    return std::string(1, static_cast<char>(key));
  }
  // Appended, not added to a literal: GCC 12 warns wrongly about the sum at -O3.
  std::string name;
  // Keypad digits: 0x63 gives "Num 3".
  if (key >= 0x60 && key <= 0x69) return name.append("Num ").append(std::to_string(key - 0x60));
  // 0x70 to 0x87 are F1 to F24: 0x7B − 0x70 + 1 gives "F12".
  if (key >= 0x70 && key <= 0x87) return name.append("F").append(std::to_string(key - 0x70 + 1));
  // Linear search of the 26 named keys; each code appears once.
  for (const auto& [code, known] : kKeyNames) {
    if (code == key) return known;
  }
  // Any other key gives the prefix and the code in at least two upper-case hex digits, so 0xBA
  // gives "Key 0xBA" in English. The 16 chars hold "0x", the up to eight digits of a 32-bit code
  // and the terminator.
  std::array<char, 16> code{};
  std::snprintf(code.data(), code.size(), "0x%02lX", static_cast<unsigned long>(key));
  return name.append(unnamed).append(code.data());
}

// The heading, then each name on a line of its own indented by four spaces; an empty list leaves
// the heading alone.
std::string NameList(const char* heading, const std::vector<std::string>& names) {
  std::string text = heading;
  for (const std::string& name : names) text += "\r\n    " + name;
  return text;
}

}  // namespace

// Forwards this table's language, so the prefix for a key with no name matches it.
std::string Texts::HotkeyName(std::uint32_t key, std::uint32_t modifiers) const {
  return texts::HotkeyName(key, modifiers, language);
}

std::string HotkeyName(std::uint32_t key, std::uint32_t modifiers, ui::Language language) {
  std::string name;
  // The prefixes always come in the order Ctrl, Alt, Shift, Win, whatever the bits: Control and
  // Shift with 'L' gives "Ctrl+Shift+L".
  if ((modifiers & ui::hotkey_modifiers::Control) != 0) name += "Ctrl+";
  if ((modifiers & ui::hotkey_modifiers::Alt) != 0) name += "Alt+";
  if ((modifiers & ui::hotkey_modifiers::Shift) != 0) name += "Shift+";
  if ((modifiers & ui::hotkey_modifiers::Win) != 0) name += "Win+";
  return name + KeyName(key, language == ui::Language::English ? "Key " : "キー ");
}

std::string Texts::HotkeysNotRegistered(const std::vector<std::string>& taken,
                                        const std::vector<std::string>& repeated,
                                        const std::vector<std::string>& refused,
                                        bool othersHeld) const {
  const bool en = english();
  // Each non-empty list becomes one part, a heading with its names; empty lists add nothing, and a
  // blank line separates the parts.
  std::vector<std::string> parts;
  if (!taken.empty()) {
    parts.push_back(NameList(en ? "These hotkeys are in use by another program:"
                                : "次のホットキーはほかのプログラムが使用中のため、使えません。",
                             taken));
  }
  if (!repeated.empty()) {
    parts.push_back(
        NameList(en ? "These hotkeys are set for an earlier command too and do not work for the "
                      "later one:"
                    : "次のホットキーはほかの操作と重なっているため、後の操作では使えません。",
                 repeated));
  }
  if (!refused.empty()) {
    parts.push_back(NameList(
        en ? "The system refused these hotkeys:" : "次のホットキーはシステムに登録できません。",
        refused));
  }
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += "\r\n\r\n";
    text += part;
  }
  // othersHeld adds a closing line, after a blank line, saying that the remaining hotkeys work.
  if (othersHeld)
    text += en ? "\r\n\r\nThe other hotkeys work." : "\r\n\r\nほかのホットキーは使えます。";
  return text;
}

// 50 gives "Intensity: 50%", the same text in both languages.
std::string IntensityHint(int percent) { return "Intensity: " + std::to_string(percent) + "%"; }

std::string Texts::CombColorHint(int red, int green, int blue) const {
  if (english()) {
    return "Red: " + std::to_string(red) + ", Green: " + std::to_string(green) +
           ", Blue: " + std::to_string(blue);
  }
  return "赤: " + std::to_string(red) + ", 緑: " + std::to_string(green) +
         ", 青: " + std::to_string(blue);
}

std::string Texts::OverwriteQuestion(const std::string& fileName) const {
  // The file name stands alone on the first line, and the question comes after a blank line.
  if (english()) return fileName + "\r\nThis file already exists.\r\n\r\nReplace it?";
  return fileName + "\r\nこのファイルはすでに存在します。\r\n\r\n上書きしますか？";
}

std::string Texts::DataFileUnreadable(const std::string& path) const {
  if (english()) return "Cannot read " + path + ".\r\nThe lines stay as they are.";
  return path + " を読み込めません。\r\n線はそのまま残します。";
}

std::string Texts::FileInUse(const std::string& fileName) const {
  if (english()) return fileName + "\r\nThis file is in use by another program.";
  return fileName + "\r\nこのファイルは他のプログラムで使用中です。";
}

}  // namespace quillo::texts
