#include "ui/message_box.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "resources/texts.h"

namespace ui {

void CheckMessageBoxSpec(const MessageBoxSpec& spec) {
  const auto count = static_cast<int>(spec.buttons.size());
  if (count == 0) {
    throw std::invalid_argument("message box \"" + spec.caption + "\" has no button");
  }
  if (spec.defaultButton < 0 || spec.defaultButton >= count || spec.escapeButton < 0 ||
      spec.escapeButton >= count) {
    throw std::invalid_argument("message box \"" + spec.caption +
                                "\" names a default or escape button it does not have");
  }
}

MessageResult ResultOf(const MessageBoxSpec& spec, int button) {
  return spec.buttons.at(static_cast<std::size_t>(button)).result;
}

MessageBoxSpec YesNoQuestion(std::string text) {
  MessageBoxSpec spec;
  spec.caption = quillo::texts::kCaptionInformation;
  spec.text = std::move(text);
  spec.icon = MessageIcon::Information;
  spec.buttons = {{quillo::texts::kYes, MessageResult::Yes},
                  {quillo::texts::kNo, MessageResult::No}};
  spec.defaultButton = 0;
  spec.escapeButton = 1;
  return spec;
}

namespace {
MessageBoxSpec OkBox(std::string caption, MessageIcon icon, std::string text) {
  MessageBoxSpec spec;
  spec.caption = std::move(caption);
  spec.text = std::move(text);
  spec.icon = icon;
  spec.buttons = {{quillo::texts::kOk, MessageResult::Ok}};
  return spec;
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
