#pragma once
// The general settings dialog: the start-up mode and the template of new lines, edited on a copy
// of the main form's GeneralSettings. OK hands the whole copy to the opener; Cancel and the close
// box drop it. Nothing on the screen changes while it is open.

#include <functional>
#include <memory>

#include "dialogs/knob_editor.h"
#include "model/line_settings.h"
#include "resources/texts.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/toolkit.h"
#include "widgets/color_picker_button.h"

namespace quillo {

class TfrmGeneralOption {
 public:
  // Binds the controls of `form` (laid out by layouts::GeneralOption) and works on `settings`.
  // The colour picker speaks the language of `texts`, as the form does.
  TfrmGeneralOption(ui::Toolkit& toolkit, ui::Form& form, const GeneralSettings& settings,
                    const texts::Texts& texts);
  TfrmGeneralOption(const TfrmGeneralOption&) = delete;
  TfrmGeneralOption& operator=(const TfrmGeneralOption&) = delete;
  ~TfrmGeneralOption();

  // Receives the whole record when OK is pressed.
  std::function<void(const GeneralSettings&)> OnOk;

  [[nodiscard]] const GeneralSettings& Settings() const { return settings_; }
  [[nodiscard]] TColorPickerButton& cbtnLineColor() { return *picker_; }

  void FormShow();
  void btnOkClick();
  void btnCancelClick();
  void DefaultControlStateHandler();

 private:
  void ControlsToSettings();

  ui::Form& form_;
  GeneralSettings settings_;
  ui::PushButton& btnOk_;
  ui::PushButton& btnCancel_;
  ui::CustomControl& cbtnHost_;
  KnobSettingsEditor knob_;  // the template's thickness and knob
  ui::CheckBox& chkZeroIni_;
  ui::RadioButton& rbtnZeroStart_;
  ui::RadioButton& rbtnSaveIni_;
  ui::RadioButton& rbtnAppHook_;
  std::unique_ptr<TColorPickerButton> picker_;
};

}  // namespace quillo
