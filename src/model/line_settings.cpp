#include "model/line_settings.h"

namespace quillo {

GeneralSettings DefaultGeneralSettings() { return GeneralSettings{}; }

void CompleteTemplate(LineSettings& templ, const ui::Rect& workArea) {
  templ.HKnobPos = workArea.bottom - templ.KnobSize - workArea.top;
  templ.VKnobPos = workArea.right - templ.KnobSize - workArea.left;
}

LineSettings NewLineRecord(const LineSettings& templ, std::int32_t aspect) {
  LineSettings record = templ;
  record.Aspect = aspect;
  return record;
}

std::int32_t KnobSizeFromIndex(std::int32_t index) { return 5 * (index + 1); }

std::int32_t KnobIndexFromSize(std::int32_t size) { return size / 5 - 1; }

}  // namespace quillo
