#include "ui/window_layers.h"

#include <algorithm>

namespace ui {
namespace {

// Pixels at 96 dpi at the DPI, halves away from zero as the dialogs' layouts scale.
int Scaled(int pixels, int dpi) {
  const int at = dpi > 0 ? dpi : kDefaultDpi;
  return (pixels * at + kDefaultDpi / 2) / kDefaultDpi;
}

}  // namespace

bool ShowsAbove(WindowLayer upper, WindowLayer lower) {
  // Down the order from `upper`: each band is above the next one, and so above all below it.
  WindowLayer at = upper;
  for (;;) {
    const auto* next = std::find_if(std::begin(kLayerOrder), std::end(kLayerOrder),
                                    [at](const LayerAbove& step) { return step.upper == at; });
    if (next == std::end(kLayerOrder)) return false;
    if (next->lower == lower) return true;
    at = next->lower;
  }
}

std::optional<int> CutAround(Stacking stacking, WindowLayer upper, WindowLayer lower, int dpi) {
  if (!ShowsAbove(upper, lower)) return std::nullopt;
  for (const StackingCut& cut : kStackingCuts) {
    if (cut.stacking == stacking && cut.wrongWay.upper == upper && cut.wrongWay.lower == lower) {
      return Scaled(cut.frame, dpi);
    }
  }
  return std::nullopt;
}

bool CutsAround(Stacking stacking, WindowLayer upper) {
  return std::any_of(std::begin(kStackingCuts), std::end(kStackingCuts),
                     [&](const StackingCut& cut) {
                       return cut.stacking == stacking && cut.wrongWay.upper == upper &&
                              ShowsAbove(upper, cut.wrongWay.lower);
                     });
}

bool SystemDialog(const ThreadWindowFacts& facts) {
  return facts.captioned && !facts.programsOwn && !facts.existedBefore;
}

std::optional<Shape> ShapeBeneath(const std::optional<Shape>& own, const Rect& bounds,
                                  WindowLayer layer, std::span<const ShownWindow> shown,
                                  Stacking stacking) {
  std::optional<Shape> result = own;
  for (const ShownWindow& window : shown) {
    const std::optional<int> frame = CutAround(stacking, window.layer, layer, window.dpi);
    if (!frame) continue;
    // The window around the other one, in this window's coordinates and within it.
    const Rect around{std::max(window.bounds.left - *frame, bounds.left) - bounds.left,
                      std::max(window.bounds.top - *frame, bounds.top) - bounds.top,
                      std::min(window.bounds.right + *frame, bounds.right) - bounds.left,
                      std::min(window.bounds.bottom + *frame, bounds.bottom) - bounds.top};
    if (around.width() <= 0 || around.height() <= 0) continue;
    if (!result) result = Shape({ShapeRect{{0, 0, bounds.width(), bounds.height()}}});
    result->cut(around);
  }
  return result;
}

}  // namespace ui
