#include "resources/message_boxes.h"

#include <string>
#include <utility>

#include "resources/texts.h"

namespace ui {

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

MessageBoxSpec ExitSaveFailed(const std::string& message) {
  MessageBoxSpec description;
  description.caption = quillo::texts::kAppTitle;
  description.text = WithFullStop(message) + "\r\n" + quillo::texts::kExitSaveFailedChoice;
  description.icon = MessageIcon::Stop;
  description.buttons = {{quillo::texts::kRetry, MessageResult::Retry},
                         {quillo::texts::kExitWithoutSaving, MessageResult::Ignore},
                         {quillo::texts::kCancel, MessageResult::Cancel}};
  description.defaultButton = 0;
  description.escapeButton = 2;
  return description;
}

MessageBoxSpec ErrorBox(const std::string& message) {
  return OkBox(quillo::texts::kAppTitle, MessageIcon::Stop, WithFullStop(message));
}

}  // namespace ui
