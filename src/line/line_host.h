#pragma once
// What a line window asks of the program around it: the main form with the line list, the lock
// and the template for new lines.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/line_settings.h"
#include "resources/texts.h"
#include "ui/geometry.h"
#include "ui/monitors.h"

namespace quillo {

class TfrmLine;

// A dialog a line opens on itself: its settings, its position. The line sits below the dialogs,
// so the program makes the dialog for it (LineHost::MakeLineOptionDialog, MakePositionDialog).
class LineOptionDialog {
 public:
  LineOptionDialog() = default;
  LineOptionDialog(const LineOptionDialog&) = delete;
  LineOptionDialog& operator=(const LineOptionDialog&) = delete;
  virtual ~LineOptionDialog() = default;

  // Shows the dialog over the line and waits until it closes.
  virtual int ShowModal() = 0;
  // The line is closing: the dialog closes and never touches the line again.
  virtual void LineClosed() = 0;
};

class LineHost {
 public:
  LineHost() = default;
  LineHost(const LineHost&) = delete;
  LineHost& operator=(const LineHost&) = delete;

  // The line is closing and leaves the list (it may be the last one).
  virtual void RemoveLine(std::int32_t lineNumber) = 0;
  // The closed line's queued events are handled: destroy it now.
  virtual void ReleaseLine(TfrmLine& line) = 0;

  // All lines are locked against moving unless Shift is held.
  [[nodiscard]] virtual bool LineLocked() const = 0;
  // The defaults for new lines.
  [[nodiscard]] virtual LineSettings LineTemplate() const = 0;
  // The new line, created, placed (at the point, or at the mouse cursor when there is none), shown
  // and numbered.
  virtual TfrmLine* AddLine(const LineSettings& settings, std::optional<ui::Point> point) = 0;
  virtual void MinimizeToTaskbar() = 0;
  // Closes the main form, which ends the program.
  virtual void ExitProgram() = 0;
  // The user may have changed the line (moved, turned, restyled): the program keeps it soon.
  virtual void LineChanged() = 0;
  // The settings dialog for the line, not shown yet.
  virtual std::unique_ptr<LineOptionDialog> MakeLineOptionDialog(TfrmLine& line) = 0;
  // The dialog "位置" for the line, not shown yet.
  virtual std::unique_ptr<LineOptionDialog> MakePositionDialog(TfrmLine& line) = 0;
  // Every line on the screen, the asking one among them.
  [[nodiscard]] virtual const std::vector<TfrmLine*>& Lines() const = 0;
  // A line's hint also reads the distances to its neighbours.
  [[nodiscard]] virtual bool ShowDistances() const = 0;
  // A dragged line snaps to edges near it (Alt held drags freely).
  [[nodiscard]] virtual bool SnapLines() const = 0;
  // The monitors as the program last read them from the platform (at the start and at each
  // display change), the primary one first: a line asks at every drag step and key, which must
  // not cost a walk over the platform's monitors each time.
  [[nodiscard]] virtual std::vector<ui::Monitor> Monitors() const = 0;
  // The texts of the language the program speaks now.
  [[nodiscard]] virtual const texts::Texts& Texts() const = 0;

 protected:
  ~LineHost() = default;
};

}  // namespace quillo
