/*
 * Answers message boxes from a queue of scripted answers. Each call to show checks the box,
 * records it in shown_ and runs the next duringNext action, if one is queued. It then takes the
 * front answer and turns it into a button index. Escape and Enter pick the box's escape and
 * default buttons, and a caption or result answer picks the first button that matches it.
 * ui::ResultOf turns the index into the result that show returns. A missing or unmatched answer
 * goes through fail, which stores the text in failures_ before it throws, so a test can still see
 * it when the program catches the exception.
 */
#include "platform/headless/headless_message_box.h"

#include <algorithm>
#include <utility>

namespace headless {
namespace {

// Builds the text of a failure, for example [Save] "Quit?" buttons: "Yes" "No".
std::string Describe(const ui::MessageBoxSpec& description) {
  std::string d = "[" + description.caption + "] \"" + description.text + "\" buttons:";
  for (const ui::MessageButton& b : description.buttons) d += " \"" + b.caption + "\"";
  return d;
}

}  // namespace

void MessageBoxes::answer(std::string buttonCaption) {
  answers_.push_back({Answer::Kind::Caption, std::move(buttonCaption)});
}

void MessageBoxes::answer(ui::MessageResult result) {
  answers_.push_back({Answer::Kind::Result, {}, result});
}

void MessageBoxes::answerEscape() { answers_.push_back({Answer::Kind::Escape, {}}); }

void MessageBoxes::answerEnter() { answers_.push_back({Answer::Kind::Enter, {}}); }

void MessageBoxes::fail(const std::string& why, const ui::MessageBoxSpec& description) {
  failures_.push_back(why + ": " + Describe(description));
  throw UnexpectedMessageBox(failures_.back());
}

ui::MessageResult MessageBoxes::show(const ui::MessageBoxSpec& description,
                                     const ui::Monitor& monitor) {
  ui::CheckMessageBoxSpec(description);
  // The box is recorded before it is answered, so a box that fails still appears in shown_ with no
  // result.
  shown_.push_back({description, std::nullopt, monitor});
  if (!during_.empty()) {
    // The action is moved out and popped before it runs, so a box that the action shows itself
    // takes the next action, not this one.
    const std::function<void()> action = std::move(during_.front());
    during_.pop_front();
    action();
  }
  if (answers_.empty()) fail("message box shown with no answer scripted", description);
  const Answer next = std::move(answers_.front());
  answers_.pop_front();

  // Every case that does not throw replaces the -1, because fail never returns.
  int button = -1;
  switch (next.kind) {
    case Answer::Kind::Escape:
      button = description.escapeButton;
      break;
    case Answer::Kind::Enter:
      button = description.defaultButton;
      break;
    case Answer::Kind::Caption:
    case Answer::Kind::Result: {
      const auto it =
          std::find_if(description.buttons.begin(), description.buttons.end(), [&](const auto& b) {
            // A caption must match exactly; when two buttons match, the first one in order wins.
            return next.kind == Answer::Kind::Caption ? b.caption == next.caption
                                                      : b.result == next.result;
          });
      if (it == description.buttons.end()) {
        fail(next.kind == Answer::Kind::Caption
                 ? "scripted answer \"" + next.caption + "\" is no button of the box"
                 : "scripted answer fits no button of the box",
             description);
      }
      // The position among the buttons, so the third button gives 2.
      button = static_cast<int>(it - description.buttons.begin());
      break;
    }
  }
  const ui::MessageResult result = ui::ResultOf(description, button);
  shown_.back().result = result;
  return result;
}

}  // namespace headless
