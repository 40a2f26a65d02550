/*
 * Edits one line's settings live: every control change runs through DefaultCtlHandler, which reads
 * the controls into settings_ and applies them to the line at once, so the line itself shows the
 * result. FormShow retakes savedSettings_ and fills the controls with updating_ set, so filling
 * applies nothing; Cancel hands savedSettings_ back to the line. Once LineClosed has nulled line_,
 * each path that would reach the line returns early.
 */
#include "dialogs/frm_line_option.h"

#include "dialogs/line_option_layout.h"
#include "line/frm_line.h"
#include "resources/form_layouts.h"
#include "resources/texts.h"
#include "widgets/form_color_picker.h"

namespace quillo {

// Both copies start from the line's settings; knob_ binds controls of *form_, which works because
// form_ is declared, and so built, before knob_.
TfrmLineOption::TfrmLineOption(ui::Toolkit& toolkit, TfrmLine& line, const texts::Texts& texts)
    : toolkit_(toolkit),
      texts_(texts),
      line_(&line),
      settings_(line.Settings()),
      savedSettings_(line.Settings()),
      form_(toolkit.createForm(layouts::LineOption(texts))),
      knob_(*form_) {
  BindControls();
}

TfrmLineOption::~TfrmLineOption() = default;

void TfrmLineOption::BindControls() {
  ui::Form& form = *form_;
  auto& colorHost = form.bind<ui::CustomControl>("cbtnLineColor");
  cbtnLineColor_ = MakeFormColorPicker(toolkit_, colorHost, texts_);
  cbtnLineColor_->OnChange = [this] { DefaultCtlHandler(); };
  knob_.SetOnChange([this] { DefaultCtlHandler(); });
  form.bind<ui::PushButton>("btnOk").setOnClick([this] { btnOkClick(); });
  form.bind<ui::PushButton>("btnCancel").setOnClick([this] { btnCancelClick(); });
  form.setOnShow([this] { FormShow(); });
  form.setOnClose([this](int) { FormClose(); });
}

// The dialog opens on its line's monitor, laid out for that monitor's DPI.
int TfrmLineOption::ShowModal() {
  if (line_ != nullptr) form_->openNear(line_->AnchorOnMonitor());
  return form_->showModal();
}

// The picker's drop-down is shut before the modal loop ends. btnCancelClick does not run here, and
// FormClose's ConfirmThickness can only reach DefaultCtlHandler, which now returns at the null
// line_.
void TfrmLineOption::LineClosed() {
  line_ = nullptr;
  if (cbtnLineColor_->DroppedDown()) cbtnLineColor_->SetDroppedDown(false);
  form_->closeModal(ui::kModalResultCancel);
}

void TfrmLineOption::FormShow() {
  // cancelled_ and savedSettings_ are reset on every show, so a reopened dialog cancels back to
  // the settings of that opening.
  updating_ = true;
  cancelled_ = false;
  savedSettings_ = settings_;
  SettingsToControls();
  UpdateKnobControls();
  updating_ = false;
  // Placed only after the controls are filled, using the dialog's size and the form's monitor
  // after openNear.
  PlaceNearLine();
  knob_.RepaintPreviews();
}

// OK and the close box keep what the line shows, with the thickness brought into its range;
// Cancel has already given the line back what it had.
void TfrmLineOption::FormClose() {
  // ConfirmThickness may change the field, e.g. a typed 0 becoming the field's minimum. That
  // change reaches DefaultCtlHandler and the line takes the clamped thickness. After Cancel it is
  // skipped, so the restored settings are not overwritten by the field.
  if (!cancelled_) knob_.ConfirmThickness();
}

void TfrmLineOption::SettingsToControls() {
  cbtnLineColor_->SetSelectionColor(settings_.Color);
  knob_.Fill(settings_);
}

void TfrmLineOption::ControlsToSettings() {
  settings_.Color = cbtnLineColor_->SelectionColor();
  knob_.ReadInto(settings_);
}

void TfrmLineOption::DefaultCtlHandler() {
  // updating_ keeps programmatic fills, such as SetSelectionColor, from being applied to the line.
  if (updating_ || line_ == nullptr) return;
  // Enabled states are updated first, so the size and place groups follow the checkbox before the
  // settings are read back.
  UpdateKnobControls();
  ControlsToSettings();
  line_->ApplySettings(settings_);
}

void TfrmLineOption::UpdateKnobControls() { knob_.EnableForLine(settings_.Aspect); }

void TfrmLineOption::PlaceNearLine() {
  if (line_ == nullptr) return;
  const ui::Rect dialog = form_->bounds();
  const ui::Rect line = line_->Bounds();
  const ui::Monitor& monitor = form_->monitor();
  form_->placeAt(
      quillo::PlaceNearLine({.cursor = toolkit_.cursorPos(),
                             .workArea = monitor.workArea,
                             .dialog = {dialog.width(), dialog.height()},
                             .lineTopLeft = {line.left, line.top},
                             .knobSize = line_->Settings().KnobSize,
                             .aspect = settings_.Aspect,
                             .monitorTopLeft = {monitor.bounds.left, monitor.bounds.top}}));
}

void TfrmLineOption::btnOkClick() { form_->closeModal(ui::kModalResultOk); }

void TfrmLineOption::btnCancelClick() {
  // Set before closeModal, so that FormClose, which runs on closing, skips ConfirmThickness.
  cancelled_ = true;
  settings_ = savedSettings_;
  if (line_ != nullptr) line_->ApplySettings(settings_);
  form_->closeModal(ui::kModalResultCancel);
}

}  // namespace quillo
