#include "resources/form_layouts.h"

#include <string>
#include <utility>

#include "resources/texts.h"

namespace quillo::layouts {
namespace {

ui::ControlSpec& AddControl(ui::FormSpec& form, std::string name, ui::ControlKind kind,
                            ui::Rect bounds) {
  ui::ControlSpec& control = form.controls.emplace_back();
  control.name = std::move(name);
  control.kind = kind;
  control.bounds = bounds;
  return control;
}

}  // namespace

ui::FormSpec About() {
  ui::FormSpec form;
  form.className = "TfrmAbout";
  form.caption = texts::kAboutCaption;
  form.clientSize = {317, 109};
  form.centred = true;
  AddControl(form, "imgIcon", ui::ControlKind::Image, {12, 12, 12 + 33, 12 + 33}).icon =
      ui::IconImage{"ICON1"};
  AddControl(form, "Label1", ui::ControlKind::Label, {60, 12, 0, 0}).caption =
      std::string(texts::kAboutProduct) + "\r\n" + texts::kAboutVersion;
  ui::ControlSpec& ok =
      AddControl(form, "Button1", ui::ControlKind::PushButton, {124, 76, 124 + 75, 76 + 25});
  ok.caption = texts::kOk;
  ok.isDefault = true;
  ok.isCancel = true;
  ok.modalResult = ui::kModalResultOk;
  return form;
}

}  // namespace quillo::layouts
