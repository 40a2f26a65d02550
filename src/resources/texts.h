#pragma once
// Every user-visible text of the program, in one place, in Japanese and in English. UTF-8 here;
// the platform layer turns it into UTF-16 at the window system's edge.
//
// A window takes its texts when it is made, from the table of the language the program speaks
// then (texts::Of): a change of language reaches the windows opened after it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_font.h"
#include "ui/language.h"

namespace quillo::texts {

// Texts that read the same in both languages.
inline constexpr const char* kAppTitle = "Quillo";
inline constexpr const char* kInitialTip = "Quillo";
// The version box's first line. Its second line is "Version " and the program's version, which
// form_layouts.cpp takes from the project's (program_version.h), so that the number is written
// once.
inline constexpr const char* kAboutProduct = "Quillo";
inline constexpr const char* kOk = "OK";
// The dialog "位置": a line's position typed, X for a vertical line, Y for a horizontal one.
inline constexpr const char* kPositionX = "X:";
inline constexpr const char* kPositionY = "Y:";
// The information window's columns of the position, and the cursor's coordinates.
inline constexpr const char* kInfoX = "X";
inline constexpr const char* kInfoY = "Y";
inline constexpr const char* kInfoXStart = "X =";
inline constexpr const char* kInfoYStart = "Y =";
inline constexpr const char* kInfoXPrefix = "X = ";  // followed by the cursor's x
inline constexpr const char* kInfoYPrefix = "Y = ";
inline constexpr const char* kDataFileExtension = "qdf";
// The languages of the dialog "拡張設定", each named in itself.
inline constexpr const char* kLanguageJapanese = "日本語";
inline constexpr const char* kLanguageEnglish = "English";

// The texts that differ by language: name, Japanese, English. The English reads as a Windows
// utility's does: short, with the usual words ("Settings...", "Exit").
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define QUILLO_TEXTS(X)                                                                            \
  /* Message boxes: captions by the kind of message, and the buttons. */                           \
  X(CaptionInformation, "情報", "Information")                                                     \
  X(CaptionWarning, "警告", "Warning")                                                             \
  X(Yes, "はい(&Y)", "&Yes")                                                                       \
  X(No, "いいえ(&N)", "&No")                                                                       \
  X(Cancel, "キャンセル", "Cancel")                                                                \
  /* The choice after the settings could not be saved as the program ends. */                      \
  X(ExitSaveFailedChoice,                                                                          \
    "もう一度保存するか、保存せずに終了するか、終了をやめるかを選んでください。",                  \
    "Choose whether to try saving again, to exit without saving or to keep Quillo running.")       \
  X(Retry, "再試行(&R)", "&Retry")                                                                 \
  X(ExitWithoutSaving, "保存せずに終了(&E)", "&Exit without saving")                               \
  /* Questions of the line list and the tray menu. */                                              \
  X(ExitQuestion,                                                                                  \
    "Quilloを終了しますか？\r\n\r\nはい：Quilloを終了する。\r\n"                  \
    "いいえ：線を消してQuilloは終了しない。トレイに常駐する。",                                    \
    "Exit Quillo?\r\n\r\nYes: exit Quillo.\r\n"                                                    \
    "No: delete the line and keep Quillo running in the notification area.")                       \
  X(EraseAllQuestion, "すべての線を消します。よろしいですか", "Delete all lines?")                 \
  /* The tray menu. */                                                                             \
  X(MnuGeneralOption, "全般的な設定...", "Settings...")                                            \
  X(MnuAddLine, "線の追加", "Add line")                                                            \
  X(MnuLock, "ロック", "Lock")                                                                     \
  X(MnuMinimize, "最小化", "Minimize")                                                             \
  X(MnuAllEraseLine, "すべての線を消す", "Delete all lines")                                       \
  X(MnuDataFile, "データファイル", "Data file")                                                    \
  X(MnuSaveToLineDat, "書き出し...", "Export...")                                                  \
  X(MnuLoadFromLineDat, "読み込み...", "Import...")                                                \
  X(MnuInfo, "情報...", "Information...")                                                          \
  X(MnuExtra, "拡張設定...", "Advanced settings...")                                               \
  X(MnuAbout, "バージョン情報...", "About Quillo...")                                              \
  X(MnuExit, "終了", "Exit")                                                                       \
  /* A line's context menu. */                                                                     \
  X(MnuLineOption, "線の設定...", "Line settings...")                                              \
  X(MnuPosition, "位置...", "Position...")                                                         \
  X(MnuWayOfLine, "線の向き", "Direction")                                                         \
  X(MnuVertical, "縦", "Vertical")                                                                 \
  X(MnuHorizontal, "横", "Horizontal")                                                             \
  X(MnuEraseLine, "この線を消す", "Delete this line")                                              \
  /* The version box. */                                                                           \
  X(AboutCaption, "バージョン情報", "About Quillo")                                                \
  /* The general settings dialog and the line settings dialog. */                                  \
  X(GeneralOptionCaption, "全般的な設定", "Settings")                                              \
  X(LineOptionCaption, "線の設定", "Line Settings")                                                \
  X(PositionCaption, "位置", "Position")                                                           \
  X(PositionNotANumber, "位置は整数で入力してください。", "Enter the position as a whole number.") \
  X(LineDefaults, "線のデフォルト", "New lines")                                                   \
  X(ColorLabel, "色", "Color")                                                                     \
  X(FatLabel, "太さ", "Thickness")                                                                 \
  X(ShowKnob, "つまみを表示", "Show knob")                                                         \
  X(OtherColors, "その他の色...", "More colors...")                                                \
  X(KnobSize, "サイズ", "Size")                                                                    \
  X(KnobSmall, "小", "Small")                                                                      \
  X(KnobMedium, "中", "Medium")                                                                    \
  X(KnobLarge, "大", "Large")                                                                      \
  X(VKnobPosType, "横位置", "Horizontal position")                                                 \
  X(KnobLeft, "左", "Left")                                                                        \
  X(KnobFree, "任意", "Free")                                                                      \
  X(KnobRight, "右", "Right")                                                                      \
  X(HKnobPosType, "縦位置", "Vertical position")                                                   \
  X(KnobTop, "上", "Top")                                                                          \
  X(KnobBottom, "下", "Bottom")                                                                    \
  X(StartupState, "起動時の状態", "At startup")                                                    \
  X(ZeroIni, "0本で終了したときは次回も0本で起動する", "No lines if Quillo exited with none")      \
  X(ZeroStart, "常に０本で起動する", "Always no lines")                                            \
  X(SaveIni, "終了時の状態を復元する", "Lines of the last exit")                                   \
  X(AppHook, "ｱｸﾃｨﾌﾞｳｲﾝﾄﾞｳを監視", "Lines per window")                                             \
  /* The dialog of the extra options. */                                                           \
  X(ExtraOptionCaption, "拡張設定", "Advanced Settings")                                           \
  X(ShowDistances, "距離を表示する", "Show distances")                                             \
  X(SnapLines, "ドラッグ中に吸着する", "Snap while dragging")                                      \
  X(Hotkeys, "ホットキー", "Hotkeys")                                                              \
  X(HotkeyShowHide, "表示/非表示", "Show/hide")                                                    \
  X(HotkeyAddVertical, "縦線の追加", "Add vertical")                                               \
  X(HotkeyAddHorizontal, "横線の追加", "Add horizontal")                                           \
  X(HotkeyLock, "ロック", "Lock")                                                                  \
  /* A hotkey the dialog refuses at OK: one no program may hold system-wide. */                    \
  X(HotkeyNeedsModifier,                                                                           \
    "ホットキーには Ctrl、Alt、Win のどれかを含めるか、ファンクションキーを使ってください。",      \
    "A hotkey must hold Ctrl, Alt or Win, or be a function key.")                                  \
  X(StartAtLogon, "ログオン時に起動する", "Start at logon")                                        \
  X(LanguageLabel, "言語", "Language")                                                             \
  X(LanguageAutomatic, "自動", "Automatic")                                                        \
  /* The information window. */                                                                    \
  X(InfoCaption, "情報", "Information")                                                            \
  X(InfoIndex, "Index", "No.")                                                                     \
  X(InfoAspect, "向き", "Direction")                                                               \
  X(CursorCoordinates, "マウスカーソルの座標", "Mouse cursor")                                     \
  X(InfoOk, "Ok", "OK")                                                                            \
  X(InfoDelete, "削除", "Delete")                                                                  \
  X(InfoVertical, "縦", "Vertical")                                                                \
  X(InfoHorizontal, "横", "Horizontal")                                                            \
  /* Data files: the file dialogs' filter and the question before an import. */                    \
  X(DataFileFilter, "Quillo DATA files (*.qdf)|*.qdf", "Quillo data files (*.qdf)|*.qdf")          \
  X(ImportQuestion, "すべての線を消して、データファイルを読み込みます。\r\nよろしいですか",        \
    "All lines will be deleted and the data file imported.\r\nContinue?")                          \
  /* The tray icon cannot be put into the notification area. */                                    \
  X(TrayIconUnavailable, "タスクトレイにアイコンを登録できません。",                               \
    "Cannot add the icon to the notification area.")                                               \
  /* What a dragged line snapped to, at the end of its hint. */                                    \
  X(SnapLine, "線", "line")                                                                        \
  X(SnapCentre, "中央", "center")                                                                  \
  X(SnapThird, "3分の1", "third")                                                                  \
  X(SnapWindow, "ウィンドウ", "window")
// NOLINTEND(cppcoreguidelines-macro-usage)

// One text in both languages, for the tests that read the whole table.
struct TextPair {
  const char* name;
  const char* japanese;
  const char* english;
};

// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define QUILLO_TEXT_PAIR(name, japanese, english) TextPair{#name, japanese, english},
inline constexpr std::array kTextPairs = {QUILLO_TEXTS(QUILLO_TEXT_PAIR)};
#undef QUILLO_TEXT_PAIR
// NOLINTEND(cppcoreguidelines-macro-usage)

inline constexpr std::size_t kPaletteColors = 40;
// The colour picker's palette: the colours' names, row by row as the palette shows them.
inline constexpr std::array<const char*, kPaletteColors> kPaletteNamesJapanese = {
    "黒",     "茶",        "ｵﾘｰﾌﾞ",  "濃い緑",   "濃い青緑", "濃い青",   "ｲﾝﾃﾞｨｺﾞ",  "80% 灰色",
    "濃い赤", "ｵﾚﾝｼﾞ",     "濃い黄", "緑",       "青緑",     "青",       "ﾌﾞﾙｰｸﾞﾚｰ", "50% 灰色",
    "赤",     "薄いｵﾚﾝｼﾞ", "ﾗｲﾑ",    "ｼｰｸﾞﾘｰﾝ",  "ｱｸｱ",      "薄い青",   "紫",       "40% 灰色",
    "ﾋﾟﾝｸ",   "ｺﾞｰﾙﾄﾞ",    "黄",     "明るい緑", "水色",     "ｽｶｲﾌﾞﾙｰ",  "ﾌﾟﾗﾑ",     "25% 灰色",
    "ﾛｰｽﾞ",   "ﾍﾞｰｼﾞｭ",    "薄い黄", "薄い緑",   "薄い水色", "ﾍﾟｰﾙﾌﾞﾙｰ", "ﾗﾍﾞﾝﾀﾞｰ",  "白",
};
inline constexpr std::array<const char*, kPaletteColors> kPaletteNamesEnglish = {
    "Black",
    "Brown",
    "Olive Green",
    "Dark Green",
    "Dark Teal",
    "Dark Blue",
    "Indigo",
    "Gray-80%",
    "Dark Red",
    "Orange",
    "Dark Yellow",
    "Green",
    "Teal",
    "Blue",
    "Blue-Gray",
    "Gray-50%",
    "Red",
    "Light Orange",
    "Lime",
    "Sea Green",
    "Aqua",
    "Light Blue",
    "Violet",
    "Gray-40%",
    "Pink",
    "Gold",
    "Yellow",
    "Bright Green",
    "Turquoise",
    "Sky Blue",
    "Plum",
    "Gray-25%",
    "Rose",
    "Tan",
    "Light Yellow",
    "Light Green",
    "Light Turquoise",
    "Pale Blue",
    "Lavender",
    "White",
};
// The system colour cells, in English in both languages.
inline constexpr const char* kSystemColorNames[25] = {
    "system color: scroll bar",
    "system color: background",
    "system color: active caption",
    "system color: inactive caption",
    "system color: menu",
    "system color: window",
    "system color: window frame",
    "system color: menu text",
    "system color: window text",
    "system color: caption text",
    "system color: active border",
    "system color: inactive border",
    "system color: application workspace",
    "system color: highlight",
    "system color: highlight text",
    "system color: button face",
    "system color: button shadow",
    "system color: gray text",
    "system color: button text",
    "system color: inactive caption text",
    "system color: button highlight",
    "system color: 3D dark shadow",
    "system color: 3D light",
    "system color: info text",
    "system color: info background",
};

// The texts of one language: the table's texts as fields, and the texts made with values.
struct Texts {
  ui::Language language;
  const std::array<const char*, kPaletteColors>* paletteNames;
  // The font of the language's forms and message boxes.
  ui::FormFont formFont;
  // NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define QUILLO_TEXT_FIELD(name, japanese, english) const char* name;
  QUILLO_TEXTS(QUILLO_TEXT_FIELD)
#undef QUILLO_TEXT_FIELD
  // NOLINTEND(cppcoreguidelines-macro-usage)

