#pragma once
// The toolkit's private window messages, above WM_APP so that they never meet the program's own
// messages (WM_USER range) or the system's.

#include <windows.h>

namespace win32::messages {

// To the application window: run the posted tasks numbered up to wParam (ui::PostedTasks).
inline constexpr UINT kRunTask = WM_APP + 1;
// Sent (never posted) to the application window from another thread: a posted task's message
// was refused, so set the timer that makes up for it.
inline constexpr UINT kMakeUpTasks = WM_APP + 2;
// To a foreground watch's window: the system has announced a new foreground window.
inline constexpr UINT kForegroundChanged = WM_APP + 3;

// To the application window: a registry key of the display devices changed (wParam: which one,
// DisplayWatch), or a window's DPI did (wParam: past every key), so the monitors are read again.
inline constexpr UINT kDisplayDevicesChanged = WM_APP + 4;

// The program's own message WM_APPHOOK to the main form: wParam is the top-level window of
// another program that has just become the active one. Any program may send or post it.
inline constexpr UINT kAppHook = WM_USER + 101;

}  // namespace win32::messages
