#include "dialogs/frm_general_option.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "resources/texts.h"
#include "widgets/form_color_picker.h"

namespace quillo {
namespace {

constexpr std::size_t kKnobTypes = 3;

}  // namespace

TfrmGeneralOption::TfrmGeneralOption(ui::Toolkit& toolkit, ui::Form& form,
                                     const GeneralSettings& settings)
    : form_(form),
      settings_(settings),
      btnOk_(form.bind<ui::PushButton>("btnOk")),
      btnCancel_(form.bind<ui::PushButton>("btnCancel")),
      cbtnHost_(form.bind<ui::CustomControl>("cbtnLineColor")),
      sbtnLineFat_(form.bind<ui::SpinEdit>("sbtnLineFat")),
      chkShowKnob_(form.bind<ui::CheckBox>("chkShowKnob")),
      rgrpKnobSize_(form.bind<ui::RadioGroup>("rgrpKnobSize")),
      rgrpHKnobPosType_(form.bind<ui::RadioGroup>("rgrpHKnobPosType")),
      rgrpVKnobPosType_(form.bind<ui::RadioGroup>("rgrpVKnobPosType")),
      chkZeroIni_(form.bind<ui::CheckBox>("chkZeroIni")),
      rbtnZeroStart_(form.bind<ui::RadioButton>("rbtnZeroStart")),
      rbtnSaveIni_(form.bind<ui::RadioButton>("rbtnSaveIni")),
      rbtnAppHook_(form.bind<ui::RadioButton>("rbtnAppHook")) {
  for (std::size_t i = 0; i < kKnobTypes; ++i) {
    const int knobType = static_cast<int>(i);
    pnlKnob_[i] = &form.bind<ui::Panel>("pnlKnob" + std::to_string(i));
    imgKnob_[i] = &form.bind<ui::Image>("imgKnob" + std::to_string(i));
    pnlKnob_[i]->setOnClick([this, knobType] { DefaultKnobImageClick(knobType); });
    imgKnob_[i]->setOnClick([this, knobType] { DefaultKnobImageClick(knobType); });
    imgKnob_[i]->setOnPaint(
        [knobType](ui::Canvas& canvas, ui::Size) { DrawKnobPreview(canvas, knobType); });
  }

  picker_ = MakeFormColorPicker(toolkit, cbtnHost_);

  btnOk_.setOnClick([this] { btnOkClick(); });
  btnCancel_.setOnClick([this] { btnCancelClick(); });
  for (ui::RadioButton* mode : {&rbtnZeroStart_, &rbtnSaveIni_, &rbtnAppHook_}) {
    mode->setOnClick([this] { DefaultControlStateHandler(); });
  }
  form_.setOnShow([this] { FormShow(); });
  // The close box ends the dialog with the copy dropped, as Cancel does; a popup still open
  // goes with it.
  form_.setOnClose([this](int) { picker_->SetDroppedDown(false); });
}

TfrmGeneralOption::~TfrmGeneralOption() {
  form_.setOnShow({});
  form_.setOnClose({});
  cbtnHost_.setHandlers({});
}

void TfrmGeneralOption::FormShow() {
  // Checking a mode unchecks the other two and runs DefaultControlStateHandler; with several
  // flags set in the file the last one checked here is the one shown.
  if (settings_.AppHook) rbtnAppHook_.setChecked(true);
  if (settings_.ZeroStart) rbtnZeroStart_.setChecked(true);
  if (settings_.SaveIni) rbtnSaveIni_.setChecked(true);
  chkZeroIni_.setChecked(settings_.ZeroIni);

  const LineSettings& templ = settings_.Template;
  picker_->SetSelectionColor(templ.Color);
  sbtnLineFat_.setValue(templ.Fat);
  chkShowKnob_.setChecked(templ.ShowKnob);
  SelectKnobType(templ.KnobType);
  rgrpKnobSize_.setItemIndex(KnobIndexFromSize(templ.KnobSize));
  rgrpVKnobPosType_.setItemIndex(templ.VKnobPosType);
  rgrpHKnobPosType_.setItemIndex(templ.HKnobPosType);

  for (ui::Image* image : imgKnob_) image->repaint();
}

void TfrmGeneralOption::ControlsToSettings() {
  settings_.AppHook = rbtnAppHook_.checked();
  settings_.ZeroStart = rbtnZeroStart_.checked();
  settings_.SaveIni = rbtnSaveIni_.checked();
  settings_.ZeroIni = chkZeroIni_.checked();

  LineSettings& templ = settings_.Template;
  templ.Color = picker_->SelectionColor();
  templ.Fat = std::clamp(sbtnLineFat_.value(), sbtnLineFat_.minValue(), sbtnLineFat_.maxValue());
  templ.ShowKnob = chkShowKnob_.checked();
  // With no picture highlighted the knob type the dialog started with stays.
  if (const int knobType = SelectedKnobType(); knobType >= 0) templ.KnobType = knobType;
  // No size chosen (a size below 5 from the file) reads back as 0.
  templ.KnobSize = KnobSizeFromIndex(rgrpKnobSize_.itemIndex());
  templ.HKnobPosType = rgrpHKnobPosType_.itemIndex();
  templ.VKnobPosType = rgrpVKnobPosType_.itemIndex();
}

void TfrmGeneralOption::btnOkClick() {
  ControlsToSettings();
  if (OnOk) OnOk(settings_);
  form_.closeModal(ui::kModalResultOk);
}

void TfrmGeneralOption::btnCancelClick() { form_.closeModal(ui::kModalResultCancel); }

void TfrmGeneralOption::DefaultKnobImageClick(int knobType) { SelectKnobType(knobType); }

void TfrmGeneralOption::DefaultControlStateHandler() {
  chkZeroIni_.setEnabled(rbtnSaveIni_.checked());
}

void TfrmGeneralOption::SelectKnobType(int knobType) {
  for (std::size_t i = 0; i < kKnobTypes; ++i) {
    pnlKnob_[i]->setColor(static_cast<int>(i) == knobType ? ui::kHighlightColor
                                                          : ui::kButtonFaceColor);
  }
}

int TfrmGeneralOption::SelectedKnobType() const {
  int selected = -1;
  for (std::size_t i = 0; i < kKnobTypes; ++i) {
    if (pnlKnob_[i]->color() == ui::kHighlightColor) selected = static_cast<int>(i);
  }
  return selected;
}

}  // namespace quillo
