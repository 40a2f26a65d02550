/*
 * Picks where settings and per-window sets live: beside the executable if files can be created
 * there, else a created folder under the user's application data, else beside anyway.
 */
#include "app/data_folder.h"

namespace quillo {

std::string ChooseDataFolder(ui::Files& files) {
  std::string beside = files.exeFolder();
  if (files.canCreateFiles(beside)) return beside;
  const std::string userData = files.userDataFolder();
  if (userData.empty()) return beside;
  std::string own = userData + kUserDataFolderName + "\\";
  // Creating the folder is not enough; if no file can be created in it, the executable's folder is
  // used instead.
  if (!files.createFolder(own) || !files.canCreateFiles(own)) return beside;
  return own;
}

}  // namespace quillo
