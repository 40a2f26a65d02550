#pragma once
// Every user-visible text of the program, in one place. UTF-8 here; the platform layer turns it
// into UTF-16 at the window system's edge.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillo::texts {

inline constexpr const char* kAppTitle = "Quillo";

// Message boxes: captions by the kind of message, and the buttons.
inline constexpr const char* kCaptionInformation = "情報";
inline constexpr const char* kCaptionWarning = "警告";
inline constexpr const char* kYes = "はい(&Y)";
inline constexpr const char* kNo = "いいえ(&N)";
inline constexpr const char* kOk = "OK";
// The choice after the settings could not be saved as the program ends.
inline constexpr const char* kExitSaveFailedChoice =
    "もう一度保存するか、保存せずに終了するか、終了をやめるかを選んでください。";
inline constexpr const char* kRetry = "再試行(&R)";
inline constexpr const char* kExitWithoutSaving = "保存せずに終了(&E)";

// The font of every form and message box, −12 pixels at 96 dpi, in the Shift-JIS character set.
inline constexpr const char* kFormFontFace = "ＭＳ Ｐゴシック";

// The tray icon's tip: the number of lines.
[[nodiscard]] std::string CountTip(std::size_t lines);
inline constexpr const char* kInitialTip = "Quillo";

// Questions and notices of the line list and the tray menu.
inline constexpr const char* kExitQuestion =
    "Quilloを終了しますか？\r\n\r\nはい：Quilloを終了する。\r\nいいえ：線を消してQuilloは終了しない"
    "。"
    "トレイに常駐する。";
inline constexpr const char* kEraseAllQuestion = "すべての線を消します。よろしいですか";
[[nodiscard]] std::string EraseFailed(std::int32_t lineNumber);

// The tray menu.
inline constexpr const char* kMnuGeneralOption = "全般的な設定...";
inline constexpr const char* kMnuAddLine = "線の追加";
inline constexpr const char* kMnuLock = "ロック";
inline constexpr const char* kMnuMinimize = "最小化";
inline constexpr const char* kMnuAllEraseLine = "すべての線を消す";
inline constexpr const char* kMnuDataFile = "データファイル";
inline constexpr const char* kMnuSaveToLineDat = "書き出し...";
inline constexpr const char* kMnuLoadFromLineDat = "読み込み...";
inline constexpr const char* kMnuInfo = "情報...";
inline constexpr const char* kMnuExtra = "拡張設定...";
inline constexpr const char* kMnuAbout = "バージョン情報...";
inline constexpr const char* kMnuExit = "終了";

// A line's context menu.
inline constexpr const char* kMnuLineOption = "線の設定...";
inline constexpr const char* kMnuPosition = "位置...";
inline constexpr const char* kMnuWayOfLine = "線の向き";
inline constexpr const char* kMnuVertical = "縦";
inline constexpr const char* kMnuHorizontal = "横";
inline constexpr const char* kMnuEraseLine = "この線を消す";

// The version box. Its second line is "Version " and the program's version, which form_layouts.cpp
// takes from the project's (program_version.h), so that the number is written once.
inline constexpr const char* kAboutCaption = "バージョン情報";
inline constexpr const char* kAboutProduct = "Quillo";

// The general settings dialog and the line settings dialog.
inline constexpr const char* kGeneralOptionCaption = "全般的な設定";
inline constexpr const char* kLineOptionCaption = "線の設定";
// The dialog "位置": a line's position typed, X for a vertical line, Y for a horizontal one.
inline constexpr const char* kPositionCaption = "位置";
inline constexpr const char* kPositionX = "X:";
inline constexpr const char* kPositionY = "Y:";
inline constexpr const char* kPositionNotANumber = "位置は整数で入力してください。";
[[nodiscard]] std::string PositionOffMonitors(const std::string& axis, std::int32_t position);
inline constexpr const char* kCancel = "キャンセル";
inline constexpr const char* kLineDefaults = "線のデフォルト";
inline constexpr const char* kColorLabel = "色";
inline constexpr const char* kFatLabel = "太さ";
inline constexpr const char* kShowKnob = "つまみを表示";
inline constexpr const char* kOtherColors = "その他の色...";
inline constexpr const char* kKnobSize = "サイズ";
inline constexpr const char* kKnobSmall = "小";
inline constexpr const char* kKnobMedium = "中";
inline constexpr const char* kKnobLarge = "大";
inline constexpr const char* kVKnobPosType = "横位置";
inline constexpr const char* kKnobLeft = "左";
inline constexpr const char* kKnobFree = "任意";
inline constexpr const char* kKnobRight = "右";
inline constexpr const char* kHKnobPosType = "縦位置";
inline constexpr const char* kKnobTop = "上";
inline constexpr const char* kKnobBottom = "下";
inline constexpr const char* kStartupState = "起動時の状態";
inline constexpr const char* kZeroIni = "0本で終了したときは次回も0本で起動する";
inline constexpr const char* kZeroStart = "常に０本で起動する";
inline constexpr const char* kSaveIni = "終了時の状態を復元する";
inline constexpr const char* kAppHook = "ｱｸﾃｨﾌﾞｳｲﾝﾄﾞｳを監視";

