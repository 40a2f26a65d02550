// Settings files of hostile sizes, read as the program reads them at start: a line set asking for
// 2,147,483,647 lines, a value of 4 MiB and a million tiny sections. Each is read within the
// bounds (at most kMaxLinesPerFile lines, at most kMaxIniFileBytes bytes), and the whole start of
// the program on the headless desktop ends with the message the user gets for it. An outcome other
// than the expected one stops the benchmark with an error, so a time is only ever reported for a
// start that went as it should.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/settings_file.h"
#include "platform/headless/headless_application.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_files.h"
#include "resources/texts.h"
#include "widgets/tray_icon.h"

namespace {

constexpr ui::Rect kWorkArea{0, 0, 1280, 800};
const std::vector<ui::Monitor> kMonitors = ui::SingleMonitor({1280, 800}, kWorkArea);
constexpr const char* kFolder = "C:\\Quillo\\";

enum Hostile : std::int64_t { kHugeLineCount, kHugeValue, kMillionSections };

// The file, and what a start with it must give.
struct HostileFile {
  std::string bytes;
  std::size_t lines;  // line windows after the start
  bool tooMany;       // the user is told that the file asked for more lines
  bool truncated;     // the file is longer than the read bound
};

HostileFile Make(std::int64_t kind) {
  switch (kind) {
    case kHugeLineCount:
      return {"[General]\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=2147483647\r\n",
              quillo::kMaxLinesPerFile, true, false};
    case kHugeValue: {
      // A value of 4 MiB in the General section: cut at the read bound, it is no number, and
      // the thickness takes its default. The one new line of a start without lines shows.
      std::string bytes = "[General]\r\nFat=";
      bytes.append(std::size_t{4} * 1024 * 1024, '7');
      bytes += "\r\n";
      return {bytes, 1, false, true};
    }
    default: {
      // A million sections of one byte's name, one line each: the whole file fits the bound.
      std::string bytes;
      bytes.reserve(std::size_t{4} * 1000 * 1000 + 64);
      for (int i = 0; i < 1000 * 1000; ++i) bytes += "[s]\n";
      bytes += "[LineCommon]\nLineCount=2\n";
      return {bytes, 2, false, false};
    }
  }
}

const char* Name(std::int64_t kind) {
  switch (kind) {
    case kHugeLineCount:
      return "LineCount 2147483647";
    case kHugeValue:
      return "a 4 MiB value";
    default:
      return "a million sections";
  }
}

// The settings file alone: read, bounded and turned into the start-up settings.
void BM_ReadHostileSettings(benchmark::State& state) {
  const HostileFile file = Make(state.range(0));
  headless::Files files;
  files.setExeFolder(kFolder);
  files.putFile(quillo::SettingsFilePath(files), file.bytes);
  for (auto _ : state) {
    const quillo::StartupSettings startup = quillo::ReadSettings(files, kMonitors);
    if (startup.lines.size() != file.lines || startup.tooManyLines != file.tooMany ||
        startup.fileTruncated != file.truncated) {
      state.SkipWithError("the start-up settings are not the bounded ones");
      break;
    }
    benchmark::DoNotOptimize(startup.lines.data());
  }
  state.SetLabel(Name(state.range(0)));
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(std::min(file.bytes.size(), quillo::kMaxIniFileBytes)));
}
BENCHMARK(BM_ReadHostileSettings)
    ->ArgName("file")
    ->DenseRange(kHugeLineCount, kMillionSections)
    ->Unit(benchmark::kMillisecond);

// The whole start on the headless desktop: the main form's creation reads the file, creates and
// shows every line window and tells the user what it had to leave out; then the program ends.
void BM_StartWithHostileSettings(benchmark::State& state) {
  const HostileFile file = Make(state.range(0));
  const std::string path = std::string(kFolder) + quillo::kSettingsFileName;
  for (auto _ : state) {
    state.PauseTiming();
    auto desktop = std::make_unique<headless::Desktop>();
    desktop->setScreen({1280, 800});
    desktop->setWorkArea(kWorkArea);
    desktop->setCursor({400, 300});
    desktop->files().setExeFolder(kFolder);
    desktop->files().putFile(path, file.bytes);
    if (file.tooMany) desktop->messageBoxes().answer(ui::MessageResult::Ok);
    headless::Application app;
    auto registry = std::make_unique<quillo::TrayIconRegistry>(*desktop);
    state.ResumeTiming();

    auto main = std::make_unique<quillo::TfrmMain>(*desktop, app, *registry);
    main->FormCreate();
    desktop->runPending();
    const std::size_t lines = main->Lines().size();
    main.reset();
    desktop->runPending();

    state.PauseTiming();
    const auto& shown = desktop->messageBoxes().shown();
    const bool told = shown.size() == 1 &&
                      shown[0].description.text ==
                          quillo::texts::Of(ui::Language::Japanese).TooManyLines(path, lines);
    if (lines != file.lines || told != file.tooMany || (!file.tooMany && !shown.empty())) {
      state.SkipWithError("the start did not end with the bounded lines and their message");
    }
    registry.reset();
    desktop.reset();
    state.ResumeTiming();
  }
  state.SetLabel(Name(state.range(0)));
}
BENCHMARK(BM_StartWithHostileSettings)
    ->ArgName("file")
    ->DenseRange(kHugeLineCount, kMillionSections)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
