#pragma once
// The window of a custom control: a child window the behaviour paints through a canvas, which
// reports the mouse (press, move, release, enter, leave) in its own pixels and never takes the
// keyboard focus. The form's input rules hold the mouse from a press to the last release, so that
// a drag goes on outside.

#include <windows.h>

#include <exception>
#include <functional>

#include "ui/controls.h"
#include "ui/form_input.h"

namespace win32 {

struct CustomControlHost {
  ui::CustomControl* control = nullptr;
  // The form's rules of the mouse, which the window's presses, moves and releases go through.
  ui::FormInput* input = nullptr;
  // Where an exception of the behaviour goes: it must not cross into the window system.
  std::function<void(std::exception_ptr)> fail;
};

// The host must outlive the window.
[[nodiscard]] HWND CreateCustomControlWindow(HWND parent, int id, CustomControlHost& host);

}  // namespace win32
