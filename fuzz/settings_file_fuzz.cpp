// The settings file reader on any bytes, through the toolkit's files as the program reads it at
// start: the start-up settings stay within the bounds, and what the program saves at exit gives
// the same start-up settings at the next start.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "model/line_set_file.h"
#include "model/settings_file.h"
#include "platform/headless/headless_files.h"

namespace {

constexpr ui::Rect kWorkArea{0, 0, 1280, 800};
const std::vector<ui::Monitor> kMonitors = ui::SingleMonitor({1280, 800}, kWorkArea);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  headless::Files files;
  const std::string path = quillo::SettingsFilePath(files);
  files.putFile(path, std::string(quillo::fuzz::AsText(data, size)));

  const quillo::StartupSettings startup = quillo::ReadSettings(files, kMonitors);
  // Only a file in UTF-16 can be no text of its encoding; the program then never writes it.
  const bool utf16 =
      size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
  FUZZ_CHECK(startup.fileStatus == ui::ReadStatus::Ok || utf16);
  if (startup.fileStatus != ui::ReadStatus::Ok) return 0;
  FUZZ_CHECK(startup.restored <= quillo::kMaxLinesPerFile);
  FUZZ_CHECK(startup.lines.size() <= quillo::kMaxLinesPerFile);
  FUZZ_CHECK(startup.restored == startup.lines.size() || startup.lines.size() == 1);
  FUZZ_CHECK(startup.general.SaveIni || startup.lines.empty());
  for (const quillo::StoredLine& line : startup.lines) {
    // Placed where the file says when that is on the screen, at the cursor otherwise.
    const bool vertical = line.settings.Aspect == quillo::aspect::Vertical;
    const std::int32_t edge = vertical ? line.position.x : line.position.y;
    const std::int32_t far = vertical ? kWorkArea.right : kWorkArea.bottom;
    FUZZ_CHECK(line.atCursor == !(edge >= 0 && edge <= far));
  }
  // The template's knobs lie on a line of the work area, whatever size the file asks for.
  FUZZ_CHECK(startup.general.Template.HKnobPos <= kWorkArea.height());
  FUZZ_CHECK(startup.general.Template.VKnobPos <= kWorkArea.width());

  // The save at exit, then the next start.
  quillo::SaveSettings(files, startup.general, startup.lines, startup.fileEncoding);
  FUZZ_CHECK(files.paths() == std::vector<std::string>{path});
  const quillo::StartupSettings next = quillo::ReadSettings(files, kMonitors);
  FUZZ_CHECK(next.general == startup.general);
  FUZZ_CHECK(next.lines == startup.lines);
  FUZZ_CHECK(!next.tooManyLines);
  return 0;
}
