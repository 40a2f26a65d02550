#pragma once
// The toolkit's own message box: a modal dialog that shows exactly the program's captions and
// button texts, whatever language the system speaks. The toolkit has no texts of its own: its
// caller gives every caption (resources/message_boxes.h has the program's boxes).

#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_font.h"

namespace ui {

// The system icon shown beside the text; it also picks the sound played when the box opens.
enum class MessageIcon : std::uint8_t { None, Information, Warning, Stop, Question };

// What the box answers: the result of the button that closed it.
enum class MessageResult : std::uint8_t { Ok, Yes, No, Retry, Ignore, Cancel };

struct MessageButton {
  std::string caption;  // "&" marks the accelerator: "はい(&Y)" answers Alt+Y and Y
  MessageResult result = MessageResult::Ok;
  friend bool operator==(const MessageButton&, const MessageButton&) = default;
};

struct MessageBoxSpec {
  std::string caption;
  std::string text;  // "\r\n" breaks a line
  MessageIcon icon = MessageIcon::None;
  std::vector<MessageButton> buttons;  // left to right
  int defaultButton = 0;               // index: Enter, and the initial focus
  int escapeButton = 0;                // index: Escape and the close box
  FormFont font = kJapaneseFormFont;   // the font of the text and the buttons
  friend bool operator==(const MessageBoxSpec&, const MessageBoxSpec&) = default;
};

// Throws std::invalid_argument for a box no one could answer: no buttons, or a default or escape
// index that names no button. Every toolkit checks this before showing a box.
void CheckMessageBoxSpec(const MessageBoxSpec& description);

// The result of the button at the index (already checked).
[[nodiscard]] MessageResult ResultOf(const MessageBoxSpec& description, int button);

// The error handler ends every message with the full stop ".": a Japanese message such as
// "C:\x\Tervo.Ini に書き込めません" becomes "C:\x\Tervo.Ini に書き込めません.". Nothing is added
// to an empty message or to one that already ends a sentence with "." or "。".
[[nodiscard]] std::string WithFullStop(const std::string& message);

}  // namespace ui
