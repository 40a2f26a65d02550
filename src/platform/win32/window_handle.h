#pragma once
// Window handles between the window system and the toolkit: a handle's lower 32 bits carry it
// (the system keeps handles within them so that 32-bit and 64-bit programs can share them), and
// going back the value is sign-extended, as the system does.

#include <windows.h>

#include <cstdint>

#include "ui/top_level_windows.h"

namespace win32 {

[[nodiscard]] inline ui::WindowHandle HandleOf(HWND window) {
  return static_cast<ui::WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

[[nodiscard]] inline HWND HwndOf(ui::WindowHandle window) {
  const auto value = static_cast<std::intptr_t>(static_cast<std::int32_t>(window));
  return reinterpret_cast<HWND>(value);
}

}  // namespace win32
