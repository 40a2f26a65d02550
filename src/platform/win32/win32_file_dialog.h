#pragma once
// The common dialogs for saving and opening a file (GetSaveFileNameW, GetOpenFileNameW).

#include <windows.h>

#include <optional>
#include <string>

#include "ui/file_dialog.h"

namespace win32 {

// Shows the dialog, owned by `owner`, and returns the full path chosen, or nothing when the user
// cancelled. Explorer style and resizable, with the read-only box hidden; it neither asks about
// overwriting nor demands that the file exist, and it leaves the current folder as it was. While
// it is open the program's other visible windows are disabled, as a message box does. Throws
// std::runtime_error when the system cannot show the dialog.
std::optional<std::string> ShowFileDialog(const ui::FileDialogSpec& description, HWND owner);

}  // namespace win32
