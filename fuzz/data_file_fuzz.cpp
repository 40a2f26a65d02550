// A data file the user imports, on any bytes, read through the toolkit's files as the import
// command reads it (LoadLineSetFile): the lines are at most the bound and inside the work area or
// at the cursor, and exporting them and importing the export gives the same lines.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "platform/headless/headless_files.h"

namespace {

constexpr ui::Rect kWorkArea{0, 0, 1280, 800};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  headless::Files files;
  const std::string imported = "C:\\Quillo\\lines.qdf";
  const std::string exported = "C:\\Quillo\\export.qdf";
  files.putFile(imported, std::string(quillo::fuzz::AsText(data, size)));
  const quillo::LineSettings templ = quillo::DefaultGeneralSettings().Template;

  const quillo::LoadedLineSet loaded = quillo::LoadLineSetFile(files, imported, templ, kWorkArea);
  FUZZ_CHECK(loaded.lines.size() <= quillo::kMaxLinesPerFile);
  FUZZ_CHECK(loaded.tooMany() == (loaded.requested > std::int64_t{quillo::kMaxLinesPerFile}));
  for (const quillo::StoredLine& line : loaded.lines) {
    FUZZ_CHECK(line.position.x <= kWorkArea.right);
    FUZZ_CHECK(line.position.y <= kWorkArea.bottom);
  }

  // An export of what was imported, imported again.
  quillo::SaveLineSetFile(files, exported, loaded.lines, /*fresh=*/true);
  const quillo::LoadedLineSet again = quillo::LoadLineSetFile(files, exported, templ, kWorkArea);
  FUZZ_CHECK(again.lines == loaded.lines);
  FUZZ_CHECK(files.contents(imported) == std::string(quillo::fuzz::AsText(data, size)));
  return 0;
}