// The dialog of the extra options.
inline constexpr const char* kExtraOptionCaption = "拡張設定";
inline constexpr const char* kShowDistances = "距離を表示する";
inline constexpr const char* kSnapLines = "ドラッグ中に吸着する";
inline constexpr const char* kHotkeys = "ホットキー";
inline constexpr const char* kHotkeyShowHide = "表示/非表示";
inline constexpr const char* kHotkeyAddVertical = "縦線の追加";
inline constexpr const char* kHotkeyAddHorizontal = "横線の追加";
inline constexpr const char* kHotkeyLock = "ロック";
// A hotkey the dialog refuses at OK: one no program may hold system-wide, and one given to two
// commands (by the combination's name).
inline constexpr const char* kHotkeyNeedsModifier =
    "ホットキーには Ctrl、Alt、Win のどれかを含めるか、ファンクションキーを使ってください。";
[[nodiscard]] std::string HotkeyUsedTwice(const std::string& name);
inline constexpr const char* kStartAtLogon = "ログオン時に起動する";
// The run entry for the start at logon could not be written or removed: the system's reason.
[[nodiscard]] std::string LogonStartFailed(const std::string& reason);
// The information window.
inline constexpr const char* kInfoCaption = "情報";
inline constexpr const char* kInfoIndex = "Index";
inline constexpr const char* kInfoAspect = "向き";
inline constexpr const char* kInfoX = "X";
inline constexpr const char* kInfoY = "Y";
inline constexpr const char* kCursorCoordinates = "マウスカーソルの座標";
inline constexpr const char* kInfoXStart = "X =";
inline constexpr const char* kInfoYStart = "Y =";
inline constexpr const char* kInfoOk = "Ok";
inline constexpr const char* kInfoDelete = "削除";
inline constexpr const char* kInfoVertical = "縦";
inline constexpr const char* kInfoHorizontal = "横";
inline constexpr const char* kInfoXPrefix = "X = ";  // followed by the cursor's x
inline constexpr const char* kInfoYPrefix = "Y = ";

// Files: a write that the system refused (the error box adds the full stop), and a line set file
// that asks for more lines than one file may create.
[[nodiscard]] std::string CannotWriteFile(const std::string& path);
// The settings file exists but could not be read at start: it is kept as it is.
// A settings file longer than the program reads: only its start was read, and the file is left
// as it is at exit so that nothing beyond that start is lost.
[[nodiscard]] std::string SettingsTooLarge(const std::string& path);
[[nodiscard]] std::string SettingsUnreadable(const std::string& path);
// The settings written a few seconds after a change could not be written: told once per run.
[[nodiscard]] std::string AutosaveFailed(const std::string& message);
// A per-window file that could not be read whole when its window became active (another
// program holding it), and the error when that window is left with lines while it still cannot.
[[nodiscard]] std::string TempFileUnreadable(const std::string& path);
[[nodiscard]] std::string TempFileStillUnreadable(const std::string& path);
[[nodiscard]] std::string TooManyLines(const std::string& path, std::size_t loaded);

