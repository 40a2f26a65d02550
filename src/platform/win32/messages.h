#pragma once
// The toolkit's private window messages, above WM_APP so that they never meet the program's own
// messages (WM_USER range) or the system's.

#include <windows.h>

namespace win32::messages {

// To the application window: run the next posted task.
inline constexpr UINT kRunTask = WM_APP + 1;
// To a window whose close answered Free: its queued events are handled, release it now.
inline constexpr UINT kRelease = WM_APP + 2;
// To a foreground watch's window: the system has announced a new foreground window.
inline constexpr UINT kForegroundChanged = WM_APP + 3;

// The program's own message WM_APPHOOK to the main form: wParam is the top-level window of
// another program that has just become the active one. Any program may send or post it.
inline constexpr UINT kAppHook = WM_USER + 101;

}  // namespace win32::messages
