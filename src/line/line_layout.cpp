#include "line/line_layout.h"

#include <algorithm>
#include <cstdint>

namespace quillo {
namespace {

// Thickness and knob size come unchecked from files. The window never gets a zero, negative or
// overflowing extent: the line is at least one pixel, and neither the line nor the knob is
// drawn wider than this many pixels (far beyond any screen).
constexpr std::int32_t kMaxExtent = 1 << 16;

std::int32_t DrawnFat(std::int32_t fat) { return std::clamp(fat, 1, kMaxExtent); }
std::int32_t DrawnKnobSize(std::int32_t size) { return std::clamp(size, 0, kMaxExtent); }

// A free knob may sit anywhere; beyond one knob size past either end it cannot show, so its
// drawn centre is held there and the corner arithmetic cannot overflow.
std::int32_t DrawnKnobPos(std::int32_t pos, std::int32_t size, std::int32_t length) {
  return std::clamp(pos, -size, length + size);
}

// length - size for any stored size, saturated to the 32-bit range the files hold.
std::int32_t KnobPosAtEnd(std::int32_t length, std::int32_t size) {
  const std::int64_t pos = std::int64_t{length} - size;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(pos, INT32_MIN, INT32_MAX));
}

}  // namespace

bool IsVertical(const LineSettings& settings) { return settings.Aspect == aspect::Vertical; }

ui::Shape KnobShape(bool vertical, std::int32_t knobType, std::int32_t fat, std::int32_t size,
                    std::int32_t pos) {
  const std::int32_t f = fat;
  const std::int32_t s = size;
  const std::int32_t p = pos;
  ui::Shape knob;
  switch (knobType) {
    case knob_type::Round:
      knob.add(ui::ShapeEllipse{vertical ? ui::Rect{f - s, p - s, f + s, p + s}
                                         : ui::Rect{p - s, f - s, p + s, f + s}});
      break;
    case knob_type::Triangular:
      knob.add(vertical ? ui::ShapePolygon{{{f, p - s}, {f + s, p}, {f, p + s}}}
                        : ui::ShapePolygon{{{p - s, f}, {p, f + s}, {p + s, f}}});
      break;
    case knob_type::Rectangular:
      knob.add(ui::ShapeRect{vertical ? ui::Rect{f, p - s, f + s, p + s}
                                      : ui::Rect{p - s, f, p + s, f + s}});
      break;
    default:
      break;  // an unknown type has no knob part; the window keeps its knob width
  }
  return knob;
}

LineLayout LayoutLine(const LineSettings& settings, const ui::Rect& workArea,
                      const ui::Rect& current) {
  const bool vertical = IsVertical(settings);
  const std::int32_t f = DrawnFat(settings.Fat);
  const std::int32_t s = DrawnKnobSize(settings.KnobSize);
  const std::int32_t across = settings.ShowKnob ? f + s : f;

  LineLayout layout;
  std::int32_t length = 0;
  if (vertical) {
    length = workArea.height();
    layout.bounds = {current.left, workArea.top, current.left + across, workArea.bottom};
    layout.shape.add(ui::ShapeRect{{0, 0, f, length}});
    layout.knobPos = settings.HKnobPos;
    layout.cursor = ui::CursorKind::HSplit;
  } else {
    length = workArea.width();
    layout.bounds = {workArea.left, current.top, workArea.right, current.top + across};
    layout.shape.add(ui::ShapeRect{{0, 0, length, f}});
    layout.knobPos = settings.VKnobPos;
    layout.cursor = ui::CursorKind::VSplit;
  }

  if (settings.ShowKnob) {
    const std::int32_t placement = vertical ? settings.HKnobPosType : settings.VKnobPosType;
    if (placement == knob_pos::Start) {
      layout.knobPos = settings.KnobSize;
    } else if (placement == knob_pos::End) {
      layout.knobPos = KnobPosAtEnd(length, settings.KnobSize);
    }
    const std::int32_t drawnPos = DrawnKnobPos(layout.knobPos, s, length);
    const ui::Shape knob = KnobShape(vertical, settings.KnobType, f, s, drawnPos);
    for (const ui::ShapePart& part : knob.parts()) {
      layout.shape.add(part);
    }
  }
  return layout;
}

}  // namespace quillo
