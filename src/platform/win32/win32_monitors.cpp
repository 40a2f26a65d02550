/*
 * Reads the monitor layout from the system: each monitor's bounds, work area and DPI, with the
 * primary one moved to the front, and the cursor position.
 */
#include "platform/win32/win32_monitors.h"

#include <windows.h>

#include <utility>

#include "platform/win32/dialog_support.h"
#include "platform/win32/text.h"

namespace win32 {

std::vector<ui::Monitor> DisplayMonitors() {
  std::vector<HMONITOR> handles;
  // Captures nothing, so it converts to the callback's function pointer; the vector travels
  // through LPARAM.
  const auto collect = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
    return TRUE;
  };
  ::EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&handles));
  std::vector<ui::Monitor> result;
  for (HMONITOR handle : handles) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is left out.
    if (!::GetMonitorInfoW(handle, &info)) continue;
    const RECT& b = info.rcMonitor;
    const RECT& w = info.rcWork;
    ui::Monitor monitor{.name = Narrow(info.szDevice),
                        .bounds = {b.left, b.top, b.right, b.bottom},
                        .workArea = {w.left, w.top, w.right, w.bottom},
                        .primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                        .dpi = static_cast<int>(DpiOfMonitor(handle))};
    // The primary monitor first, the others in the system's order.
    if (monitor.primary) {
      result.insert(result.begin(), std::move(monitor));
    } else {
      result.push_back(std::move(monitor));
    }
  }
  // Only when no monitor was listed: the screen metrics and the system work area make up one
  // monitor, and the work area is the whole screen if it cannot be read.
  if (!result.empty()) return result;
  const ui::Size screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  RECT work{};
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    work = {0, 0, screen.width, screen.height};
  std::vector<ui::Monitor> one =
      ui::SingleMonitor(screen, {work.left, work.top, work.right, work.bottom});
  one.front().dpi = static_cast<int>(DpiOf(nullptr));
  return one;
}

ui::Point CursorPosition() {
  // Zeroed first, so a failed GetCursorPos gives (0, 0).
  POINT p{};
  ::GetCursorPos(&p);
  return {p.x, p.y};
}

}  // namespace win32