  [[nodiscard]] bool english() const { return language == ui::Language::English; }

  // The tray icon's tip: the number of lines.
  [[nodiscard]] std::string CountTip(std::size_t lines) const;
  [[nodiscard]] std::string EraseFailed(std::int32_t lineNumber) const;
  // The dialog "位置": a typed position that no monitor holds, with its axis ("X", "Y").
  [[nodiscard]] std::string PositionOffMonitors(const std::string& axis,
                                                std::int32_t position) const;
  // A hotkey given to two commands, by the combination's name.
  [[nodiscard]] std::string HotkeyUsedTwice(const std::string& name) const;
  // The run entry for the start at logon could not be written or removed: the system's reason.
  [[nodiscard]] std::string LogonStartFailed(const std::string& reason) const;

  // Files: a write that the system refused (the error box adds the full stop).
  [[nodiscard]] std::string CannotWriteFile(const std::string& path) const;
  // The settings file exists but could not be read at start: it is kept as it is.
  [[nodiscard]] std::string SettingsUnreadable(const std::string& path) const;
  // A settings file longer than the program reads: only its start was read, and the file is
  // left as it is at exit so that nothing beyond that start is lost.
  [[nodiscard]] std::string SettingsTooLarge(const std::string& path) const;
  // The settings written a few seconds after a change could not be written: told once per run.
  [[nodiscard]] std::string AutosaveFailed(const std::string& message) const;
  // A per-window file that could not be read whole when its window became active (another
  // program holding it), and the error when that window is left with lines while it still
  // cannot.
  [[nodiscard]] std::string TempFileUnreadable(const std::string& path) const;
  [[nodiscard]] std::string TempFileStillUnreadable(const std::string& path) const;
  // A line set file that asks for more lines than one file may create.
  [[nodiscard]] std::string TooManyLines(const std::string& path, std::size_t loaded) const;

