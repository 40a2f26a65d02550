#include "app/data_file_commands.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "resources/texts.h"
#include "ui/files.h"
#include "ui/message_box.h"

namespace quillo {

namespace {

// The tray icon ignores the mouse while a command's dialogs are open, so that no second tray
// command can start meanwhile, and takes it again however the command ends.
class TrayIconPaused {
 public:
  explicit TrayIconPaused(TTrayIcon& icon) : icon_(icon) { icon_.SetEnabled(false); }
  TrayIconPaused(const TrayIconPaused&) = delete;
  TrayIconPaused& operator=(const TrayIconPaused&) = delete;
  ~TrayIconPaused() { icon_.SetEnabled(true); }

 private:
  TTrayIcon& icon_;
};

// Erasing every line to replace them is no reason to ask whether the program should exit.
class ExitQuestionOff {
 public:
  explicit ExitQuestionOff(TfrmMain& main) : main_(main) { main_.ConfirmExitOnLastLine = false; }
  ExitQuestionOff(const ExitQuestionOff&) = delete;
  ExitQuestionOff& operator=(const ExitQuestionOff&) = delete;
  ~ExitQuestionOff() { main_.ConfirmExitOnLastLine = true; }

 private:
  TfrmMain& main_;
};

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

// How many names of an export's folder are looked at for unfinished exports: a bound on the time a
// folder of any size can take.
constexpr std::size_t kMaxFilesScanned = 100000;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "NAME.qdf.new" in any case: the temporary twin of a data file, which only an export writes.
bool IsUnfinishedExport(std::string_view name) {
  std::string suffix = ".";
  suffix.append(texts::kDataFileExtension).append(ui::kTemporaryFileSuffix);
  if (name.size() <= suffix.size()) return false;
  const std::string_view end = name.substr(name.size() - suffix.size());
  return std::equal(end.begin(), end.end(), suffix.begin(),
                    [](char a, char b) { return LowerAscii(a) == b; });
}

// An export cut short (the program killed, or the power gone) leaves its temporary file beside
// the data file. The next export of that file would take it over, but the user may never export
// under that name again: each export clears every such file of its folder first.
void RemoveUnfinishedExports(ui::Files& files, const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return;
  const std::string folder = path.substr(0, cut + 1);
  for (const std::string& name : files.listFiles(folder, kMaxFilesScanned)) {
    if (IsUnfinishedExport(name)) files.deleteFile(folder + name);
  }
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
  RemoveUnfinishedExports(files, *path);
  try {
    // A fresh file: no section of an old one survives. It is written beside the old one and
    // moved over it, so a write that fails leaves the old file whole.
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
  {
    const ExitQuestionOff quiet(main);
    main.EraseAllLines();
  }
  main.LoadLineSet(*path);
}

}  // namespace quillo
