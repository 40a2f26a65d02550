#include "platform/headless/headless_form.h"

namespace headless {

int Form::showModal() {
  if (forms_.script_.empty()) {
    throw UnexpectedForm("the form \"" + description_.caption +
                         "\" was shown with nothing scripted");
  }
  Forms::Action action = std::move(forms_.script_.front());
  forms_.script_.pop_front();
  forms_.shown_.push_back(description_);
  modal_ = true;
  result_ = 0;
  ++forms_.open_;
  try {
    action(*this);
  } catch (...) {
    --forms_.open_;
    modal_ = false;
    throw;
  }
  --forms_.open_;
  if (modal_) {
    modal_ = false;
    throw UnexpectedForm("the form \"" + description_.caption + "\" was left open by its script");
  }
  return result_;
}

void Form::closeModal(int modalResult) {
  result_ = modalResult;
  modal_ = false;
}

const ui::ControlSpec* Form::control(const std::string& name) const {
  for (const ui::ControlSpec& c : description_.controls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

void Form::click(const std::string& button) {
  const ui::ControlSpec* c = control(button);
  if (c == nullptr || c->kind != ui::ControlKind::PushButton) {
    throw std::invalid_argument("the form has no button " + button);
  }
  if (c->modalResult != 0) closeModal(c->modalResult);
}

void Form::cancel() {
  for (const ui::ControlSpec& c : description_.controls) {
    if (c.kind == ui::ControlKind::PushButton && c.isCancel) {
      closeModal(c.modalResult);
      return;
    }
  }
  closeModal(ui::kModalResultCancel);
}

}  // namespace headless
