#include "line/line_layout.h"

#include <algorithm>
#include <cstdint>

namespace quillo {
namespace {

// The window's edge across the line, moved back where needed so that the far edge is still a
// 32-bit coordinate and the window keeps its full size.
std::int32_t NearEdge(std::int32_t edge, std::int32_t across) {
  return std::min(edge, INT32_MAX - across);
}

}  // namespace

bool IsVertical(const LineSettings& settings) { return settings.Aspect == aspect::Vertical; }

std::int32_t FreeKnobCentre(std::int32_t pos, std::int32_t size, std::int32_t length) {
  // On the line, the knob is where it was put, cut by the window's edge near an end as it always
  // was; beyond an end it would show nowhere, and it is drawn whole at that end instead.
  if (pos >= 0 && pos <= length) return pos;
  std::int64_t centre = pos < 0 ? std::int64_t{size} : std::int64_t{length} - size;
  centre = std::max<std::int64_t>(std::min<std::int64_t>(centre, std::int64_t{length} - size), 0);
  return static_cast<std::int32_t>(centre);
}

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
  // Thickness and knob size as drawn: never wider across the line than the work area, whatever
  // the file said (the stored values stay as they are).
  const DrawnExtent drawn =
      DrawnAcross(settings.Fat, settings.KnobSize, RoomAcross(vertical, workArea));
  const std::int32_t f = drawn.fat;
  const std::int32_t s = drawn.knob;
  const std::int32_t across = settings.ShowKnob ? f + s : f;

  LineLayout layout;
  std::int32_t length = 0;
  if (vertical) {
    length = std::max(workArea.height(), 0);
    const std::int32_t left = NearEdge(current.left, across);
    layout.bounds = {left, workArea.top, left + across, workArea.bottom};
    layout.shape.add(ui::ShapeRect{{0, 0, f, length}});
    layout.knobPos = settings.HKnobPos;
    layout.cursor = ui::CursorKind::HSplit;
  } else {
    length = std::max(workArea.width(), 0);
    const std::int32_t top = NearEdge(current.top, across);
    layout.bounds = {workArea.left, top, workArea.right, top + across};
    layout.shape.add(ui::ShapeRect{{0, 0, length, f}});
    layout.knobPos = settings.VKnobPos;
    layout.cursor = ui::CursorKind::VSplit;
  }

  if (settings.ShowKnob) {
    const std::int32_t placement = vertical ? settings.HKnobPosType : settings.VKnobPosType;
    // The placements at the ends keep the drawn knob inside the window, and so does a free knob.
    std::int32_t drawnPos = 0;
    if (placement == knob_pos::Start) {
      layout.knobPos = s;
      drawnPos = s;
    } else if (placement == knob_pos::End) {
      layout.knobPos = length - s;
      drawnPos = length - s;
    } else {
      drawnPos = FreeKnobCentre(layout.knobPos, s, length);
    }
    const ui::Shape knob = KnobShape(vertical, settings.KnobType, f, s, drawnPos);
    for (const ui::ShapePart& part : knob.parts()) {
      layout.shape.add(part);
    }
  }
  return layout;
}

}  // namespace quillo
