/*
 * Holds a form's keyboard, focus and mouse rules and the state they share: the focused control,
 * the custom control holding the mouse and which buttons are down. The platform feeds it key
 * presses, focus changes and mouse events; dialog keys become clicks on the focused, default or
 * cancel button, and Alt+F4 or the close box become closeModal. A custom control can hold the keys
 * through the form, and the first press on a custom control holds the mouse until its last button
 * comes up. start picks the first focus; reset clears everything.
 */
#include "ui/form_input.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_geometry.h"

namespace ui {

namespace {

// Searches in layout order, so of several marked buttons the earliest wins.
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

// A cancel button without a modal result, or no cancel button, gives kModalResultCancel.
int FormInput::cancelResult() const {
  const PushButton* cancel = cancelButton();
  return cancel != nullptr && cancel->description().modalResult != 0
             ? cancel->description().modalResult
             : kModalResultCancel;
}

// True when the key was consumed here. While a custom control holds the keys, it takes every key
// but those with Alt.
bool FormInput::keyPressed(int key, Modifiers mods) {
  if (CustomControl* holder = form_.keyCapture()) {
    if (!holder->usable()) {
      // A holder the user can no longer reach lets go: the keys belong to the form again.
      form_.setKeyCapture(nullptr);
    } else if (mods.alt) {
      // What dropped down closes as if the form had lost the activation; the key goes on.
      holder->userFormDeactivated();
      form_.setKeyCapture(nullptr);
    } else {
      holder->userKeyDown(key, mods);
      return true;
    }
  }
  // Also reached after Alt made a holder let go, so Alt+F4 still closes.
  if (mods.alt && key == keys::F4) {
    closeBox();
    return true;
  }
  return false;
}

void FormInput::dialogKey(int key, Modifiers mods) {
  // Alt combinations press no button and step no spin edit.
  if (mods.alt) return;
  switch (key) {
    case keys::Return:
      enter();
      break;
    case keys::Escape:
      escape();
      break;
    case keys::Up:
    case keys::Down:
      // Up steps the focused spin edit by +1, Down by −1; other controls ignore both.
      if (auto* spin = dynamic_cast<SpinEdit*>(focused_)) spin->userStep(key == keys::Up ? 1 : -1);
      break;
    default:
      break;
  }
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

namespace {

// Whether the focus may start on the control.
bool StartsFocus(const Control& c) {
  if (c.description().tabOrder < 0 || !c.takesFocus() || !c.usable()) return false;
  // Of a set of radio buttons, only the checked one starts the focus; a radio group only with an
  // item chosen.
  if (const auto* radio = dynamic_cast<const RadioButton*>(&c)) return radio->checked();
  if (const auto* group = dynamic_cast<const RadioGroup*>(&c)) return group->itemIndex() >= 0;
  return true;
}

}  // namespace

// CreationOrder indexes the layout, which matches controls() because the form builds one control
// per entry in order. Null when no control may start the focus.
Control* FormInput::start() {
  focused_ = nullptr;
  for (std::size_t index : CreationOrder(form_.description())) {
    Control& c = *form_.controls()[index];
    if (StartsFocus(c)) {
      focused_ = &c;
      break;
    }
  }
  return focused_;
}

namespace {

// What a control does when the keyboard focus leaves it.
void LoseFocus(Control& control) {
  if (auto* spin = dynamic_cast<SpinEdit*>(&control)) spin->focusLost();
}

}  // namespace

void FormInput::focusTo(Control* to) {
  if (to == focused_) return;
  // focused_ already names the new control when the old one's focus-lost rule runs.
  Control* from = std::exchange(focused_, to);
  if (from != nullptr) LoseFocus(*from);
}

// focused_ is cleared only if it was this control, but its focus-lost rule runs either way.
void FormInput::focusLeft(Control& control) {
  if (focused_ == &control) focused_ = nullptr;
  LoseFocus(control);
}

// focused_ is kept, so the same control has the focus when the form is active again.
void FormInput::activationLost() {
  for (const std::unique_ptr<Control>& c : form_.controls()) {
    if (auto* custom = dynamic_cast<CustomControl*>(c.get())) custom->userFormDeactivated();
  }
  if (focused_ != nullptr) LoseFocus(*focused_);
}

namespace {

// One bit per mouse button in heldButtons_.
std::uint8_t ButtonBit(MouseButton button) {
  return static_cast<std::uint8_t>(1U << static_cast<unsigned>(button));
}

}  // namespace

// Events over another control are re-expressed in the holder's pixels: at.x 5 over a control at
// left 100, held by one at left 40, becomes 65.
CustomControl& FormInput::mouseTarget(CustomControl& under, Point& at) const {
  if (mouseHolder_ == nullptr || mouseHolder_ == &under) return under;
  const Rect from = under.screenRect();
  const Rect to = mouseHolder_->screenRect();
  at = {at.x + from.left - to.left, at.y + from.top - to.top};
  return *mouseHolder_;
}

void FormInput::mouseDown(CustomControl& under, MouseButton button, Point at) {
  CustomControl& target = mouseTarget(under, at);
  if (!target.usable()) return;
  if (mouseHolder_ == nullptr) {
    mouseHolder_ = &target;
    // A new hold starts with no buttons recorded, whatever a lost hold left behind.
    heldButtons_ = 0;
    // Captured before the press is handled: a popup the press opens takes the mouse from here.
    if (mouseDriver_ != nullptr) mouseDriver_->captureMouse(target);
  }
  heldButtons_ |= ButtonBit(button);
  target.userMouseDown(button, at);
}

void FormInput::mouseMove(CustomControl& under, Point at) {
  CustomControl& target = mouseTarget(under, at);
  target.userMouseMove(at);
}

void FormInput::mouseUp(CustomControl& under, MouseButton button, Point at) {
  CustomControl& target = mouseTarget(under, at);
  // Only presses the holder took count; with left and right down, releasing left keeps the hold.
  if (mouseHolder_ == &target) {
    heldButtons_ &= static_cast<std::uint8_t>(~ButtonBit(button));
    if (heldButtons_ == 0) {
      mouseHolder_ = nullptr;
      if (mouseDriver_ != nullptr) mouseDriver_->releaseMouse(target);
    }
  }
  // The control sees its release after the hold has ended.
  target.userMouseUp(button, at);
}

// The platform took the mouse away, so the hold is forgotten without calling releaseMouse.
void FormInput::mouseCaptureLost(CustomControl& control) {
  if (mouseHolder_ != &control) return;
  mouseHolder_ = nullptr;
  heldButtons_ = 0;
}

void FormInput::reset() {
  focused_ = nullptr;
  mouseHolder_ = nullptr;
  heldButtons_ = 0;
}

}  // namespace ui
