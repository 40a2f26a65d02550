// One switch of the per-window line sets on the headless desktop: the set on the screen put away
// into its window's file, every line closed and released, and the other window's set read back
// and shown, with N lines in each set.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/frm_main.h"
#include "platform/headless/headless_application.h"
#include "platform/headless/headless_desktop.h"
#include "widgets/tray_icon.h"

namespace {

constexpr ui::WindowHandle kA = 198452;
constexpr ui::WindowHandle kB = 12345678;

// The program in the per-window mode with N lines for each of two windows.
class TwoWindows {
 public:
  explicit TwoWindows(std::int64_t lines) {
    desktop_.setScreen({1920, 1080});
    desktop_.setWorkArea({0, 0, 1920, 1040});
    desktop_.files().putFile("C:\\Quillo\\Tervo.Ini", "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
    desktop_.topLevelWindows().addWindow(kA, "Notepad", {100, 101});
    desktop_.topLevelWindows().addWindow(kB, "Notepad", {100, 102});
    main_ = std::make_unique<quillo::TfrmMain>(desktop_, app_, registry_);
    main_->FormCreate();
    for (const ui::WindowHandle window : {kA, kB}) {
      Switch(window);
      for (std::int64_t i = 0; i < lines; ++i) {
        main_->AddLine(main_->Settings().Template,
                       ui::Point{static_cast<std::int32_t>(10 + 7 * i), 0});
      }
    }
  }

  // The other window becomes active; the closed lines are released as the message loop would.
  void Switch(ui::WindowHandle window) {
    main_->WMAppHook(window);
    desktop_.runPending();
  }

  [[nodiscard]] std::size_t lines() const { return main_->Lines().size(); }

 private:
  headless::Desktop desktop_;
  headless::Application app_;
  quillo::TrayIconRegistry registry_{desktop_};
  std::unique_ptr<quillo::TfrmMain> main_;
};

void BM_AppHookSwitch(benchmark::State& state) {
  TwoWindows program(state.range(0));
  ui::WindowHandle next = kA;
  for (auto _ : state) {
    program.Switch(next);
    next = next == kA ? kB : kA;
  }

  if (program.lines() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the set did not come back whole");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AppHookSwitch)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
