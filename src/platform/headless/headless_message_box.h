#pragma once
// Message boxes of the headless desktop. A test scripts the answers before the program asks; each
// box the program shows takes the next answer at once and is recorded as a screen would show it.
// A box with no answer waiting is a test failure, never a silent default.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/message_box.h"
#include "ui/monitors.h"

namespace headless {

// A box the program showed, with the answer it got (none when it got no answer) and the monitor
// it opened on.
struct ShownMessageBox {
  ui::MessageBoxSpec description;
  std::optional<ui::MessageResult> result;
  ui::Monitor monitor;
};

// The program showed a box the test had not scripted an answer for, or the scripted answer fits
// no button of the box. The text names the box and the answer.
class UnexpectedMessageBox : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class MessageBoxes {
 public:
  // Scripts the answer to the next box, in the order the boxes will be shown.
  void answer(std::string buttonCaption);  // clicks the button with exactly this caption
  void answer(ui::MessageResult result);   // clicks the button with this result
  void answerEscape();                     // Escape, or the close box
  void answerEnter();                      // Enter: the default button
  // What happens while the next box is open, before it takes its answer: the clock moving on, a
  // tray notification, input to the program's other windows.
  void duringNext(std::function<void()> action) { during_.push_back(std::move(action)); }

  // Shows the box on the monitor: records it and answers it with the next scripted answer.
  // Throws UnexpectedMessageBox when none fits, after recording the box and the failure.
  ui::MessageResult show(const ui::MessageBoxSpec& description, const ui::Monitor& monitor = {});

  // Every box shown so far, first to last.
  [[nodiscard]] const std::vector<ShownMessageBox>& shown() const { return shown_; }
  // Scripted answers no box has taken yet.
  [[nodiscard]] std::size_t pendingAnswers() const { return answers_.size(); }
  // Boxes that could not be answered, described; a test fixture can check that none were, even
  // where the program caught the exception.
  [[nodiscard]] const std::vector<std::string>& failures() const { return failures_; }

 private:
  struct Answer {
    enum class Kind { Caption, Result, Escape, Enter } kind;
    std::string caption;
    ui::MessageResult result = ui::MessageResult::Ok;
  };

  [[noreturn]] void fail(const std::string& why, const ui::MessageBoxSpec& description);

  std::deque<Answer> answers_;
  std::deque<std::function<void()>> during_;
  std::vector<ShownMessageBox> shown_;
  std::vector<std::string> failures_;
};

}  // namespace headless
