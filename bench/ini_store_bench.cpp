// The line set file through the INI store: saving and loading N lines, in memory and through the
// toolkit's files, and parsing the worst inputs a hostile file can hold within the read bound.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/settings_file.h"
#include "platform/headless/headless_files.h"

namespace {

using quillo::IniStore;
using quillo::StoredLine;

constexpr ui::Rect kWorkArea{0, 0, 1920, 1040};
const std::vector<ui::Monitor> kMonitors = ui::SingleMonitor({1920, 1040}, kWorkArea);

std::vector<StoredLine> MakeLines(std::size_t count) {
  std::vector<StoredLine> lines(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto n = static_cast<std::int32_t>(i);
    StoredLine& l = lines[i];
    l.settings.Color = static_cast<ui::Color>(n * 2654435761U) & 0x00FFFFFFU;
    l.settings.Fat = 1 + n % 20;
    l.settings.Aspect = n % 2;
    l.settings.ShowKnob = n % 3 != 0;
    l.settings.HKnobPosType = n % 3;
    l.settings.HKnobPos = n % 1000 - 5;
    l.settings.VKnobPos = 1014 - n % 1000;
    l.position = {n % 1920, n % 1040};
  }
  return lines;
}

std::string LineSetText(std::size_t count) {
  IniStore store;
  quillo::SaveLineSet(store, MakeLines(count));
  return store.serialize();
}

void SetCounters(benchmark::State& state, std::size_t lines, std::size_t bytes) {
  const auto iterations = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(iterations * static_cast<std::int64_t>(12 * lines + 1));  // keys
  state.SetBytesProcessed(iterations * static_cast<std::int64_t>(bytes));
  state.SetComplexityN(static_cast<std::int64_t>(lines));
}

// A fresh store: every section and key is new.
void BM_SaveLineSet(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<StoredLine> lines = MakeLines(n);
  std::size_t bytes = 0;
  for (auto _ : state) {
    IniStore store;
    quillo::SaveLineSet(store, lines);
    const std::string text = store.serialize();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  SetCounters(state, n, bytes);
}
BENCHMARK(BM_SaveLineSet)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A store parsed from a file of the same set: every write replaces a value where it stands.
void BM_SaveLineSetInPlace(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<StoredLine> lines = MakeLines(n);
  const std::string text = LineSetText(n);
  for (auto _ : state) {
    IniStore store(text);
    quillo::SaveLineSet(store, lines);
    const std::string out = store.serialize();
    benchmark::DoNotOptimize(out.data());
  }
  SetCounters(state, n, text.size());
}
BENCHMARK(BM_SaveLineSetInPlace)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LoadLineSet(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::string text = LineSetText(n);
  for (auto _ : state) {
    const IniStore store(text);
    const quillo::LoadedLineSet loaded = quillo::LoadLineSet(store, {}, kMonitors, n);
    if (loaded.lines.size() != n) state.SkipWithError("lines lost");
    benchmark::DoNotOptimize(loaded.lines.data());
  }
  SetCounters(state, n, text.size());
}
BENCHMARK(BM_LoadLineSet)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The settings file at exit and at start, through the (in-memory) files of the toolkit.
void BM_SaveSettings(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<StoredLine> lines = MakeLines(n);
  headless::Files files;
  for (auto _ : state) {
    quillo::SaveSettings(files, quillo::DefaultGeneralSettings(), lines);
  }
  SetCounters(state, n, files.contents(quillo::SettingsFilePath(files))->size());
}
BENCHMARK(BM_SaveSettings)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Argument 1: the file in UTF-16, as an editor's "Unicode" saves it.
void BM_ReadSettings(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  headless::Files files;
  quillo::SaveSettings(
      files, quillo::DefaultGeneralSettings(), MakeLines(n),
      state.range(1) != 0 ? quillo::TextEncoding::Utf16Le : quillo::TextEncoding::Ansi);
  for (auto _ : state) {
    const quillo::StartupSettings startup = quillo::ReadSettings(files, kMonitors);
    benchmark::DoNotOptimize(startup.lines.data());
  }
  SetCounters(state, std::min(n, quillo::kMaxLinesPerFile),
              files.contents(quillo::SettingsFilePath(files))->size());
}
BENCHMARK(BM_ReadSettings)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// Hostile files filling the whole read bound with what costs the parser most per byte.
std::string Flood(int kind) {
  std::string s;
  s.reserve(quillo::kMaxIniFileBytes + 32);
  std::size_t i = 0;
  while (s.size() < quillo::kMaxIniFileBytes) {
    switch (kind) {
      case 0:
        s += "\n";  // blank lines
        break;
      case 1:
        s += "[a]\n";  // sections
        break;
      case 2:
        s += '[';  // distinct sections
        s += std::to_string(i++);
        s += "]\n";
        break;
      case 3:
        s += std::to_string(i++);  // distinct keys in one section
        s += "=\n";
        break;
      default:
        s += static_cast<char>((i++ * 2654435761U) >> 24);  // binary bytes
        break;
    }
  }
  s.resize(quillo::kMaxIniFileBytes);
  return s;
}

void BM_ParseHostile(benchmark::State& state) {
  const std::string text = Flood(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const IniStore store(text);
    benchmark::DoNotOptimize(store.sectionCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseHostile)
    ->ArgName("kind")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
