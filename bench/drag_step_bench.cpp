// One step of a line's drag on the headless desktop with 300 lines and 50 other programs' windows
// on the screen: the line follows the pointer, its hint reads the distances to its neighbours,
// and, with snapping on, it looks for the nearest edge among the lines, the windows and its work
// area. The step with snapping on is measured against the same step with snapping off.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/frm_main.h"
#include "line/frm_line.h"
#include "platform/headless/headless_application.h"
#include "platform/headless/headless_desktop.h"
#include "widgets/tray_icon.h"

namespace {

constexpr std::int32_t kLines = 300;
constexpr std::int32_t kWindows = 50;

class DragScene {
 public:
  explicit DragScene(bool snap) {
    desktop_.setScreen({1920, 1080});
    desktop_.setWorkArea({0, 0, 1920, 1040});
    desktop_.files().putFile("C:\\Quillo\\Tervo.Ini", "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    for (std::int32_t i = 0; i < kWindows; ++i) {
      const auto handle = static_cast<ui::WindowHandle>(5000 + i);
      desktop_.topLevelWindows().addWindow(handle, "Notepad", {100, 101});
      desktop_.topLevelWindows().showWindow(
          handle, ui::Rect::fromOriginSize({13 + 37 * i, 20 + 15 * i}, {400 + 3 * i, 300}),
          "window");
    }
    main_ = std::make_unique<quillo::TfrmMain>(desktop_, app_, registry_);
    main_->FormCreate();
    quillo::ExtraSettings extra = main_->Settings().Extra;
    extra.SnapLines = snap;
    main_->ApplyExtraSettings(extra);
    for (std::int32_t i = 0; i < kLines; ++i) {
      main_->AddLine(main_->Settings().Template, ui::Point{5 + 6 * i, 0});
    }
    line_ = main_->Lines().front();
    desktop_.setCursor({5, 500});
    desktop_.press(ui::MouseButton::Left);
  }
  DragScene(const DragScene&) = delete;
  DragScene& operator=(const DragScene&) = delete;
  ~DragScene() { desktop_.release(ui::MouseButton::Left); }

  void Step(std::int32_t x) { desktop_.moveTo({x, 500}); }
  [[nodiscard]] std::int32_t Edge() const { return line_->Bounds().left; }

 private:
  headless::Desktop desktop_;
  headless::Application app_;
  quillo::TrayIconRegistry registry_{desktop_};
  std::unique_ptr<quillo::TfrmMain> main_;
  quillo::TfrmLine* line_ = nullptr;
};

void BM_DragStep(benchmark::State& state) {
  DragScene scene(state.range(0) != 0);
  std::int32_t x = 1850;
  for (auto _ : state) {
    scene.Step(x);
    x = x == 1850 ? 1863 : 1850;
  }
  if (scene.Edge() < 1800) state.SkipWithError("the line did not follow the pointer");
  state.SetLabel(state.range(0) != 0 ? "snapping on" : "snapping off");
}
BENCHMARK(BM_DragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
