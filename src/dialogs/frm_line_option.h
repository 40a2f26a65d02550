#pragma once
// The line settings dialog: colour, thickness and knob of one line, each change shown on the line
// at once, so that the line itself is the preview. OK and the close box keep what the line shows,
// a thickness typed outside the field's range taken to its nearer bound; Cancel gives the line
// back the settings it had when the dialog opened.

#include <memory>

#include "dialogs/knob_editor.h"
#include "line/line_host.h"
#include "model/line_settings.h"
#include "resources/texts.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/toolkit.h"
#include "widgets/color_picker_button.h"

namespace quillo {

class TfrmLine;

class TfrmLineOption final : public LineOptionDialog {
 public:
  // The dialog for the line, with a copy of its settings. The line tells the dialog through
  // LineClosed before it goes while the dialog is open.
  TfrmLineOption(ui::Toolkit& toolkit, TfrmLine& line, const texts::Texts& texts);
  TfrmLineOption(const TfrmLineOption&) = delete;
  TfrmLineOption& operator=(const TfrmLineOption&) = delete;
  ~TfrmLineOption() override;

  // Shows the dialog over the line and waits until it closes.
  int ShowModal() override;
  // The line is closing: the dialog closes and never touches the line again.
  void LineClosed() override;

  [[nodiscard]] const LineSettings& Settings() const { return settings_; }
  [[nodiscard]] const LineSettings& SavedSettings() const { return savedSettings_; }
  [[nodiscard]] ui::Form& Form() { return *form_; }
  [[nodiscard]] TColorPickerButton& LineColorButton() { return *cbtnLineColor_; }

 private:
  void BindControls();
  void FormShow();
  void FormClose();
  void SettingsToControls();
  void ControlsToSettings();
  void DefaultCtlHandler();
  void UpdateKnobControls();
  void PlaceNearLine();
  void btnOkClick();
  void btnCancelClick();

  ui::Toolkit& toolkit_;
  const texts::Texts& texts_;
  TfrmLine* line_;  // null once the line has gone
  LineSettings settings_;
  LineSettings savedSettings_;
  bool updating_ = false;
  bool cancelled_ = false;  // Cancel gives the line back its saved settings

  std::unique_ptr<ui::Form> form_;
  KnobSettingsEditor knob_;  // over the controls of form_
  // Declared after the form: it paints into one of the form's controls and goes first.
  std::unique_ptr<TColorPickerButton> cbtnLineColor_;
};

}  // namespace quillo
