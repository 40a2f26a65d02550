#include "resources/form_layouts.h"

#include <string>

#include "resources/texts.h"

namespace quillo::layouts {

ui::FormSpec About() {
  ui::FormSpec form;
  form.className = "TfrmAbout";
  form.caption = texts::kAboutCaption;
  form.clientSize = {317, 109};
  form.centred = true;
  ui::ControlSpec icon;
  icon.name = "imgIcon";
  icon.kind = ui::ControlKind::Image;
  icon.bounds = {12, 12, 12 + 33, 12 + 33};
  icon.icon = ui::IconImage{"ICON1"};
  ui::ControlSpec label;
  label.name = "Label1";
  label.kind = ui::ControlKind::Label;
  label.bounds = {60, 12, 0, 0};
  label.caption = std::string(texts::kAboutProduct) + "\r\n" + texts::kAboutVersion;
  ui::ControlSpec ok;
  ok.name = "Button1";
  ok.kind = ui::ControlKind::PushButton;
  ok.bounds = {124, 76, 124 + 75, 76 + 25};
  ok.caption = texts::kOk;
  ok.isDefault = true;
  ok.isCancel = true;
  ok.modalResult = ui::kModalResultOk;
  form.controls = {icon, label, ok};
  return form;
}

}  // namespace quillo::layouts
