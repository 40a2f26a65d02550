#include "app/data_file_commands.h"

#include <cstddef>
#include <optional>
#include <string>

#include "app/command_guards.h"
#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"
#include "ui/files.h"
#include "ui/message_box.h"

namespace quillo {

namespace {

// Both dialogs open in the program's folder each time, whatever folder the user chose last.
ui::FileDialogSpec DataFileDialog(ui::FileDialogKind kind, const ui::Files& files) {
  ui::FileDialogSpec description;
  description.kind = kind;
  description.filter = texts::kDataFileFilter;
  description.defaultExtension = texts::kDataFileExtension;
  description.initialFolder = files.exeFolder();
  return description;
}

// The questions name the file alone; its folder is the one the user has just chosen.
std::string FileNameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void ShowInUse(ui::Toolkit& toolkit, const std::string& path) {
  toolkit.showMessageBox(ui::WarningNotice(texts::FileInUse(FileNameOf(path))));
}

}  // namespace

void SaveToLineDat(ui::Toolkit& toolkit, TfrmMain& main) {
  const TrayIconPaused paused(main.TrayIcon1());
  ui::Files& files = toolkit.files();
  const std::optional<std::string> path =
      toolkit.showFileDialog(DataFileDialog(ui::FileDialogKind::Save, files));
  if (!path) return;
  if (files.fileExists(*path)) {
    if (toolkit.showMessageBox(ui::YesNoQuestion(texts::OverwriteQuestion(FileNameOf(*path)))) ==
        ui::MessageResult::No) {
      return;
    }
    // Told before anything is written: the old file stays as it is.
    if (!files.replaceable(*path)) {
      ShowInUse(toolkit, *path);
      return;
    }
  }
  try {
    // A fresh file: no section of an old one survives. It is written beside the old one under a
    // temporary name of the program's own and moved over it, so a write that fails leaves the old
    // file whole and nothing else in the folder is touched.
    SaveLineSetFile(files, *path, main.CurrentLines(), true);
  } catch (const FileWriteError& error) {
    // Another program took hold of the file after the test above; the old file is still whole.
    if (error.step() != ui::WriteStatus::CannotReplace) throw;
    ShowInUse(toolkit, *path);
  }
}

void LoadFromLineDat(ui::Toolkit& toolkit, TfrmMain& main) {
  const TrayIconPaused paused(main.TrayIcon1());
  // Asked before the file dialog: the lines go only once a file has been chosen.
  if (toolkit.showMessageBox(ui::YesNoQuestion(texts::kImportQuestion)) == ui::MessageResult::No) {
    return;
  }
  const std::optional<std::string> path =
      toolkit.showFileDialog(DataFileDialog(ui::FileDialogKind::Open, toolkit.files()));
  if (!path) return;
  // Read before anything is erased: a name that names no file, a file another program holds, a
  // drive that went away or bytes that are no text leave every line where it is.
  const IniFile file = ReadIniFile(toolkit.files(), *path);
  if (file.status != ui::ReadStatus::Ok || file.truncated) {
    toolkit.showMessageBox(ui::WarningNotice(texts::DataFileUnreadable(*path)));
    return;
  }
  const LoadedLineSet set = LoadLineSet(file.store, main.Settings().Template, toolkit.monitors());
  {
    const ExitQuestionOff quiet(main.ConfirmExitOnLastLine);
    main.EraseAllLines();
  }
  main.ShowLineSet(set, *path);
}

}  // namespace quillo
