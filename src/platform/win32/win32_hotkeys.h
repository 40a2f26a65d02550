#pragma once
// System-wide hotkeys on Win32: RegisterHotKey on a message-only window of their own, which
// receives WM_HOTKEY. Every combination still held is released with the window.

#include <windows.h>

#include <cstdint>
#include <set>

#include "platform/win32/handles.h"
#include "ui/hotkeys.h"

namespace win32 {

// The platform's MOD_ flags for the toolkit's modifier bits, without MOD_NOREPEAT.
[[nodiscard]] UINT HotkeyModifierFlags(std::uint32_t modifiers);

class Hotkeys final : public ui::Hotkeys {
 public:
  Hotkeys(HINSTANCE instance, ui::HotkeyEvents& events);
  ~Hotkeys() override;
  Hotkeys(const Hotkeys&) = delete;
  Hotkeys& operator=(const Hotkeys&) = delete;

  ui::HotkeyResult add(std::int32_t id, std::uint32_t key, std::uint32_t modifiers) override;
  void remove(std::int32_t id) override;

  // The window procedure's side (see window_procedure.h).
  void attach(HWND /*hwnd*/) noexcept {}
  void detach() noexcept { static_cast<void>(window_.release()); }
  LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  ui::HotkeyEvents& events_;
  UniqueWindow window_;
  std::set<std::int32_t> held_;  // identifiers registered on the window
};

}  // namespace win32
