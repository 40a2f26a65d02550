#pragma once
// The toolkit's private window messages, above WM_APP so that they never meet the program's own
// messages (WM_USER range) or the system's.

#include <windows.h>

namespace win32::messages {

// To the application window: run the next posted task.
inline constexpr UINT kRunTask = WM_APP + 1;
// To a window whose close answered Free: its queued events are handled, release it now.
inline constexpr UINT kRelease = WM_APP + 2;

}  // namespace win32::messages
