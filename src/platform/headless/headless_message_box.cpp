#include "platform/headless/headless_message_box.h"

#include <algorithm>
#include <utility>

namespace headless {
namespace {

std::string Describe(const ui::MessageBoxSpec& spec) {
  std::string d = "[" + spec.caption + "] \"" + spec.text + "\" buttons:";
  for (const ui::MessageButton& b : spec.buttons) d += " \"" + b.caption + "\"";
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

void MessageBoxes::fail(const std::string& why, const ui::MessageBoxSpec& spec) {
  failures_.push_back(why + ": " + Describe(spec));
  throw UnexpectedMessageBox(failures_.back());
}

ui::MessageResult MessageBoxes::show(const ui::MessageBoxSpec& spec) {
  ui::CheckMessageBoxSpec(spec);
  shown_.push_back({spec, std::nullopt});
  if (answers_.empty()) fail("message box shown with no answer scripted", spec);
  const Answer next = std::move(answers_.front());
  answers_.pop_front();

  int button = -1;
  switch (next.kind) {
    case Answer::Kind::Escape:
      button = spec.escapeButton;
      break;
    case Answer::Kind::Enter:
      button = spec.defaultButton;
      break;
    case Answer::Kind::Caption:
    case Answer::Kind::Result: {
      const auto it = std::find_if(spec.buttons.begin(), spec.buttons.end(), [&](const auto& b) {
        return next.kind == Answer::Kind::Caption ? b.caption == next.caption
                                                  : b.result == next.result;
      });
      if (it == spec.buttons.end()) {
        fail(next.kind == Answer::Kind::Caption
                 ? "scripted answer \"" + next.caption + "\" is no button of the box"
                 : "scripted answer fits no button of the box",
             spec);
      }
      button = static_cast<int>(it - spec.buttons.begin());
      break;
    }
  }
  const ui::MessageResult result = ui::ResultOf(spec, button);
  shown_.back().result = result;
  return result;
}

}  // namespace headless
