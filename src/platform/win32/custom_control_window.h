#pragma once
// The window of a custom control: a child window the behaviour paints through a canvas, which
// reports the mouse (press, move, release, enter, leave) in its own pixels and never takes the
// keyboard focus. A press captures the mouse until the release, so that a drag goes on outside.

#include <windows.h>

#include <exception>
#include <functional>

#include "ui/controls.h"

namespace win32 {

struct CustomControlHost {
  ui::CustomControl* control = nullptr;
  // Where an exception of the behaviour goes: it must not cross into the window system.
  std::function<void(std::exception_ptr)> fail;
};

// The host must outlive the window.
[[nodiscard]] HWND CreateCustomControlWindow(HWND parent, int id, CustomControlHost& host);

}  // namespace win32
