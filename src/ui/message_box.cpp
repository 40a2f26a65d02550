/*
 * Checks a message box description before it shows, maps a button index to its result, and ends
 * error messages with a full stop.
 */
#include "ui/message_box.h"

#include <stdexcept>
#include <string_view>

namespace ui {

void CheckMessageBoxSpec(const MessageBoxSpec& description) {
  const auto count = static_cast<int>(description.buttons.size());
  if (count == 0) {
    throw std::invalid_argument("message box \"" + description.caption + "\" has no button");
  }
  // Both indexes must lie in [0, count): with two buttons, 0 and 1 pass while -1 or 2 throws.
  if (description.defaultButton < 0 || description.defaultButton >= count ||
      description.escapeButton < 0 || description.escapeButton >= count) {
    throw std::invalid_argument("message box \"" + description.caption +
                                "\" names a default or escape button it does not have");
  }
}

MessageResult ResultOf(const MessageBoxSpec& description, int button) {
  return description.buttons.at(static_cast<std::size_t>(button)).result;
}

std::string WithFullStop(const std::string& message) {
  constexpr std::string_view kJapaneseFullStop = "。";
  // The byte comparison of "。" leaves a message already ending in the ideographic full stop as it
  // is.
  if (message.empty() || message.ends_with('.') || message.ends_with(kJapaneseFullStop)) {
    return message;
  }
  return message + ".";
}

}  // namespace ui
