#include "resources/texts.h"

namespace quillo::texts {

std::string CountTip(std::size_t lines) {
  return "Quillo (現在 " + std::to_string(lines) + " Line)";
}

std::string EraseFailed(std::int32_t lineNumber) {
  return "線の削除に失敗しました。\r\nNo: " + std::to_string(lineNumber) + "\r\n処理を続行します。";
}

std::string PositionOffMonitors(const std::string& axis, std::int32_t position) {
  return axis + " = " + std::to_string(position) + " はどのモニターにもない位置です。";
}

std::string XHint(std::int32_t left) { return "X = " + std::to_string(left); }
std::string YHint(std::int32_t top) { return "Y = " + std::to_string(top); }
std::string XDistancesHint(std::int32_t left, std::int64_t toLeft, std::int64_t toRight) {
  return XHint(left) + "  ← " + std::to_string(toLeft) + " | " + std::to_string(toRight) + " →";
}
std::string SnappedHint(const std::string& hint, const std::string& target) {
  return hint + "  [" + target + "]";
}
std::string SnapWindowTitle(const std::string& title) { return "「" + title + "」"; }
std::string YDistancesHint(std::int32_t top, std::int64_t above, std::int64_t below) {
  return YHint(top) + "  ↑ " + std::to_string(above) + " | " + std::to_string(below) + " ↓";
}

std::string CannotWriteFile(const std::string& path) { return path + " に書き込めません"; }

std::string SettingsUnreadable(const std::string& path) {
  return path +
         " を読み込めません。\r\n既定の設定で起動します。このファイルは終了時にも書き換えません。";
}

std::string TempFileUnreadable(const std::string& path) {
  return path +
         " を読み込めません。\r\nこのウィンドウの線は表示しません。ファイルはそのまま残し、"
         "読み込めるようになったら表示します。";
}

std::string TempFileStillUnreadable(const std::string& path) {
  return path + " をまだ読み込めません。\r\n線はそのまま表示しておきます";
}

std::string SettingsTooLarge(const std::string& path) {
  return path +
         " は大きすぎます。先頭の 4 MiB "
         "だけを読み込みました。\r\nこのファイルは終了時にも書き換えません。";
}

std::string TooManyLines(const std::string& path, std::size_t loaded) {
  return path + " には線が多すぎます。最初の " + std::to_string(loaded) +
         " 本だけを読み込みました。";
}

std::string IntensityHint(int percent) { return "Intensity: " + std::to_string(percent) + "%"; }

std::string CombColorHint(int red, int green, int blue) {
  return "赤: " + std::to_string(red) + ", 緑: " + std::to_string(green) +
         ", 青: " + std::to_string(blue);
}

std::string OverwriteQuestion(const std::string& fileName) {
  return fileName + "\r\nこのファイルはすでに存在します。\r\n\r\n上書きしますか？";
}

std::string FileInUse(const std::string& fileName) {
  return fileName + "\r\nこのファイルは他のプログラムで使用中です。";
}

}  // namespace quillo::texts
