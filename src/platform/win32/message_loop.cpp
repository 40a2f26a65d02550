/*
 * Runs the thread's blocking message loop until WM_QUIT and returns that message's exit code;
 * PostQuit queues the WM_QUIT.
 */
#include "platform/win32/message_loop.h"

#include <windows.h>

#include "platform/win32/system_error.h"

namespace win32 {

int RunMessageLoop() {
  MSG msg{};
  for (;;) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) break;
    // GetMessage's -1 means failure, not quit.
    if (got == -1) ThrowLastError("GetMessage");
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void PostQuit(int exitCode) { ::PostQuitMessage(exitCode); }

}  // namespace win32
