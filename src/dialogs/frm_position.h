#pragma once
// The dialog "位置": one line's position across its direction (X for a vertical line, Y for a
// horizontal one) in one field. OK moves the line there, onto the monitor that holds it; a text
// that is no whole number, or a position no monitor holds, is refused with a message and the
// dialog stays open with the field selected. Cancel and the close box leave the line where it is.

#include <memory>

#include "line/line_host.h"
#include "resources/texts.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/toolkit.h"

namespace quillo {

class TfrmLine;

class TfrmPosition final : public LineOptionDialog {
 public:
  TfrmPosition(ui::Toolkit& toolkit, TfrmLine& line, const texts::Texts& texts);
  TfrmPosition(const TfrmPosition&) = delete;
  TfrmPosition& operator=(const TfrmPosition&) = delete;
  ~TfrmPosition() override;

  // Shows the dialog on the line's monitor and waits until it closes.
  int ShowModal() override;
  // The line is closing: the dialog closes and never touches the line again.
  void LineClosed() override;

  [[nodiscard]] ui::Form& Form() { return *form_; }

 private:
  void FormShow();
  void btnOkClick();
  // Tells the user why, and gives the field back with its text selected.
  void Refuse(const std::string& message);

  ui::Toolkit& toolkit_;
  const texts::Texts& texts_;
  TfrmLine* line_;  // null once the line has gone
  std::unique_ptr<ui::Form> form_;
  ui::SpinEdit& edtPosition_;  // owned by form_
};

}  // namespace quillo
