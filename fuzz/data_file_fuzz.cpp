// A data file the user imports, on any bytes, read through the toolkit's files as the import
// command reads it (LoadLineSetFile): the lines are at most the bound and inside the work area or
// at the cursor, and exporting them and importing the export gives the same lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "platform/headless/headless_files.h"

namespace {

constexpr ui::Rect kWorkArea{0, 0, 1280, 800};
const std::vector<ui::Monitor> kMonitors = ui::SingleMonitor({1280, 800}, kWorkArea);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  headless::Files files;
  const std::string imported = "C:\\Quillo\\lines.qdf";
  const std::string exported = "C:\\Quillo\\export.qdf";
  files.putFile(imported, std::string(quillo::fuzz::AsText(data, size)));
  const quillo::LineSettings templ = quillo::DefaultGeneralSettings().Template;

  const quillo::LoadedLineSet loaded = quillo::LoadLineSetFile(files, imported, templ, kMonitors);
  FUZZ_CHECK(loaded.lines.size() <= quillo::kMaxLinesPerFile);
  FUZZ_CHECK(loaded.tooMany() == (loaded.requested > std::int64_t{quillo::kMaxLinesPerFile}));
  for (const quillo::StoredLine& line : loaded.lines) {
    // Placed where the file says when that is on the screen, from its first pixel to the far
    // edge of the work area; at the cursor otherwise.
    const bool vertical = line.settings.Aspect == quillo::aspect::Vertical;
    const std::int32_t edge = vertical ? line.position.x : line.position.y;
    const std::int32_t far = vertical ? kWorkArea.right : kWorkArea.bottom;
    FUZZ_CHECK(line.atCursor == !(edge >= 0 && edge <= far));
  }

  // An export of what was imported, imported again.
  quillo::SaveLineSetFile(files, exported, loaded.lines, /*fresh=*/true);
  const quillo::LoadedLineSet again = quillo::LoadLineSetFile(files, exported, templ, kMonitors);
  FUZZ_CHECK(again.lines == loaded.lines);
  FUZZ_CHECK(files.contents(imported) == std::string(quillo::fuzz::AsText(data, size)));
  return 0;
}
