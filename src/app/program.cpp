/*
 * Allows one instance per logon: a second start only activates the first and returns 0, while the
 * first sets up the application, builds the tray registry and the main form, and returns 0 once
 * the message loop ends.
 */
#include "app/program.h"

#include "app/frm_main.h"
#include "resources/texts.h"
#include "widgets/tray_icon.h"

namespace quillo {

int RunProgram(ui::Toolkit& toolkit, ui::Application& application,
               const std::function<void()>& runMessageLoop) {
  const auto instance = application.acquireInstance(kInstanceMutexName);
  if (!instance) {
    // A second start brings the first forward and ends quietly, touching nothing.
    application.activateOtherInstance(kMainWindowClass);
    return 0;
  }
  toolkit.setHintDelay(kHintDelayMs);
  application.setTitle(texts::kAppTitle);
  // Declared before the form, so it is destroyed after it.
  TrayIconRegistry trayIcons(toolkit);
  TfrmMain frmMain(toolkit, application, trayIcons);
  frmMain.FormCreate();
  application.useProgramIcon();
  runMessageLoop();
  return 0;
}

}  // namespace quillo
