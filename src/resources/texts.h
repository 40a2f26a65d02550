#pragma once
// Every user-visible text of the program, in one place. UTF-8 here; the platform layer turns it
// into UTF-16 at the window system's edge.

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

// Files: a write that the system refused (the error box adds the full stop), and a line set file
// that asks for more lines than one file may create.
[[nodiscard]] std::string CannotWriteFile(const std::string& path);
[[nodiscard]] std::string TooManyLines(const std::string& path, std::size_t loaded);

// The tray icon cannot be put into the notification area.
inline constexpr const char* kTrayIconUnavailable = "タスクトレイにアイコンを登録できません。";

// Hints of a line window: its position across its direction.
[[nodiscard]] std::string XHint(std::int32_t left);
[[nodiscard]] std::string YHint(std::int32_t top);

}  // namespace quillo::texts
