#pragma once
// Desktops of one and two monitors for the tests: a 1280 x 800 primary monitor with a task bar
// of 40 pixels at the bottom, and a 1024 x 768 second monitor (task bar of 30) beside, above or
// below it, as users arrange them.

#include <string>
#include <vector>

#include "ui/monitors.h"

namespace quillo::layouts {

inline ui::Monitor Primary() {
  return {.name = "DISPLAY1",
          .bounds = {0, 0, 1280, 800},
          .workArea = {0, 0, 1280, 760},
          .primary = true};
}

// The second monitor with its top-left corner at the point.
inline ui::Monitor Second(ui::Point at, int dpi = ui::kDefaultDpi) {
  return {.name = "DISPLAY2",
          .bounds = {at.x, at.y, at.x + 1024, at.y + 768},
          .workArea = {at.x, at.y, at.x + 1024, at.y + 738},
          .primary = false,
          .dpi = dpi};
}

struct Layout {
  std::string name;
  std::vector<ui::Monitor> monitors;
};

inline Layout Single() { return {"single", {Primary()}}; }
inline Layout Right() { return {"right", {Primary(), Second({1280, 0})}}; }
inline Layout Left() { return {"left", {Primary(), Second({-1024, 0})}}; }
inline Layout Above() { return {"above", {Primary(), Second({0, -768})}}; }
inline Layout Below() { return {"below", {Primary(), Second({128, 800})}}; }
// Beside the primary, 200 pixels lower.
inline Layout Offset() { return {"offset", {Primary(), Second({1280, 200})}}; }

}  // namespace quillo::layouts
