// The line set loader on any bytes: the lines a file gives are at most the bound, placed inside
// the work area or at the cursor, and saving them and loading the saved text gives them back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"

namespace {

constexpr ui::Rect kWorkArea{0, 0, 1280, 800};
const std::vector<ui::Monitor> kMonitors = ui::SingleMonitor({1280, 800}, kWorkArea);

// A template unlike the built-in one, so that a default taken from it shows in the records.
quillo::LineSettings Template() {
  quillo::LineSettings t;
  t.Color = 0x123456;
  t.Fat = 7;
  t.ShowKnob = false;
  t.KnobType = quillo::knob_type::Rectangular;
  t.KnobSize = 15;
  t.HKnobPosType = quillo::knob_pos::Start;
  t.HKnobPos = 33;
  t.VKnobPosType = quillo::knob_pos::Free;
  t.VKnobPos = 44;
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quillo::IniStore store(quillo::fuzz::AsText(data, size));
  const quillo::LoadedLineSet loaded = quillo::LoadLineSet(store, Template(), kMonitors);

  FUZZ_CHECK(loaded.lines.size() <= quillo::kMaxLinesPerFile);
  FUZZ_CHECK(loaded.requested >= 0);
  FUZZ_CHECK(
      loaded.lines.size() ==
      std::min<std::size_t>(static_cast<std::size_t>(loaded.requested), quillo::kMaxLinesPerFile));
  FUZZ_CHECK(loaded.tooMany() == (loaded.requested > std::int64_t{quillo::kMaxLinesPerFile}));
  for (const quillo::StoredLine& line : loaded.lines) {
    // Placed where the file says when that is on the screen, from its first pixel to the far
    // edge of the work area; at the cursor otherwise.
    const bool vertical = line.settings.Aspect == quillo::aspect::Vertical;
    const std::int32_t edge = vertical ? line.position.x : line.position.y;
    const std::int32_t far = vertical ? kWorkArea.right : kWorkArea.bottom;
    FUZZ_CHECK(line.atCursor == !(edge >= 0 && edge <= far));
  }

  // What the program saves at exit loads back as the same records.
  quillo::IniStore saved;
  quillo::SaveLineSet(saved, loaded.lines);
  const quillo::IniStore reread(saved.serialize());
  const quillo::LoadedLineSet again = quillo::LoadLineSet(reread, Template(), kMonitors);
  FUZZ_CHECK(again.lines == loaded.lines);
  FUZZ_CHECK(!again.tooMany());
  return 0;
}
