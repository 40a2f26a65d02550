#pragma once
// The pictures of the three knob shapes that both settings dialogs show on their knob panels.

#include <cstdint>

#include "ui/canvas.h"

namespace quillo {

// The picture of one knob shape (0 round, 1 triangular, 2 rectangular) as it stands to the right
// of a vertical line: black on the button face, 21 x 21 pixels from the canvas's top-left.
void DrawKnobPreview(ui::Canvas& canvas, int knobType);
inline constexpr std::int32_t kKnobPreviewSize = 21;

}  // namespace quillo
