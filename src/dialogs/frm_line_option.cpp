#include "dialogs/frm_line_option.h"

#include <string>

#include "dialogs/line_option_layout.h"
#include "line/frm_line.h"
#include "resources/form_layouts.h"
#include "resources/texts.h"
#include "widgets/form_color_picker.h"

namespace quillo {

TfrmLineOption::TfrmLineOption(ui::Toolkit& toolkit, TfrmLine& line)
    : toolkit_(toolkit),
      line_(&line),
      settings_(line.Settings()),
      savedSettings_(line.Settings()),
      form_(toolkit.createForm(layouts::LineOption())) {
  BindControls();
}

TfrmLineOption::~TfrmLineOption() = default;

void TfrmLineOption::BindControls() {
  ui::Form& form = *form_;
  auto& colorHost = form.bind<ui::CustomControl>("cbtnLineColor");
  cbtnLineColor_ = MakeFormColorPicker(toolkit_, colorHost);
  cbtnLineColor_->OnChange = [this] { DefaultCtlHandler(); };

  sbtnLineFat_ = &form.bind<ui::SpinEdit>("sbtnLineFat");
  sbtnLineFat_->setOnChange([this] { DefaultCtlHandler(); });
  chkShowKnob_ = &form.bind<ui::CheckBox>("chkShowKnob");
  chkShowKnob_->setOnClick([this] { DefaultCtlHandler(); });
  for (int i = 0; i < 3; ++i) {
    const auto index = static_cast<std::size_t>(i);
    pnlKnob_[index] = &form.bind<ui::Panel>("pnlKnob" + std::to_string(i));
    pnlKnob_[index]->setOnClick([this, i] { DefaultKnobImageClick(i); });
    imgKnob_[index] = &form.bind<ui::Image>("imgKnob" + std::to_string(i));
    imgKnob_[index]->setOnClick([this, i] { DefaultKnobImageClick(i); });
    imgKnob_[index]->setOnPaint(
        [i](ui::Canvas& canvas, ui::Size /*size*/) { DrawKnobPreview(canvas, i); });
  }
  rgrpKnobSize_ = &form.bind<ui::RadioGroup>("rgrpKnobSize");
  rgrpHKnobPosType_ = &form.bind<ui::RadioGroup>("rgrpHKnobPosType");
  rgrpVKnobPosType_ = &form.bind<ui::RadioGroup>("rgrpVKnobPosType");
  for (ui::RadioGroup* group : {rgrpKnobSize_, rgrpHKnobPosType_, rgrpVKnobPosType_}) {
    group->setOnClick([this] { DefaultCtlHandler(); });
  }
  form.bind<ui::PushButton>("btnOk").setOnClick([this] { btnOkClick(); });
  form.bind<ui::PushButton>("btnCancel").setOnClick([this] { btnCancelClick(); });
  form.setOnShow([this] { FormShow(); });
}

int TfrmLineOption::ShowModal() { return form_->showModal(); }

void TfrmLineOption::LineClosed() {
  line_ = nullptr;
  if (cbtnLineColor_->DroppedDown()) cbtnLineColor_->SetDroppedDown(false);
  form_->closeModal(ui::kModalResultCancel);
}

void TfrmLineOption::FormShow() {
  updating_ = true;
  savedSettings_ = settings_;
  SettingsToControls();
  UpdateKnobControls();
  updating_ = false;
  PlaceNearLine();
  DrawKnobPreviews();
}

void TfrmLineOption::SettingsToControls() {
  cbtnLineColor_->SetSelectionColor(settings_.Color);
  sbtnLineFat_->setValue(settings_.Fat);
  chkShowKnob_->setChecked(settings_.ShowKnob);
  SelectKnobType(settings_.KnobType);
  rgrpKnobSize_->setItemIndex(KnobSizeItem(settings_.KnobSize));
  rgrpHKnobPosType_->setItemIndex(settings_.HKnobPosType);
  rgrpVKnobPosType_->setItemIndex(settings_.VKnobPosType);
}

void TfrmLineOption::ControlsToSettings() {
  settings_.Color = cbtnLineColor_->SelectionColor();
  settings_.Fat = sbtnLineFat_->value();
  settings_.ShowKnob = chkShowKnob_->checked();
  settings_.KnobType = SelectedKnobType();
  settings_.KnobSize = KnobSizeOfItem(rgrpKnobSize_->itemIndex());
  settings_.HKnobPosType = rgrpHKnobPosType_->itemIndex();
  settings_.VKnobPosType = rgrpVKnobPosType_->itemIndex();
}

void TfrmLineOption::DefaultCtlHandler() {
  if (updating_ || line_ == nullptr) return;
  UpdateKnobControls();
  ControlsToSettings();
  line_->ApplySettings(settings_);
}

void TfrmLineOption::DefaultKnobImageClick(int knobType) {
  SelectKnobType(knobType);
  DefaultCtlHandler();
}

void TfrmLineOption::UpdateKnobControls() {
  const bool knob = chkShowKnob_->checked();
  rgrpKnobSize_->setEnabled(knob);
  rgrpHKnobPosType_->setEnabled(knob && settings_.Aspect == aspect::Vertical);
  rgrpVKnobPosType_->setEnabled(knob && settings_.Aspect == aspect::Horizontal);
}

// The chosen shape is the highlighted panel: its margin frames the picture in the highlight.
void TfrmLineOption::SelectKnobType(int knobType) {
  for (ui::Panel* panel : pnlKnob_) panel->setColor(ui::kButtonFaceColor);
  if (knobType >= 0 && knobType <= 2) {
    pnlKnob_[static_cast<std::size_t>(knobType)]->setColor(ui::kHighlightColor);
  }
}

// A line that came with an unknown shape keeps it until the user picks one.
int TfrmLineOption::SelectedKnobType() const {
  int selected = savedSettings_.KnobType;
  for (int i = 0; i < 3; ++i) {
    if (pnlKnob_[static_cast<std::size_t>(i)]->color() == ui::kHighlightColor) selected = i;
  }
  return selected;
}

void TfrmLineOption::PlaceNearLine() {
  if (line_ == nullptr) return;
  const ui::Rect dialog = form_->bounds();
  const ui::Rect line = line_->Bounds();
  form_->placeAt(quillo::PlaceNearLine({.cursor = toolkit_.cursorPos(),
                                        .workArea = toolkit_.workArea(),
                                        .dialog = {dialog.width(), dialog.height()},
                                        .lineTopLeft = {line.left, line.top},
                                        .knobSize = line_->Settings().KnobSize,
                                        .aspect = settings_.Aspect}));
}

void TfrmLineOption::DrawKnobPreviews() {
  for (ui::Image* image : imgKnob_) image->repaint();
}

void TfrmLineOption::btnOkClick() { form_->closeModal(ui::kModalResultOk); }

void TfrmLineOption::btnCancelClick() {
  settings_ = savedSettings_;
  if (line_ != nullptr) line_->ApplySettings(settings_);
  form_->closeModal(ui::kModalResultCancel);
}

}  // namespace quillo
