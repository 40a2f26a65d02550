/*
 * Gives googletest readable failure output for LineSettings, StoredLine and GeneralSettings
 * through PrintTo overloads in namespace quillo, found by argument-dependent lookup.
 */
#pragma once
// Readable test output for the records of the file formats.

#include <ostream>

#include "model/line_set_file.h"
#include "model/line_settings.h"

namespace quillo {

inline void PrintTo(const LineSettings& s, std::ostream* os) {
  *os << "{Color=" << s.Color << " Fat=" << s.Fat << " Aspect=" << s.Aspect
      << " ShowKnob=" << s.ShowKnob << " KnobType=" << s.KnobType << " KnobSize=" << s.KnobSize
      << " H=" << s.HKnobPosType << "/" << s.HKnobPos << " V=" << s.VKnobPosType << "/"
      << s.VKnobPos << "}";
}

inline void PrintTo(const StoredLine& l, std::ostream* os) {
  // The position follows the settings, and the cursor note appears only when atCursor is set.
  PrintTo(l.settings, os);
  *os << " at (" << l.position.x << ", " << l.position.y << ")";
  if (l.atCursor) *os << ", placed at the cursor";
}

inline void PrintTo(const GeneralSettings& g, std::ostream* os) {
  *os << "{AppHook=" << g.AppHook << " ZeroStart=" << g.ZeroStart << " SaveIni=" << g.SaveIni
      << " ZeroIni=" << g.ZeroIni << " LockUse=" << g.LockUse << " Template=";
  // The template line settings print nested inside the braces of the general settings.
  PrintTo(g.Template, os);
  *os << "}";
}

}  // namespace quillo