// Data files: their file dialogs, the question before an export over an existing file (with the
// file's name, without its folder), the notice for a file that cannot be replaced, and the question
// before an import.
inline constexpr const char* kDataFileFilter = "Quillo DATA files (*.qdf)|*.qdf";
inline constexpr const char* kDataFileExtension = "qdf";
[[nodiscard]] std::string OverwriteQuestion(const std::string& fileName);
[[nodiscard]] std::string FileInUse(const std::string& fileName);
// A data file chosen for import that could not be read whole: the lines on the screen stay.
[[nodiscard]] std::string DataFileUnreadable(const std::string& path);
inline constexpr const char* kImportQuestion =
    "すべての線を消して、データファイルを読み込みます。\r\nよろしいですか";

// The tray icon cannot be put into the notification area.
inline constexpr const char* kTrayIconUnavailable = "タスクトレイにアイコンを登録できません。";

// A system-wide hotkey as the user reads it, "Ctrl+Alt+G": the modifiers (ui::hotkey_modifiers
// bits) in the order Ctrl, Alt, Shift, Win, then the key named from its virtual-key code.
[[nodiscard]] std::string HotkeyName(std::uint32_t key, std::uint32_t modifiers);
// The hotkeys that could not be registered, by name: those another program holds, those set for
// two commands (the later command goes without), and those the system refused otherwise; with
// othersHeld, the hotkeys that were registered are said to work.
[[nodiscard]] std::string HotkeysNotRegistered(const std::vector<std::string>& taken,
                                               const std::vector<std::string>& repeated,
                                               const std::vector<std::string>& refused,
                                               bool othersHeld);

// Hints of a line window: its position across its direction.
[[nodiscard]] std::string XHint(std::int32_t left);
[[nodiscard]] std::string YHint(std::int32_t top);
// The same followed by the distances to the nearest parallel line or work area edge on each
// side: "X = 412  ← 112 | 88 →", "Y = 300  ↑ 40 | 60 ↓".
[[nodiscard]] std::string XDistancesHint(std::int32_t left, std::int64_t toLeft,
                                         std::int64_t toRight);
[[nodiscard]] std::string YDistancesHint(std::int32_t top, std::int64_t above, std::int64_t below);
// What a dragged line snapped to, after the rest of its hint: "X = 640  [中央]".
[[nodiscard]] std::string SnappedHint(const std::string& hint, const std::string& target);
inline constexpr const char* kSnapLine = "線";
inline constexpr const char* kSnapCentre = "中央";
inline constexpr const char* kSnapThird = "3分の1";
inline constexpr const char* kSnapWindow = "ウィンドウ";
// Another program's window by its title: "「メモ帳」".
[[nodiscard]] std::string SnapWindowTitle(const std::string& title);

// The colour picker: the palette's colour names (row by
// row, as the palette shows them), the system colour cells and the colour comb's hints.
inline constexpr const char* kPaletteNames[40] = {
    "黒",     "茶",        "ｵﾘｰﾌﾞ",  "濃い緑",   "濃い青緑", "濃い青",   "ｲﾝﾃﾞｨｺﾞ",  "80% 灰色",
    "濃い赤", "ｵﾚﾝｼﾞ",     "濃い黄", "緑",       "青緑",     "青",       "ﾌﾞﾙｰｸﾞﾚｰ", "50% 灰色",
    "赤",     "薄いｵﾚﾝｼﾞ", "ﾗｲﾑ",    "ｼｰｸﾞﾘｰﾝ",  "ｱｸｱ",      "薄い青",   "紫",       "40% 灰色",
    "ﾋﾟﾝｸ",   "ｺﾞｰﾙﾄﾞ",    "黄",     "明るい緑", "水色",     "ｽｶｲﾌﾞﾙｰ",  "ﾌﾟﾗﾑ",     "25% 灰色",
    "ﾛｰｽﾞ",   "ﾍﾞｰｼﾞｭ",    "薄い黄", "薄い緑",   "薄い水色", "ﾍﾟｰﾙﾌﾞﾙｰ", "ﾗﾍﾞﾝﾀﾞｰ",  "白",
};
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
// "Intensity: 73%": the comb's slider.
[[nodiscard]] std::string IntensityHint(int percent);
// "赤: 255, 緑: 0, 青: 128": a comb cell's colour.
[[nodiscard]] std::string CombColorHint(int red, int green, int blue);

}  // namespace quillo::texts
