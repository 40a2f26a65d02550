// quillo.exe's entry. It shows one new vertical line at the mouse cursor and runs until that line
// is closed.

#include <windows.h>

#include "model/line_settings.h"
#include "platform/win32/error_box.h"
#include "platform/win32/line_keeper.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_toolkit.h"

namespace {

constexpr unsigned kHintDelayMs = 100;

int Run(HINSTANCE instance) {
  win32::Toolkit toolkit(instance);
  toolkit.setHintDelay(kHintDelayMs);
  quillo::GeneralSettings general = quillo::DefaultGeneralSettings();
  quillo::CompleteTemplate(general.Template, toolkit.workArea());
  win32::LineKeeper lines(toolkit, general.Template, [] { win32::PostQuit(0); });
  lines.Add(quillo::NewLineRecord(general.Template, quillo::aspect::Vertical), {-1, -1});
  return win32::RunMessageLoop();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*showCommand*/) {
  try {
    return Run(instance);
  } catch (...) {
    win32::ShowCurrentException();
    return 1;
  }
}
