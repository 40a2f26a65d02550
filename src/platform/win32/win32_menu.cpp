/*
 * Turns the portable item tree into a new Win32 popup menu each time it is tracked. Every leaf
 * item is recorded in a list, and its position there plus one is its command identifier, so the
 * number TrackPopupMenu returns maps straight back to the item. MenuOwnerOf picks the window
 * handle a popup is tracked against.
 */
#include "platform/win32/win32_menu.h"

#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_window.h"

namespace win32 {
namespace {

// Command identifiers are positions in this list, plus one (0 means nothing was chosen).
using Commands = std::vector<ui::MenuItem*>;

// Recurses into submenus with the same list, so identifiers stay unique across the whole tree; an
// item that opens a submenu gets no identifier of its own.
UniqueMenu BuildMenu(const ui::MenuItem& parent, Commands& commands) {
  UniqueMenu menu(::CreatePopupMenu());
  if (!menu) ThrowLastError("CreatePopupMenu");
  UINT position = 0;
  for (const auto& item : parent.items()) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    std::wstring caption;
    UniqueMenu submenu;
    if (item->separator()) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      caption = Widen(item->caption());
      info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_ID;
      info.fType = MFT_STRING | (item->radioGroup() != 0 ? MFT_RADIOCHECK : 0U);
      info.fState = (item->enabled() ? MFS_ENABLED : MFS_DISABLED) |
                    (item->checked() ? MFS_CHECKED : MFS_UNCHECKED);
      info.dwTypeData = caption.data();
      if (item->hasSubmenu()) {
        submenu = BuildMenu(*item, commands);
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = submenu.get();
      } else {
        commands.push_back(item.get());
        info.wID = static_cast<UINT>(commands.size());
      }
    }
    // If the insert throws, submenu still owns the child menu and destroys it.
    if (!::InsertMenuItemW(menu.get(), position, TRUE, &info)) ThrowLastError("InsertMenuItem");
    // The parent menu destroys its submenus from now on.
    static_cast<void>(submenu.release());
    ++position;
  }
  return menu;
}

}  // namespace

ui::MenuItem* PopupMenu::track(ui::Point screen) {
  Commands commands;
  const UniqueMenu menu = BuildMenu(items(), commands);
  ::SetForegroundWindow(owner_);
  const BOOL chosen = ::TrackPopupMenu(
      menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
      screen.x, screen.y, 0, owner_, nullptr);
  // Lets the owner's queue move on, so that the next popup opens and closes properly.
  ::PostMessageW(owner_, WM_NULL, 0, 0);
  // TPM_RETURNCMD gives 0 for a dismissed menu; with three leaves, a return of 2 yields
  // commands[1].
  if (chosen <= 0 || static_cast<std::size_t>(chosen) > commands.size()) return nullptr;
  return commands[static_cast<std::size_t>(chosen) - 1];
}

HWND MenuOwnerOf(const ui::Window* owner, HWND fallback) {
  // A null owner, or a window of another toolkit, fails the cast and gets the fallback.
  if (const auto* window = dynamic_cast<const Window*>(owner)) {
    if (window->handle() != nullptr) return window->handle();
  }
  return fallback;
}

}  // namespace win32
