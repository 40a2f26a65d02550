#pragma once
// Keeps the lines of a program that has no main form (the line demo, and quillo.exe until its
// main form takes over): creates, places and shows them, destroys each one when it is released,
// and says when the last one has gone or the program was asked to end.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "line/frm_line.h"
#include "line/line_host.h"
#include "model/line_settings.h"
#include "ui/toolkit.h"

namespace win32 {

class LineKeeper final : public quillo::LineHost {
 public:
  // onEnd runs when the last line has been released and when a line asks to end the program.
  LineKeeper(ui::Toolkit& toolkit, const quillo::LineSettings& lineTemplate,
             std::function<void()> onEnd);
  LineKeeper(const LineKeeper&) = delete;
  LineKeeper& operator=(const LineKeeper&) = delete;
  ~LineKeeper() = default;

  // A new line with the number one above the highest in use, placed at the point (a negative
  // coordinate stands for the cursor's) and shown.
  quillo::TfrmLine& Add(const quillo::LineSettings& settings, ui::Point point);
  [[nodiscard]] std::size_t Count() const { return lines_.size(); }

  // quillo::LineHost
  void RemoveLine(std::int32_t lineNumber) override;
  void ReleaseLine(quillo::TfrmLine& line) override;
  [[nodiscard]] bool LineLocked() const override { return false; }
  [[nodiscard]] quillo::LineSettings LineTemplate() const override { return template_; }
  quillo::TfrmLine* AddLine(const quillo::LineSettings& settings, ui::Point point) override;
  // Without a main form there is no task bar button to minimise to; the lines stay.
  void MinimizeToTaskbar() override {}
  void ExitProgram() override;

 private:
  ui::Toolkit& toolkit_;
  quillo::LineSettings template_;
  std::function<void()> onEnd_;
  std::vector<std::unique_ptr<quillo::TfrmLine>> lines_;
};

}  // namespace win32
