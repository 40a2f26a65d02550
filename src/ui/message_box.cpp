#include "ui/message_box.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "resources/texts.h"

namespace ui {

void CheckMessageBoxSpec(const MessageBoxSpec& description) {
  const auto count = static_cast<int>(description.buttons.size());
  if (count == 0) {
    throw std::invalid_argument("message box \"" + description.caption + "\" has no button");
  }
  if (description.defaultButton < 0 || description.defaultButton >= count ||
      description.escapeButton < 0 || description.escapeButton >= count) {
    throw std::invalid_argument("message box \"" + description.caption +
                                "\" names a default or escape button it does not have");
  }
}

MessageResult ResultOf(const MessageBoxSpec& description, int button) {
  return description.buttons.at(static_cast<std::size_t>(button)).result;
}

MessageBoxSpec YesNoQuestion(std::string text) {
  MessageBoxSpec description;
  description.caption = quillo::texts::kCaptionInformation;
  description.text = std::move(text);
  description.icon = MessageIcon::Information;
  description.buttons = {{quillo::texts::kYes, MessageResult::Yes},
                         {quillo::texts::kNo, MessageResult::No}};
  description.defaultButton = 0;
  description.escapeButton = 1;
  return description;
}

namespace {
MessageBoxSpec OkBox(std::string caption, MessageIcon icon, std::string text) {
  MessageBoxSpec description;
  description.caption = std::move(caption);
  description.text = std::move(text);
  description.icon = icon;
  description.buttons = {{quillo::texts::kOk, MessageResult::Ok}};
  return description;
}
}  // namespace

MessageBoxSpec WarningNotice(std::string text) {
  return OkBox(quillo::texts::kCaptionWarning, MessageIcon::Warning, std::move(text));
}

MessageBoxSpec ErrorBox(const std::string& message) {
  return OkBox(quillo::texts::kAppTitle, MessageIcon::Stop, WithFullStop(message));
}

std::string WithFullStop(const std::string& message) {
  constexpr std::string_view kJapaneseFullStop = "。";
  if (message.empty() || message.ends_with('.') || message.ends_with(kJapaneseFullStop)) {
    return message;
  }
  return message + ".";
}

}  // namespace ui
