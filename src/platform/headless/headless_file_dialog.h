#pragma once
// File dialogs of the headless desktop. A test scripts what the next dialog answers (a path, or
// cancel); each dialog the program shows takes the next answer and is recorded as it was set up.
// A dialog with no answer waiting is a test failure, never a silent cancel.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/file_dialog.h"
#include "ui/geometry.h"

namespace headless {

// A dialog the program showed, with the path it answered (none for cancel or no answer).
struct ShownFileDialog {
  ui::FileDialogSpec description;
  std::optional<std::string> result;
};

class UnexpectedFileDialog : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class FileDialogs {
 public:
  // The next dialog answers this path, as if the user had chosen it (the full path, with its
  // extension: the platform adds the default extension before the program sees the name).
  void chooseNext(std::string path) { answers_.emplace_back(std::move(path)); }
  // The next dialog is cancelled.
  void cancelNext() { answers_.emplace_back(std::nullopt); }
  // What happens while the next dialog is open, before it takes its answer.
  void duringNext(std::function<void()> action) { during_.push_back(std::move(action)); }
  // Where the dialogs show from now on, as the platform tells the program's modal windows, so
  // that the lines keep out of their way where the desktop stacks the lines above them; nothing
  // (the default): no place is told.
  void showAt(std::optional<ui::Rect> bounds) { bounds_ = bounds; }
  [[nodiscard]] const std::optional<ui::Rect>& bounds() const { return bounds_; }

  // Records the dialog and answers it. Throws UnexpectedFileDialog when nothing was scripted.
  std::optional<std::string> show(const ui::FileDialogSpec& description);

  [[nodiscard]] const std::vector<ShownFileDialog>& shown() const { return shown_; }
  [[nodiscard]] std::size_t pendingAnswers() const { return answers_.size(); }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::deque<std::function<void()>> during_;
  std::vector<ShownFileDialog> shown_;
  std::optional<ui::Rect> bounds_;
};

}  // namespace headless
