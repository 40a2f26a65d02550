#pragma once
// A line host for tests of a single line window: records what the line asks of the program.

#include <memory>
#include <vector>

#include "dialogs/frm_line_option.h"
#include "dialogs/frm_position.h"
#include "line/frm_line.h"
#include "line/line_host.h"
#include "ui/toolkit.h"

namespace quillo::testing {

class RecordingLineHost final : public LineHost {
 public:
  // The toolkit the line's settings dialog opens on.
  explicit RecordingLineHost(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

  struct Added {
    LineSettings settings;
    std::optional<ui::Point> point;
  };

  void RemoveLine(std::int32_t n) override { removed.push_back(n); }
  void ReleaseLine(TfrmLine& line) override { released.push_back(&line); }
  [[nodiscard]] bool LineLocked() const override { return locked; }
  [[nodiscard]] LineSettings LineTemplate() const override { return templ; }
  TfrmLine* AddLine(const LineSettings& settings, std::optional<ui::Point> point) override {
    added.push_back({settings, point});
    return nullptr;  // no window: the test only looks at what was asked for
  }
  void MinimizeToTaskbar() override { ++minimized; }
  void ExitProgram() override { ++exits; }
  void LineChanged() override { ++changes; }
  std::unique_ptr<LineOptionDialog> MakeLineOptionDialog(TfrmLine& line) override {
    return std::make_unique<TfrmLineOption>(toolkit_, line, Texts());
  }
  std::unique_ptr<LineOptionDialog> MakePositionDialog(TfrmLine& line) override {
    return std::make_unique<TfrmPosition>(toolkit_, line, Texts());
  }
  [[nodiscard]] const std::vector<TfrmLine*>& Lines() const override { return lines; }
  [[nodiscard]] bool ShowDistances() const override { return showDistances; }
  [[nodiscard]] bool SnapLines() const override { return snapLines; }
  // The desktop's monitors as they are now: a test changes them and goes on.
  [[nodiscard]] std::vector<ui::Monitor> Monitors() const override { return toolkit_.monitors(); }
  [[nodiscard]] const quillo::texts::Texts& Texts() const override {
    return quillo::texts::Of(toolkit_.userInterfaceLanguage());
  }

  bool locked = false;
  bool snapLines = false;
  bool showDistances = false;    // the position alone: the distances have tests of their own
  std::vector<TfrmLine*> lines;  // what the line sees as the lines on the screen
  LineSettings templ;
  std::vector<std::int32_t> removed;
  std::vector<TfrmLine*> released;
  std::vector<Added> added;
  int minimized = 0;
  int exits = 0;
  int changes = 0;

 private:
  ui::Toolkit& toolkit_;
};

}  // namespace quillo::testing
