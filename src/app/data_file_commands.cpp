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
ui::FileDialogSpec DataFileDialog(ui::FileDialogKind kind, const ui::Files& files,
                                  const texts::Texts& texts) {
  ui::FileDialogSpec description;
  description.kind = kind;
  description.filter = texts.DataFileFilter;
  description.defaultExtension = texts::kDataFileExtension;
  description.initialFolder = files.exeFolder();
  return description;
}

// The questions name the file alone; its folder is the one the user has just chosen.
std::string FileNameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void ShowInUse(ui::Toolkit& toolkit, const texts::Texts& texts, const std::string& path) {
  toolkit.showMessageBox(ui::WarningNotice(texts, texts.FileInUse(FileNameOf(path))));
}

}  // namespace

void SaveToLineDat(ui::Toolkit& toolkit, TfrmMain& main) {
  const TrayIconPaused paused(main.TrayIcon1());
  ui::Files& files = toolkit.files();
  const std::optional<std::string> path =
      toolkit.showFileDialog(DataFileDialog(ui::FileDialogKind::Save, files, main.Texts()));
  if (!path) return;
  if (files.fileExists(*path)) {
    if (toolkit.showMessageBox(
            ui::YesNoQuestion(main.Texts(), main.Texts().OverwriteQuestion(FileNameOf(*path)))) ==
        ui::MessageResult::No) {
      return;
    }
    // Told before anything is written: the old file stays as it is.
    if (!files.replaceable(*path)) {
      ShowInUse(toolkit, main.Texts(), *path);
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
    if (error.step() != ui::WriteStatus::CannotReplace) {
      throw FileWriteError(error.path(), error.step(), main.Texts().CannotWriteFile(error.path()));
    }
    ShowInUse(toolkit, main.Texts(), *path);
  }
}

void LoadFromLineDat(ui::Toolkit& toolkit, TfrmMain& main) {
  const TrayIconPaused paused(main.TrayIcon1());
  // Asked before the file dialog: the lines go only once a file has been chosen.
  if (toolkit.showMessageBox(ui::YesNoQuestion(main.Texts(), main.Texts().ImportQuestion)) ==
      ui::MessageResult::No) {
    return;
  }
  const std::optional<std::string> path = toolkit.showFileDialog(
      DataFileDialog(ui::FileDialogKind::Open, toolkit.files(), main.Texts()));
  if (!path) return;
  // Read before anything is erased: a name that names no file, a file another program holds, a
  // drive that went away or bytes that are no text leave every line where it is.
  const IniFile file = ReadIniFile(toolkit.files(), *path);
  if (file.status != ui::ReadStatus::Ok || file.truncated) {
    toolkit.showMessageBox(ui::WarningNotice(main.Texts(), main.Texts().DataFileUnreadable(*path)));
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
