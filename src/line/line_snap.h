#pragma once
// Snapping while a line is dragged: an edge of the line (its near edge or the far edge of the
// drawn thickness) comes to rest on an edge near it, within a distance that grows with the
// monitor's DPI: the edges of the other parallel lines of its monitor, the outer edges of other
// programs' windows, and the centre and thirds of the monitor's work area. Positions are pixel
// boundaries across the line: a line at edge e drawn t thick has its edges at e and e + t.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/monitors.h"
#include "ui/top_level_windows.h"

namespace quillo {

enum class SnapKind : std::uint8_t { Line, Window, Centre, Third };

struct SnapTarget {
  std::int32_t at = 0;  // the boundary across the line
  SnapKind kind = SnapKind::Line;
  std::string name;  // a window's title
  friend bool operator==(const SnapTarget&, const SnapTarget&) = default;
};

// The snapping distance on a monitor of that DPI: 8 pixels at 96.
[[nodiscard]] std::int32_t SnapDistance(int dpi);

// The work area's centre and thirds across a line, from its first and one-past-last coordinate.
void AddWorkAreaTargets(std::vector<SnapTarget>& targets, std::int32_t start, std::int32_t end);

// The edges of another program's window that a line may snap to: those the user sees (the
// visible frame where the platform tells it, not an invisible resize border beyond it; a
// maximised window's edges clipped to the monitor it fills, where they show). None for a window
// nobody sees as a window: one drawn for nobody (cloaked), the shell's own windows (the desktop,
// its worker windows, the task bar), menus, tooltips and input-method windows.
[[nodiscard]] std::optional<ui::Rect> SnapFrame(const ui::VisibleWindow& window,
                                                std::span<const ui::Monitor> monitors);

// A window's title as the hint names it: at most kSnapTitleChars characters, the rest cut and
// marked with "…".
inline constexpr std::size_t kSnapTitleChars = 32;
[[nodiscard]] std::string HintTitle(const std::string& title);

// The window's two outer edges across a line (left and right for a vertical line) when its
// extent along the line meets the span [alongStart, alongEnd).
void AddWindowTargets(std::vector<SnapTarget>& targets, bool vertical, const ui::Rect& window,
                      std::int32_t alongStart, std::int32_t alongEnd, const std::string& title);

struct Snap {
  std::int32_t edge = 0;  // where the line's placing edge goes
  SnapTarget target;
};

// The nearest target either edge of the line reaches within `within` pixels, and the placing
// edge that puts that line edge on it; none when none is that near. The centre and thirds take
// the placing edge alone, so that the position reads as the centre. Of targets equally near the
// first in the list wins, the near edge before the far one. A placing edge that `allowed` refuses
// (one that would take the line off its monitor) is passed over for the next nearest.
[[nodiscard]] std::optional<Snap> SnapEdge(std::int32_t edge, std::int32_t thickness,
                                           std::span<const SnapTarget> targets, std::int32_t within,
                                           const std::function<bool(std::int32_t)>& allowed = {});

}  // namespace quillo
