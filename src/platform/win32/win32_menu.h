#pragma once
// Popup menus of the Win32 toolkit: the portable item tree becomes a fresh system menu each time
// the menu pops up, and the chosen command comes back from TrackPopupMenu.

#include <windows.h>

#include "ui/menu.h"
#include "ui/window.h"

namespace win32 {

class PopupMenu final : public ui::PopupMenu {
 public:
  // The owner becomes the foreground window while the menu shows: without that, a click outside
  // the menu would not close it.
  explicit PopupMenu(HWND owner) : owner_(owner) {}

 protected:
  ui::MenuItem* track(ui::Point screen) override;

 private:
  HWND owner_;
};

// The window a menu of that toolkit window belongs to; the fallback for none (or one whose
// window is gone).
[[nodiscard]] HWND MenuOwnerOf(const ui::Window* owner, HWND fallback);

}  // namespace win32
