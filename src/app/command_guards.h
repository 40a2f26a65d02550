#pragma once
// The guards a command holds while it runs. Each gives back on every way out the state it found,
// not a fixed one, so that a command run inside another leaves the outer command's state as it
// was: an import during a per-window switch, or a line set erased while a dialog is open.

#include "ui/scoped_flag.h"
#include "widgets/tray_icon.h"

namespace quillo {

// Erasing lines to replace them is no reason to ask whether the program should exit: the
// question stays off while the command runs (TfrmMain::ConfirmExitOnLastLine).
class ExitQuestionOff {
 public:
  explicit ExitQuestionOff(bool& confirmExitOnLastLine) : flag_(confirmExitOnLastLine, false) {}

 private:
  ui::ScopedFlag flag_;
};

// The tray icon ignores the mouse while a command's dialogs are open, so that no second tray
// command can start meanwhile.
class TrayIconPaused {
 public:
  explicit TrayIconPaused(TTrayIcon& icon) : icon_(icon), wasEnabled_(icon.Enabled()) {
    icon_.SetEnabled(false);
  }
  TrayIconPaused(const TrayIconPaused&) = delete;
  TrayIconPaused& operator=(const TrayIconPaused&) = delete;
  ~TrayIconPaused() { icon_.SetEnabled(wasEnabled_); }

 private:
  TTrayIcon& icon_;
  bool wasEnabled_;
};

}  // namespace quillo