  // Data files: the question before an export over an existing file (with the file's name,
  // without its folder), the notice for a file that cannot be replaced, and a data file chosen
  // for import that could not be read whole (the lines on the screen stay).
  [[nodiscard]] std::string OverwriteQuestion(const std::string& fileName) const;
  [[nodiscard]] std::string FileInUse(const std::string& fileName) const;
  [[nodiscard]] std::string DataFileUnreadable(const std::string& path) const;

  // A system-wide hotkey as the user reads it, "Ctrl+Alt+G": the modifiers (ui::hotkey_modifiers
  // bits) in the order Ctrl, Alt, Shift, Win, then the key named from its virtual-key code.
  [[nodiscard]] std::string HotkeyName(std::uint32_t key, std::uint32_t modifiers) const;
  // The hotkeys that could not be registered, by name: those another program holds, those set
  // for two commands (the later command goes without), and those the system refused otherwise;
  // with othersHeld, the hotkeys that were registered are said to work.
  [[nodiscard]] std::string HotkeysNotRegistered(const std::vector<std::string>& taken,
                                                 const std::vector<std::string>& repeated,
                                                 const std::vector<std::string>& refused,
                                                 bool othersHeld) const;

  // Another program's window a line snapped to, by its title: "「メモ帳」", "“Notepad”".
  [[nodiscard]] std::string SnapWindowTitle(const std::string& title) const;
  // The colour picker: a palette cell's name, and a comb cell's colour ("赤: 255, 緑: 0, 青: 128").
  [[nodiscard]] const char* PaletteName(std::size_t cell) const { return paletteNames->at(cell); }
  [[nodiscard]] std::string CombColorHint(int red, int green, int blue) const;
};

// The table of a language.
[[nodiscard]] const Texts& Of(ui::Language language);

// A hotkey's name in a language (Texts::HotkeyName).
[[nodiscard]] std::string HotkeyName(std::uint32_t key, std::uint32_t modifiers,
                                     ui::Language language = ui::Language::Japanese);

// Hints of a line window: its position across its direction, the same in both languages.
[[nodiscard]] std::string XHint(std::int32_t left);
[[nodiscard]] std::string YHint(std::int32_t top);
// The same followed by the distances to the nearest parallel line or work area edge on each
// side: "X = 412  ← 112 | 88 →", "Y = 300  ↑ 40 | 60 ↓".
[[nodiscard]] std::string XDistancesHint(std::int32_t left, std::int64_t toLeft,
                                         std::int64_t toRight);
[[nodiscard]] std::string YDistancesHint(std::int32_t top, std::int64_t above, std::int64_t below);
// What a dragged line snapped to, after the rest of its hint: "X = 640  [中央]".
[[nodiscard]] std::string SnappedHint(const std::string& hint, const std::string& target);
// "Intensity: 73%": the colour comb's slider, the same in both languages.
[[nodiscard]] std::string IntensityHint(int percent);

}  // namespace quillo::texts
