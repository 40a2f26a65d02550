/*
 * Answers each file dialog from test-scripted queues: the next during-action runs first, then the
 * next answer is taken and recorded with the dialog.
 */
#include "platform/headless/headless_file_dialog.h"

#include <utility>

namespace headless {

std::optional<std::string> FileDialogs::show(const ui::FileDialogSpec& description) {
  // Recorded first, so an unanswered dialog still appears in shown().
  shown_.push_back({description, std::nullopt});
  if (!during_.empty()) {
    const std::function<void()> action = std::move(during_.front());
    during_.pop_front();
    action();
  }
  if (answers_.empty()) {
    throw UnexpectedFileDialog(
        std::string(description.kind == ui::FileDialogKind::Save ? "save" : "open") +
        " dialog shown with no answer scripted");
  }
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  shown_.back().result = answer;
  return answer;
}

}  // namespace headless
