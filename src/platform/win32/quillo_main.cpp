// quillo.exe's entry: the Win32 toolkit and application around the program block.

#include <windows.h>

#include "app/program.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*showCommand*/) {
  try {
    win32::Toolkit toolkit(instance);
    win32::Application application(toolkit);
    return quillo::RunProgram(toolkit, application, [] { win32::RunMessageLoop(); });
  } catch (...) {
    win32::ShowCurrentException();
    return 1;
  }
}
