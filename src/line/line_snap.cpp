#include "line/line_snap.h"

#include <cstdlib>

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

std::optional<Snap> SnapEdge(std::int32_t edge, std::int32_t thickness,
                             std::span<const SnapTarget> targets, std::int32_t within) {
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
      if (distance < bestDistance && placed > INT32_MIN && placed <= INT32_MAX) {
        bestDistance = distance;
        best = Snap{static_cast<std::int32_t>(placed), target};
      }
    }
  }
  return best;
}

}  // namespace quillo
