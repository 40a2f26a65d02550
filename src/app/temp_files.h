#pragma once
// The per-window line set files: one file per window handle in the folder "temp" of the data
// folder (ui::Files::dataFolder, the executable's folder unless it cannot be written), named "qo_",
// the handle as "%8d" and ".tmp".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/files.h"
#include "ui/top_level_windows.h"

namespace quillo {

// The folder of the per-window files, with its trailing separator.
[[nodiscard]] std::string TempFolder(const ui::Files& files);

// The folder of the per-window files of an instance in logon session `session` that runs while
// an instance of another session uses the folder "temp": "temp\\session-N\\" inside it.
[[nodiscard]] std::string SessionTempFolder(const ui::Files& files, std::uint32_t session);

// The name of the lock across logon sessions that the instance using the folder "temp" of the
// data folder holds: one name per folder, whatever its case, with no path separator in it.
[[nodiscard]] std::string TempFolderLockName(std::string_view dataFolder);

// "qo_", the handle as a signed 32-bit number right-aligned in at least eight characters padded
// with spaces, and ".tmp": a six-digit handle gives two spaces before its digits, one of eight
// digits or more none.
[[nodiscard]] std::string TempFileBaseName(ui::WindowHandle window);

// The full path of the window's file.
[[nodiscard]] std::string TempFileName(const ui::Files& files, ui::WindowHandle window);

// The handle a file name stands for, when the name is exactly what TempFileBaseName gives for it.
[[nodiscard]] std::optional<ui::WindowHandle> HandleOfTempFile(std::string_view name);

// A temporary file of the toolkit's atomic writes (ui::IsTemporaryFileName), through which the
// windows' files are written: one that exists outside a write is what a run cut short left.
[[nodiscard]] bool IsUnfinishedTempFile(std::string_view name);

}  // namespace quillo
