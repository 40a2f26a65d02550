/*
 * Moves one line across its direction to a typed position. FormShow labels the field X or Y and
 * writes the line's current edge into it. OK hands the number to TfrmLine::MoveToPosition, which
 * moves the line only when some monitor holds that position; both kinds of refusal leave the
 * dialog open through Refuse.
 */
#include "dialogs/frm_position.h"

#include <cstdint>
#include <optional>
#include <string>

#include "line/frm_line.h"
#include "line/line_axis.h"
#include "resources/form_layouts.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"

namespace quillo {

TfrmPosition::TfrmPosition(ui::Toolkit& toolkit, TfrmLine& line, const texts::Texts& texts)
    : toolkit_(toolkit),
      texts_(texts),
      line_(&line),
      form_(toolkit.createForm(layouts::Position(texts))),
      edtPosition_(form_->bind<ui::SpinEdit>("edtPosition")) {
  form_->bind<ui::PushButton>("btnOk").setOnClick([this] { btnOkClick(); });
  form_->setOnShow([this] { FormShow(); });
}

TfrmPosition::~TfrmPosition() = default;

// The dialog opens on its line's monitor, laid out for that monitor's DPI.
int TfrmPosition::ShowModal() {
  if (line_ != nullptr) form_->openNear(line_->AnchorOnMonitor());
  return form_->showModal();
}

void TfrmPosition::LineClosed() {
  line_ = nullptr;
  form_->closeModal(ui::kModalResultCancel);
}

void TfrmPosition::FormShow() {
  // A line gone before the show leaves the field and its label as laid out.
  if (line_ == nullptr) return;
  const LineAxis axis(line_->Settings());
  form_->bind<ui::Label>("lblPosition")
      .setCaption(axis.vertical() ? texts::kPositionX : texts::kPositionY);
  edtPosition_.setValue(axis.edge(line_->Bounds()));
}

void TfrmPosition::btnOkClick() {
  // The line went while the dialog was open, so OK can only close it as cancelled.
  if (line_ == nullptr) {
    form_->closeModal(ui::kModalResultCancel);
    return;
  }
  const std::optional<int> position = edtPosition_.number();
  if (!position) {
    Refuse(texts_.PositionNotANumber);
    return;
  }
  // On false the line has not moved: MoveToPosition returns before any change when no monitor
  // holds the position.
  if (!line_->MoveToPosition(static_cast<std::int32_t>(*position))) {
    const bool vertical = LineAxis(line_->Settings()).vertical();
    Refuse(texts_.PositionOffMonitors(vertical ? "X" : "Y", static_cast<std::int32_t>(*position)));
    return;
  }
  form_->closeModal(ui::kModalResultOk);
}

void TfrmPosition::Refuse(const std::string& message) {
  toolkit_.showMessageBox(ui::WarningNotice(texts_, message));
  // Focus goes back to the field once the message box has been dismissed.
  form_->focusControl(edtPosition_);
}

}  // namespace quillo
