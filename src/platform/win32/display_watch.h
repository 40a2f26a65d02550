#pragma once
// Notices of a change of the display devices that come as no window message: under Wine a layout
// changed from the X side (an output added, removed, moved or resized) reaches the programs only
// as new monitor rectangles, while the registry keys of the display devices change in a burst at
// the same moment. A change notification on those keys is waited for by the thread pool, so
// nothing runs while the desktop stays as it is; each notice is posted to a window.

#include <windows.h>

#include <array>

#include "platform/win32/handles.h"

namespace win32 {

class DisplayWatch {
 public:
  // Posts `message` to `window`, with the key's index in wParam, when a watched key changes;
  // watches nothing where the keys cannot be opened or the system refuses the notification.
  DisplayWatch(HWND window, UINT message);
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;
  ~DisplayWatch();

  // Asks for the next notice of the key with that index (a notice is given once per request).
  void rearm(WPARAM index) noexcept;

 private:
  struct Watch {
    HKEY key = nullptr;
    UniqueKernelHandle event;
    HANDLE wait = nullptr;
    DisplayWatch* owner = nullptr;
    WPARAM index = 0;
  };
  static void CALLBACK Signalled(PVOID context, BOOLEAN timedOut) noexcept;

  HWND window_;
  UINT message_;
  std::array<Watch, 2> watches_{};
};

}  // namespace win32
