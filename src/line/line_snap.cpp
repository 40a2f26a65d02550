#include "line/line_snap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "ui/geometry.h"

namespace quillo {

std::int32_t SnapDistance(int dpi) {
  const int d = dpi > 0 ? dpi : ui::kDefaultDpi;
  return static_cast<std::int32_t>((std::int64_t{8} * d + ui::kDefaultDpi / 2) / ui::kDefaultDpi);
}

void AddWorkAreaTargets(std::vector<SnapTarget>& targets, std::int32_t start, std::int32_t end) {
  const std::int64_t extent = std::int64_t{end} - start;
  targets.push_back({static_cast<std::int32_t>(start + extent / 2), SnapKind::Centre, {}});
  targets.push_back({static_cast<std::int32_t>(start + extent / 3), SnapKind::Third, {}});
  targets.push_back({static_cast<std::int32_t>(start + extent * 2 / 3), SnapKind::Third, {}});
}

void AddWindowTargets(std::vector<SnapTarget>& targets, bool vertical, const ui::Rect& window,
                      std::int32_t alongStart, std::int32_t alongEnd, const std::string& title) {
  const std::int32_t from = vertical ? window.top : window.left;
  const std::int32_t to = vertical ? window.bottom : window.right;
  if (to <= alongStart || from >= alongEnd) return;
  targets.push_back({vertical ? window.left : window.top, SnapKind::Window, title});
  targets.push_back({vertical ? window.right : window.bottom, SnapKind::Window, title});
}

namespace {

// Windows of the moment that are no windows to the user: menus, tooltips, the input method's.
constexpr std::array<std::string_view, 4> kTransientClasses{"#32768", "tooltips_class32", "IME",
                                                            "MSCTFIME UI"};

bool OneOf(std::span<const std::string_view> names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<ui::Rect> SnapFrame(const ui::VisibleWindow& window,
                                  std::span<const ui::Monitor> monitors) {
  if (window.cloaked || OneOf(ui::kShellWindowClasses, window.className) ||
      OneOf(kTransientClasses, window.className)) {
    return std::nullopt;
  }
  ui::Rect frame = window.frame.value_or(window.bounds);
  if (window.maximized && !monitors.empty()) {
    // A maximised window reaches past its monitor by its border: what shows is the monitor's.
    const ui::Point centre{static_cast<std::int32_t>((std::int64_t{frame.left} + frame.right) / 2),
                           static_cast<std::int32_t>((std::int64_t{frame.top} + frame.bottom) / 2)};
    const ui::Rect& monitor = ui::NearestMonitor(monitors, centre).bounds;
    frame = {std::max(frame.left, monitor.left), std::max(frame.top, monitor.top),
             std::min(frame.right, monitor.right), std::min(frame.bottom, monitor.bottom)};
  }
  if (frame.right <= frame.left || frame.bottom <= frame.top) return std::nullopt;
  return frame;
}

std::string HintTitle(const std::string& title) {
  // Characters, not bytes: a UTF-8 sequence is never cut in two.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto byte = static_cast<unsigned char>(title[i]);
    if ((byte & 0xC0U) == 0x80U) continue;  // inside a character
    if (characters == kSnapTitleChars) return title.substr(0, i) + "…";
    ++characters;
  }
  return title;
}

std::optional<Snap> SnapEdge(std::int32_t edge, std::int32_t thickness,
                             std::span<const SnapTarget> targets, std::int32_t within,
                             const std::function<bool(std::int32_t)>& allowed) {
  std::optional<Snap> best;
  std::int64_t bestDistance = std::int64_t{within} + 1;
  for (const SnapTarget& target : targets) {
    // The near edge onto the target, then the far edge; on the centre and thirds of the work
    // area only the placing edge, where the position the hint reads is.
    const bool nearOnly = target.kind == SnapKind::Centre || target.kind == SnapKind::Third;
    for (const std::int64_t placed :
         {std::int64_t{target.at}, std::int64_t{target.at} - thickness}) {
      if (nearOnly && placed != target.at) continue;
      const std::int64_t distance = std::llabs(placed - edge);
      if (distance < bestDistance && placed > INT32_MIN && placed <= INT32_MAX &&
          (!allowed || allowed(static_cast<std::int32_t>(placed)))) {
        bestDistance = distance;
        best = Snap{static_cast<std::int32_t>(placed), target};
      }
    }
  }
  return best;
}

}  // namespace quillo
