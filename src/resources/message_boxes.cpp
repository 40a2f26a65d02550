/*
 * Fills in the toolkit's MessageBoxSpec for each of the program's boxes. Buttons are listed in
 * order with the result each returns, and defaultButton and escapeButton are indices into that
 * list. The one-button boxes start from OkBox and then add the form font.
 */
#include "resources/message_boxes.h"

#include <string>
#include <utility>

#include "resources/texts.h"

namespace ui {

MessageBoxSpec YesNoQuestion(const quillo::texts::Texts& texts, std::string text) {
  MessageBoxSpec description;
  description.caption = texts.CaptionInformation;
  description.font = texts.formFont;
  description.text = std::move(text);
  description.icon = MessageIcon::Information;
  description.buttons = {{texts.Yes, MessageResult::Yes}, {texts.No, MessageResult::No}};
  // Index 0, Yes, is the default; index 1, No, answers Escape.
  description.defaultButton = 0;
  description.escapeButton = 1;
  return description;
}

namespace {
// Sets no font and no default or escape index; each caller adds the font.
MessageBoxSpec OkBox(std::string caption, MessageIcon icon, std::string text) {
  MessageBoxSpec description;
  description.caption = std::move(caption);
  description.text = std::move(text);
  description.icon = icon;
  description.buttons = {{quillo::texts::kOk, MessageResult::Ok}};
  return description;
}
}  // namespace

MessageBoxSpec WarningNotice(const quillo::texts::Texts& texts, std::string text) {
  MessageBoxSpec description = OkBox(texts.CaptionWarning, MessageIcon::Warning, std::move(text));
  description.font = texts.formFont;
  return description;
}

MessageBoxSpec ExitSaveFailed(const quillo::texts::Texts& texts, const std::string& message) {
  MessageBoxSpec description;
  description.caption = quillo::texts::kAppTitle;
  description.text = WithFullStop(message) + "\r\n" + texts.ExitSaveFailedChoice;
  description.font = texts.formFont;
  description.icon = MessageIcon::Stop;
  description.buttons = {{texts.Retry, MessageResult::Retry},
                         {texts.ExitWithoutSaving, MessageResult::Ignore},
                         {texts.Cancel, MessageResult::Cancel}};
  description.defaultButton = 0;
  // Index 2 is Cancel; ending without saving comes back as MessageResult::Ignore.
  description.escapeButton = 2;
  return description;
}

MessageBoxSpec ErrorBox(const quillo::texts::Texts& texts, const std::string& message) {
  MessageBoxSpec description =
      OkBox(quillo::texts::kAppTitle, MessageIcon::Stop, WithFullStop(message));
  description.font = texts.formFont;
  return description;
}

}  // namespace ui
