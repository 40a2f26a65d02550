#pragma once
// The per-window line sets: each top-level window of another program keeps a set of lines of its
// own. When another window becomes the active one (the message WM_APPHOOK), the lines on the
// screen are put away into the file of the window that was active until then, the screen is
// cleared and the set put away for the new window, if any, comes back.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/foreground_watcher.h"
#include "ui/application.h"
#include "ui/toolkit.h"
#include "ui/top_level_windows.h"

namespace quillo {

class TfrmMain;

// Windows of these classes never switch the set: the task bar, and the windows of this program
// (and the name of one it does not create). Compared exactly, case and all.
inline constexpr std::array<std::string_view, 7> kAppHookIgnoredClasses{
    "Shell_TrayWnd", "TfrmLine", "TfrmLineOption", "TfrmGeneralOption",
    "TfrmInfo",      "TfrmMain", "TfrmHookWnd"};

// The most files in the folder "temp" looked at when the program starts.
inline constexpr std::size_t kMaxTempFilesScanned = 100000;

class AppHook {
 public:
  AppHook(TfrmMain& main, ui::Toolkit& toolkit, ui::Application& application);
  AppHook(const AppHook&) = delete;
  AppHook& operator=(const AppHook&) = delete;
  ~AppHook();

  // At start: removes the files of windows that no longer exist, so that a later window that
  // receives the same handle does not inherit them, and comes to know the windows of the others.
  // A copy that runs in two logon sessions at once (fast user switching, a remote session) keeps
  // each session's files apart: the first instance uses the folder "temp", an instance started
  // while one of another session runs uses a folder of its session inside it, and each looks
  // only at its own files.
  void PrepareTempFolder();
  // The folder of this instance's per-window files, with its trailing separator.
  [[nodiscard]] const std::string& Folder() const { return folder_; }

  // The program ends with its lines saved in the settings file, where they come back at the next
  // start: the file of the window whose set they are goes, so that the set is not there twice.
  void SetSavedWithSettings();

  // The handler of WM_APPHOOK: `activated` has just become the active window. A set that cannot
  // be written throws FileWriteError; the lines then stay on the screen and HookedAppWnd keeps
  // the old window, and the next message tries again.
  void WMAppHook(ui::WindowHandle activated);

  // The window whose set is on the screen; 0 until the first accepted message after the mode
  // started. The lines on the screen while it is 0 go to the first window accepted.
  [[nodiscard]] ui::WindowHandle HookedAppWnd() const { return hookedAppWnd_; }

  // The watcher of the foreground window runs exactly while this is on. Turning it on creates
  // the folder "temp" when it is missing; the lines on the screen stay the set of the window
  // they were shown for while that window is there, else they become the set of the next window
  // that becomes active. Turning it off leaves the lines on the screen, and the file that held
  // the same set goes, so that turning the mode on again (now or at a later start that restores
  // the lines of the last run) does not show them twice.
  void SetWatching(bool on);
  [[nodiscard]] bool Watching() const { return watcher_ != nullptr; }

 private:
  [[nodiscard]] bool Ignored(ui::WindowHandle window) const;
  void Switch(ui::WindowHandle window);
  // The set goes into the file of the window that was active, or its file goes.
  void PutAway();
  // Runs a write of a window's file; its failure is told in the language the program speaks.
  void InProgramsLanguage(const std::function<void()>& write) const;
  // Erases every line without the question whether to exit.
  void ClearScreen();
  // The files of windows that have gone since their file was written.
  void ForgetGoneWindows();
  // The window is still the one it was when it became known.
  [[nodiscard]] bool StillThere(ui::WindowHandle window) const;
  [[nodiscard]] std::string FileOf(ui::WindowHandle window) const;
  // The lines on the screen are the only copy of the current window's set from now on: its file
  // goes.
  void Detach();

  TfrmMain& main_;
  ui::Toolkit& toolkit_;
  ui::Application& application_;
  ui::WindowHandle hookedAppWnd_ = 0;
  // Every window whose file the program may bring back, with the owner it had when the program
  // came to know it: a handle whose owner has changed names another window now.
  std::map<ui::WindowHandle, ui::WindowOwner> known_;
  // Windows whose file could not be read whole when they became active: the file is neither
  // deleted nor replaced by what the screen shows meanwhile.
  std::set<ui::WindowHandle> unread_;
  // A switch runs modal message boxes (a failed erase, a file asking for too many lines); a
  // message arriving meanwhile waits here until the switch has finished.
  bool switching_ = false;
  std::optional<ui::WindowHandle> pending_;
  // The message of the last switch that failed: the watcher tries a failed switch again, and the
  // same failure is told once, not at every try.
  std::string failureTold_;
  std::string folder_;
  std::unique_ptr<ui::InstanceLock> folderLock_;  // this session's claim on the folder "temp"
  std::unique_ptr<ForegroundWatcher> watcher_;
};

}  // namespace quillo
