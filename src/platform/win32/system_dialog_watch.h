#pragma once
// Where the windows the system shows modally on the program's thread are (the file dialogs, and
// the boxes and dialogs they open in turn), for as long as one of the system's modal windows
// runs: the program's windows that must show beneath them keep out of their way as they do for
// the program's own dialogs. Nothing is watched where their places do not matter (Windows, which
// keeps the dialogs above the lines itself): the dialog looks and behaves as it always did.

#include <windows.h>

#include <vector>

#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"

namespace win32 {

class SystemDialogWatch {
 public:
  // Watches the thread's windows that `owner`'s program did not make, for `modal`.
  SystemDialogWatch(HWND owner, ThreadWindowsDisabled& modal);
  SystemDialogWatch(const SystemDialogWatch&) = delete;
  SystemDialogWatch& operator=(const SystemDialogWatch&) = delete;
  ~SystemDialogWatch();

  // A message the window procedure of a top-level window of the thread has handled.
  void handled(const CWPRETSTRUCT& message) noexcept;

 private:
  ThreadWindowsDisabled& modal_;
  HWND root_ = nullptr;        // carries the watch for the hook to find
  HANDLE previous_ = nullptr;  // the watch it carried before this one
  std::vector<HWND> before_;   // the thread's top-level windows when the watch began
  UniqueWindowsHook hook_;
};

}  // namespace win32
