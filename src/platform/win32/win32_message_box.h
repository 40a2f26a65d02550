#pragma once
// The toolkit's message box on Win32: a modal dialog built at run time, so that its caption and
// buttons are the program's own texts and not the system's, whatever language Windows speaks.

#include <windows.h>

#include "ui/message_box.h"

namespace win32 {

// Shows the box and returns the result of the button that closed it (Escape and the close box
// answer the escape button). While it is open, every visible and enabled top-level window of the
// calling thread is disabled; they are enabled again before the box goes away. The box is topmost,
// centred on the primary screen and laid out for its monitor's DPI. An owner, if given, keeps the
// box off the task bar. Throws std::invalid_argument for a box no one could answer.
ui::MessageResult ShowMessageBox(const ui::MessageBoxSpec& description, HWND owner);

}  // namespace win32
