/*
 * Derives line settings from a template: DrawnAcross limits stroke and knob to the room across a
 * work area, CompleteTemplate sets both knob positions to a work-area length less the drawn knob,
 * and NewLineRecord copies a template with a new aspect, recomputing knob positions only for a
 * non-primary monitor.
 */
#include "model/line_settings.h"

#include <algorithm>

namespace quillo {

GeneralSettings DefaultGeneralSettings() { return GeneralSettings{}; }

void CompleteTemplate(LineSettings& templ, const ui::Rect& workArea) {
  const auto atEnd = [&](bool vertical) {
    const std::int32_t length = vertical ? workArea.height() : workArea.width();
    return length - DrawnAcross(templ.Fat, templ.KnobSize, RoomAcross(vertical, workArea)).knob;
  };
  templ.HKnobPos = atEnd(true);
  templ.VKnobPos = atEnd(false);
}

// Fat wins over the knob: fat 3, knob 20 and room 10 give fat 3 and knob 7.
DrawnExtent DrawnAcross(std::int32_t fat, std::int32_t knobSize, std::int32_t room) {
  room = std::max(room, 1);
  DrawnExtent drawn;
  drawn.fat = std::clamp(fat, 1, room);
  drawn.knob = std::clamp(knobSize, 0, room - drawn.fat);
  return drawn;
}

std::int32_t RoomAcross(bool vertical, const ui::Rect& workArea) {
  return std::max(vertical ? workArea.width() : workArea.height(), 1);
}

LineSettings NewLineRecord(const LineSettings& templ, std::int32_t aspect) {
  LineSettings record = templ;
  record.Aspect = aspect;
  return record;
}

LineSettings NewLineRecord(const LineSettings& templ, std::int32_t aspect,
                           const ui::Monitor& monitor) {
  LineSettings record = NewLineRecord(templ, aspect);
  if (!monitor.primary) CompleteTemplate(record, monitor.workArea);
  return record;
}

}  // namespace quillo
