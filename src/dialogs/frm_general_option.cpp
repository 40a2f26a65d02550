#include "dialogs/frm_general_option.h"

#include "widgets/form_color_picker.h"

namespace quillo {

TfrmGeneralOption::TfrmGeneralOption(ui::Toolkit& toolkit, ui::Form& form,
                                     const GeneralSettings& settings, const texts::Texts& texts)
    : form_(form),
      settings_(settings),
      btnOk_(form.bind<ui::PushButton>("btnOk")),
      btnCancel_(form.bind<ui::PushButton>("btnCancel")),
      cbtnHost_(form.bind<ui::CustomControl>("cbtnLineColor")),
      knob_(form),
      chkZeroIni_(form.bind<ui::CheckBox>("chkZeroIni")),
      rbtnZeroStart_(form.bind<ui::RadioButton>("rbtnZeroStart")),
      rbtnSaveIni_(form.bind<ui::RadioButton>("rbtnSaveIni")),
      rbtnAppHook_(form.bind<ui::RadioButton>("rbtnAppHook")) {
  picker_ = MakeFormColorPicker(toolkit, cbtnHost_, texts);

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
  knob_.Fill(templ);
  knob_.RepaintPreviews();
}

void TfrmGeneralOption::ControlsToSettings() {
  settings_.AppHook = rbtnAppHook_.checked();
  settings_.ZeroStart = rbtnZeroStart_.checked();
  settings_.SaveIni = rbtnSaveIni_.checked();
  settings_.ZeroIni = chkZeroIni_.checked();

  LineSettings& templ = settings_.Template;
  templ.Color = picker_->SelectionColor();
  knob_.ReadInto(templ);
}

void TfrmGeneralOption::btnOkClick() {
  knob_.ConfirmThickness();
  ControlsToSettings();
  if (OnOk) OnOk(settings_);
  form_.closeModal(ui::kModalResultOk);
}

void TfrmGeneralOption::btnCancelClick() { form_.closeModal(ui::kModalResultCancel); }

void TfrmGeneralOption::DefaultControlStateHandler() {
  chkZeroIni_.setEnabled(rbtnSaveIni_.checked());
}

}  // namespace quillo
