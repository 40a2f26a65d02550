#pragma once
// Where the program keeps its settings file and its per-window sets. A copy in a folder it can
// write keeps them beside itself, so that the folder can go on a USB stick; a copy in a folder it
// cannot write (Program Files, a read-only share, a system-wide package) keeps them in the
// user's own application-data folder, so that its settings are kept and its exit never fails
// for that alone.

#include <string>

#include "ui/files.h"

namespace quillo {

// The folder inside the user's application-data folder.
inline constexpr const char* kUserDataFolderName = "Quillo";

// The executable's folder when a file can be created there; else "Quillo" in the user's
// application-data folder (created when missing), when a file can be created there; else the
// executable's folder after all, where a failed save then says why.
[[nodiscard]] std::string ChooseDataFolder(ui::Files& files);

}  // namespace quillo
