#pragma once
// The two value records that carry everything the program knows about its lines apart from the
// windows themselves. Copied whole, by value, wherever they travel.

#include <cstdint>

#include "model/extra_settings.h"
#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

namespace aspect {
inline constexpr std::int32_t Vertical = 0;
inline constexpr std::int32_t Horizontal = 1;  // any value other than 0 is laid out horizontally
}  // namespace aspect

namespace knob_type {
inline constexpr std::int32_t Round = 0;
inline constexpr std::int32_t Triangular = 1;
inline constexpr std::int32_t Rectangular = 2;
}  // namespace knob_type

// Knob placement along a line: top/left, free, bottom/right.
namespace knob_pos {
inline constexpr std::int32_t Start = 0;
inline constexpr std::int32_t Free = 1;
inline constexpr std::int32_t End = 2;
}  // namespace knob_pos

// One line's look. Field order is also the key order of a line section in a line set file.
// Values read from a file are not range-checked: they travel unchanged until a dialog writes them.
struct LineSettings {
  ui::Color Color = 0;
  std::int32_t Fat = 1;
  std::int32_t Aspect = aspect::Vertical;
  bool ShowKnob = true;
  std::int32_t KnobType = knob_type::Triangular;
  std::int32_t KnobSize = 10;
  std::int32_t HKnobPosType = knob_pos::End;  // knob on a vertical line
  std::int32_t HKnobPos = 0;                  // from the window's top edge
  std::int32_t VKnobPosType = knob_pos::End;  // knob on a horizontal line
  std::int32_t VKnobPos = 0;                  // from the window's left edge

  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Program-wide options and the template from which every new line is made.
struct GeneralSettings {
  bool AppHook = false;
  bool ZeroStart = false;
  bool SaveIni = true;
  bool ZeroIni = false;
  bool LockUse = false;
  LineSettings Template;
  ExtraSettings Extra;  // the section "Extra" of the settings file

  friend bool operator==(const GeneralSettings&, const GeneralSettings&) = default;
};

// The built-in defaults. The template's knob positions need the work area: CompleteTemplate.
[[nodiscard]] GeneralSettings DefaultGeneralSettings();

// Places the template's knobs at the far end of a new line: bottom of a vertical line, right end
// of a horizontal one, measured from the work area's own top and left. The knob size is the one
// the line draws (DrawnAcross), so that a size from a file cannot overflow the arithmetic or put
// the knob where no line could show it; a size a line draws as it stands gives the work area's
// extent less that size.
void CompleteTemplate(LineSettings& templ, const ui::Rect& workArea);

// Thickness and knob size come unchecked from files, while a window must have a size the display
// accepts: an X server refuses the shape of a window beyond 32,767 pixels and the program ends.
// A line never needs more room across its direction than the work area has that way (it cannot
// show more than that), so the line is drawn at least 1 and at most `room` pixels thick and its
// knob fills at most what is left, never less than nothing. The stored values stay as they are.
struct DrawnExtent {
  std::int32_t fat = 1;
  std::int32_t knob = 0;
};
[[nodiscard]] DrawnExtent DrawnAcross(std::int32_t fat, std::int32_t knobSize, std::int32_t room);

// The work area's extent across a line (its width for a vertical line), at least one pixel.
[[nodiscard]] std::int32_t RoomAcross(bool vertical, const ui::Rect& workArea);

// A new line's record: the template with the direction the caller asks for.
[[nodiscard]] LineSettings NewLineRecord(const LineSettings& templ, std::int32_t aspect);
// The same for a line on the monitor: on a monitor other than the primary one, whose work area
// the template's knob positions were worked out for, they are worked out for that monitor's.
[[nodiscard]] LineSettings NewLineRecord(const LineSettings& templ, std::int32_t aspect,
                                         const ui::Monitor& monitor);

}  // namespace quillo
