#pragma once
// The two value records that carry everything the program knows about its lines apart from the
// windows themselves. Copied whole, by value, wherever they travel.

#include <cstdint>

#include "ui/geometry.h"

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

  friend bool operator==(const GeneralSettings&, const GeneralSettings&) = default;
};

// The built-in defaults. The template's knob positions need the work area: CompleteTemplate.
[[nodiscard]] GeneralSettings DefaultGeneralSettings();

// Places the template's knobs at the far end of a new line: bottom of a vertical line, right end
// of a horizontal one, measured from the work area's own top and left.
void CompleteTemplate(LineSettings& templ, const ui::Rect& workArea);

// A new line's record: the template with the direction the caller asks for.
[[nodiscard]] LineSettings NewLineRecord(const LineSettings& templ, std::int32_t aspect);

// The dialogs' size radio group ("小", "中", "大") and the size in pixels.
[[nodiscard]] std::int32_t KnobSizeFromIndex(std::int32_t index);
[[nodiscard]] std::int32_t KnobIndexFromSize(std::int32_t size);

}  // namespace quillo
