#include "app/app_hook.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/command_guards.h"
#include "app/frm_main.h"
#include "app/temp_files.h"
#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"

namespace quillo {

AppHook::AppHook(TfrmMain& main, ui::Toolkit& toolkit, ui::Application& application)
    : main_(main), toolkit_(toolkit), application_(application) {}

AppHook::~AppHook() = default;

void AppHook::PrepareTempFolder() {
  ui::Files& files = toolkit_.files();
  folder_ = TempFolder(files);
  folderLock_ = application_.acquireAcrossSessions(TempFolderLockName(files.dataFolder()));
  if (!folderLock_) {
    // Window handles of two sessions are not the same windows: a file of the other session's
    // window is neither removed nor taken here.
    folder_ = SessionTempFolder(files, application_.sessionId());
  }
  const std::string& folder = folder_;
  const ui::TopLevelWindows& windows = toolkit_.topLevelWindows();
  for (const std::string& name : files.listFiles(folder, kMaxTempFilesScanned)) {
    if (IsUnfinishedTempFile(name)) {
      // Left by a run that ended while it put a set away; the set's own file is whole.
      files.deleteFile(folder + name);
      continue;
    }
    const auto window = HandleOfTempFile(name);
    if (!window) continue;  // not a file of the program
    if (const auto owner = windows.owner(*window)) {
      known_[*window] = *owner;
    } else {
      files.deleteFile(folder + name);
    }
  }
}

void AppHook::SetWatching(bool on) {
  if (on == Watching()) return;
  if (!on) {
    watcher_.reset();
    Detach();
    return;
  }
  // The lines on the screen stay the set of the window they were shown for while it is still
  // there; otherwise they belong to no window yet, and the next switch gives them to the window
  // it names.
  if (hookedAppWnd_ != 0 && !StillThere(hookedAppWnd_)) hookedAppWnd_ = 0;
  // Delivered as the message itself, so that the switch runs like one sent from outside.
  watcher_ = std::make_unique<ForegroundWatcher>(
      toolkit_, [this](ui::WindowHandle activated) { main_.Window().postAppHook(activated); },
      [this] { return hookedAppWnd_; });
  // Without the folder no set can be put away; a write that fails for it says so then. It comes
  // once the watcher has taken its first look at the foreground window, so a window that becomes
  // active after the folder is there is a change the watcher sees.
  toolkit_.files().createFolder(TempFolder(toolkit_.files()));
  toolkit_.files().createFolder(Folder());
}

void AppHook::Detach() {
  if (hookedAppWnd_ != 0 && !unread_.contains(hookedAppWnd_)) {
    // The set on the screen is the one its file held, or newer: the file goes, so the lines are
    // counted once. A window whose file was never read keeps it: the lines on the screen are
    // others.
    toolkit_.files().deleteFile(FileOf(hookedAppWnd_));
  }
}

void AppHook::SetSavedWithSettings() { Detach(); }

std::string AppHook::FileOf(ui::WindowHandle window) const {
  return (folder_.empty() ? TempFolder(toolkit_.files()) : folder_) + TempFileBaseName(window);
}

bool AppHook::Ignored(ui::WindowHandle window) const {
  if (window == 0 || window == hookedAppWnd_ || window == application_.windowHandle() ||
      window == main_.Window().windowHandle()) {
    return true;
  }
  const std::string name = toolkit_.topLevelWindows().className(window);
  return std::find(kAppHookIgnoredClasses.begin(), kAppHookIgnoredClasses.end(), name) !=
         kAppHookIgnoredClasses.end();
}

void AppHook::WMAppHook(ui::WindowHandle activated) {
  if (Ignored(activated)) return;
  if (switching_) {
    pending_ = activated;  // the latest one wins; it is tested again once its turn comes
    return;
  }
  {
    const ui::ScopedFlag inside(switching_, true);
    try {
      // The lines put away and those brought back are one change of the line list.
      main_.ChangeLines([this, activated] { Switch(activated); });
      failureTold_.clear();
    } catch (const std::exception& error) {
      pending_.reset();
      // The watcher tries again while the window stays in front: the user hears of a failure
      // once, not at every try.
      if (error.what() == failureTold_) return;
      failureTold_ = error.what();
      throw;
    }
  }
  if (pending_) {
    const ui::WindowHandle next = *pending_;
    pending_.reset();
    WMAppHook(next);
  }
}

void AppHook::Switch(ui::WindowHandle window) {
  ForgetGoneWindows();
  const auto owner = toolkit_.topLevelWindows().owner(window);
  if (hookedAppWnd_ == 0 && !main_.Lines().empty()) {
    // The lines on the screen before any window is current (those of the start, or those there
    // when the mode was turned on) belong to no window yet: the first window that becomes active
    // takes them as its set, beside the set it kept, and nothing is erased.
    if (!owner) return;  // no window to take them: they wait for the next one
  } else {
    PutAway();
    ClearScreen();
  }
  hookedAppWnd_ = window;
  if (!owner) {
    known_.erase(window);  // not a window (any more): nothing of it is kept or brought back
    return;
  }
  known_[window] = *owner;
  ui::Files& files = toolkit_.files();
  const std::string path = FileOf(window);
  if (!files.fileExists(path)) return;
  const IniFile file = ReadIniFile(files, path);
  if (file.status == ui::ReadStatus::Unreadable || file.truncated) {
    // Another program holds the file for a moment, or it is more than a set: it is left as it
    // is and read again the next time the window becomes active. The user hears of it once.
    if (unread_.insert(window).second) {
      toolkit_.showMessageBox(
          ui::WarningNotice(main_.Texts(), main_.Texts().TempFileUnreadable(path)));
    }
    return;
  }
  unread_.erase(window);
  if (file.status != ui::ReadStatus::Ok) return;  // gone since it was seen
  main_.ShowLineSet(LoadLineSet(file.store, main_.Settings().Template, toolkit_.monitors()), path);
  // The restored lines stand above the window that has just become active.
  application_.bringToTopmost();
}

void AppHook::PutAway() {
  ui::Files& files = toolkit_.files();
  const std::string path = FileOf(hookedAppWnd_);
  if (main_.Lines().empty() && unread_.contains(hookedAppWnd_) && StillThere(hookedAppWnd_)) {
    return;  // its set was never read: the file stays as it is
  }
  if (main_.Lines().empty() || (hookedAppWnd_ != 0 && !StillThere(hookedAppWnd_))) {
    // An empty set, or the window has gone: it keeps no file. A failed deletion changes nothing
    // that matters now; the file is tried again when the window is left the next time, and it is
    // never loaded for another window.
    files.deleteFile(path);
    known_.erase(hookedAppWnd_);
    unread_.erase(hookedAppWnd_);
    return;
  }
  if (hookedAppWnd_ == 0) return;  // lines shown before the first switch are not kept
  files.createFolder(TempFolder(files));
  files.createFolder(Folder());
  if (unread_.contains(hookedAppWnd_)) {
    // The window's own set was never shown: the lines on the screen are those the user added
    // meanwhile, and they go after it once the file can be read. Until then the switch stops as
    // a failed write does, with the lines on the screen.
    IniFile file = ReadIniFile(files, path);
    if (file.status == ui::ReadStatus::Unreadable || file.truncated) {
      throw std::runtime_error(main_.Texts().TempFileStillUnreadable(path));
    }
    AppendLineSet(file.store, main_.CurrentLines());
    InProgramsLanguage([&] { WriteIniFile(files, path, file.store, file.encoding); });
    unread_.erase(hookedAppWnd_);
    return;
  }
  // Written whole beside the old file and moved over it: a failure leaves the old file as it was
  // and throws with the full path.
  InProgramsLanguage([&] { SaveLineSetFile(files, path, main_.CurrentLines(), false); });
}

void AppHook::InProgramsLanguage(const std::function<void()>& write) const {
  try {
    write();
  } catch (const FileWriteError& error) {
    // The error reaches the top-level box: it is told in the words the program speaks.
    throw FileWriteError(error.path(), error.step(), main_.Texts().CannotWriteFile(error.path()));
  }
}

void AppHook::ClearScreen() {
  const ExitQuestionOff quiet(main_.ConfirmExitOnLastLine);
  main_.EraseAllLines();
}

void AppHook::ForgetGoneWindows() {
  ui::Files& files = toolkit_.files();
  for (auto it = known_.begin(); it != known_.end();) {
    if (it->first == hookedAppWnd_ || StillThere(it->first)) {
      ++it;
      continue;
    }
    files.deleteFile(FileOf(it->first));
    unread_.erase(it->first);
    it = known_.erase(it);
  }
}

bool AppHook::StillThere(ui::WindowHandle window) const {
  const auto known = known_.find(window);
  if (known == known_.end()) return false;
  return toolkit_.topLevelWindows().owner(window) == known->second;
}

}  // namespace quillo
