// slowsave.exe: quillo.exe whose whole-file writes pause halfway through their temporary file for
// QUILLO_WRITE_PAUSE_MS milliseconds (default 200), so that the tests of interrupted writes can
// kill the program inside a write for certain, and show what a kill there leaves.

#include <windows.h>

#include <cwchar>

#include "app/program.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_toolkit.h"

namespace {

DWORD PauseMs() {
  wchar_t value[16] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"QUILLO_WRITE_PAUSE_MS", value, 16);
  if (length == 0 || length >= 16) return 200;
  return static_cast<DWORD>(std::wcstoul(value, nullptr, 10));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*showCommand*/) {
  try {
    win32::Toolkit toolkit(instance);
    const DWORD pause = PauseMs();
    toolkit.files().setMidWriteHook([pause] { ::Sleep(pause); });
    win32::Application application(toolkit);
    return quillo::RunProgram(toolkit, application, [] { win32::RunMessageLoop(); });
  } catch (...) {
    win32::ShowCurrentException();
    return 1;
  }
}
