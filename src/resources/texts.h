#pragma once
// Every user-visible text of the program, in one place. UTF-8 here; the platform layer turns it
// into UTF-16 at the window system's edge.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillo::texts {

inline constexpr const char* kAppTitle = "Quillo";

// Message boxes: captions by the kind of message, and the buttons.
inline constexpr const char* kCaptionInformation = "情報";
inline constexpr const char* kCaptionWarning = "警告";
inline constexpr const char* kYes = "はい(&Y)";
inline constexpr const char* kNo = "いいえ(&N)";
inline constexpr const char* kOk = "OK";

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
inline constexpr const char* kMnuAbout = "バージョン情報...";
inline constexpr const char* kMnuExit = "終了";

// A line's context menu.
inline constexpr const char* kMnuLineOption = "線の設定...";
inline constexpr const char* kMnuWayOfLine = "線の向き";
inline constexpr const char* kMnuVertical = "縦";
inline constexpr const char* kMnuHorizontal = "横";
inline constexpr const char* kMnuEraseLine = "この線を消す";

// The version box.
inline constexpr const char* kAboutCaption = "バージョン情報";
inline constexpr const char* kAboutProduct = "Quillo";
inline constexpr const char* kAboutVersion = "Version 1.44";

// Files: a write that the system refused (the error box adds the full stop), and a line set file
// that asks for more lines than one file may create.
[[nodiscard]] std::string CannotWriteFile(const std::string& path);
// The settings file exists but could not be read at start: it is kept as it is.
[[nodiscard]] std::string SettingsUnreadable(const std::string& path);
[[nodiscard]] std::string TooManyLines(const std::string& path, std::size_t loaded);

// Data files: their file dialogs, the question before an export over an existing file (with the
// file's name, without its folder), the notice for a file that cannot be replaced, and the question
// before an import.
inline constexpr const char* kDataFileFilter = "Quillo DATA files (*.qdf)|*.qdf";
inline constexpr const char* kDataFileExtension = "qdf";
[[nodiscard]] std::string OverwriteQuestion(const std::string& fileName);
[[nodiscard]] std::string FileInUse(const std::string& fileName);
inline constexpr const char* kImportQuestion =
    "すべての線を消して、データファイルを読み込みます。\r\nよろしいですか";

// The tray icon cannot be put into the notification area.
inline constexpr const char* kTrayIconUnavailable = "タスクトレイにアイコンを登録できません。";

// Hints of a line window: its position across its direction.
[[nodiscard]] std::string XHint(std::int32_t left);
[[nodiscard]] std::string YHint(std::int32_t top);

}  // namespace quillo::texts
