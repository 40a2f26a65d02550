#include "ui/form_input.h"

#include <memory>

#include "ui/controls.h"
#include "ui/form.h"

namespace ui {

namespace {

template <typename Marked>
PushButton* FirstButton(const Form& form, Marked marked) {
  for (const std::unique_ptr<Control>& c : form.controls()) {
    if (auto* button = dynamic_cast<PushButton*>(c.get());
        button != nullptr && marked(button->description())) {
      return button;
    }
  }
  return nullptr;
}

}  // namespace

PushButton* FormInput::defaultButton() const {
  return FirstButton(form_, [](const ControlSpec& c) { return c.isDefault; });
}

PushButton* FormInput::cancelButton() const {
  return FirstButton(form_, [](const ControlSpec& c) { return c.isCancel; });
}

int FormInput::cancelResult() const {
  const PushButton* cancel = cancelButton();
  return cancel != nullptr && cancel->description().modalResult != 0
             ? cancel->description().modalResult
             : kModalResultCancel;
}

void FormInput::enter() {
  // A push button with the focus is the default one while it has it.
  auto* focusedButton = dynamic_cast<PushButton*>(focused_);
  PushButton* button = focusedButton != nullptr ? focusedButton : defaultButton();
  if (button != nullptr) button->click();
}

void FormInput::escape() {
  if (PushButton* cancel = cancelButton()) cancel->click();
}

void FormInput::closeBox() { form_.closeModal(cancelResult()); }

void FormInput::focusTo(Control* to) { focused_ = to; }

void FormInput::reset() { focused_ = nullptr; }

}  // namespace ui
