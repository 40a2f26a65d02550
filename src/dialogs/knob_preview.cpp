#include "dialogs/knob_preview.h"

#include <array>

#include "ui/form.h"

namespace quillo {

void DrawKnobPreview(ui::Canvas& canvas, int knobType) {
  canvas.fillRect({0, 0, kKnobPreviewSize, kKnobPreviewSize}, ui::kButtonFaceColor);
  constexpr ui::Pen kBlackPen{};
  constexpr ui::Color kBlack = 0x000000;
  switch (knobType) {
    case 0:
      // The right half of a disc: the chord runs counter-clockwise from the bottom to the top.
      canvas.chord({0, 0, 20, 20}, {10, 20}, {10, 0}, kBlackPen, kBlack);
      break;
    case 1: {
      const std::array<ui::Point, 3> corners{{{10, 0}, {20, 10}, {10, 20}}};
      canvas.polygon(corners, kBlackPen, kBlack);
      break;
    }
    case 2:
      canvas.rectangle({10, 1, 20, 20}, kBlackPen, kBlack);
      break;
    default:
      break;
  }
}

}  // namespace quillo
