#pragma once
// The ledger of the handles the toolkit's owners hold, by kind. An owner counts a handle when it
// takes it and again when it destroys it or hands it to the window system (a region given to its
// window, a submenu given to its menu), so a count that does not come back once a command has
// ended is a handle of ours that outlived the command. The system keeps no such count under Wine
// (GetGuiResources answers 0 there); on Windows it is the part of GetGuiResources that is ours.

#include <cstdint>

namespace win32 {

enum class HandleKind {
  Uncounted,  // windows (the system enumerates them), kernel handles, hooks, searches
  Menu,
  Icon,
  GdiObject,  // fonts, brushes, pens, bitmaps, regions, memory device contexts
};

struct HeldHandles {
  std::int64_t menus = 0;
  std::int64_t icons = 0;
  std::int64_t gdiObjects = 0;
};

void CountTaken(HandleKind kind) noexcept;
void CountReleased(HandleKind kind) noexcept;
[[nodiscard]] HeldHandles HandlesHeld() noexcept;

}  // namespace win32
