#pragma once
// The rules of the keyboard and the mouse in a dialog form, the same on every platform, as
// ui::WindowDispatcher holds them for the top-level windows: which button Enter, Escape and the
// close box press, where the focus starts, what a control does when the focus leaves it, which
// keys with Alt are the window's own, and which custom control hears the mouse while a button is
// held. The platform only reports what the user did (the headless desktop its scripted input,
// Win32 the dialog manager's messages, whose own keys follow the same rules); it adds no rule of
// its own, so a test of the headless desktop cannot pass where the real dialog behaves otherwise.

#include <cstdint>

#include "ui/geometry.h"
#include "ui/input.h"

namespace ui {

class Form;
class Control;
class PushButton;
class CustomControl;

// The platform's raw mouse capture for a custom control's window, without rules of its own.
class MouseCaptureDriver {
 public:
  MouseCaptureDriver() = default;
  MouseCaptureDriver(const MouseCaptureDriver&) = delete;
  MouseCaptureDriver& operator=(const MouseCaptureDriver&) = delete;

  virtual void captureMouse(CustomControl& control) = 0;
  virtual void releaseMouse(CustomControl& control) = 0;

 protected:
  ~MouseCaptureDriver() = default;
};

class FormInput {
 public:
  explicit FormInput(Form& form) : form_(form) {}
  FormInput(const FormInput&) = delete;
  FormInput& operator=(const FormInput&) = delete;

  // The one lookup of the buttons the keys and the close box press: the first push button of the
  // layout marked default (Enter), the first marked cancel (Escape); null when there is none.
  [[nodiscard]] PushButton* defaultButton() const;
  [[nodiscard]] PushButton* cancelButton() const;
  // What the close box answers: the cancel button's modal result, else kModalResultCancel.
  [[nodiscard]] int cancelResult() const;

  // A key pressed in the form, before the platform's dialog keys: a custom control holding the
  // form's keys takes it (CustomControl::captureKeys); a holder the user can no longer reach lets
  // go first. A key with Alt is the window's own: the holder hears it as a loss of activation
  // (what it dropped down closes) and lets go, and Alt+F4 is the close box. True when the key was
  // used up here; then the platform drops it, and whatever else it sends (its character, its
  // release). Other keys with Alt are left to the platform (Alt+Space opens the window's menu).
  bool keyPressed(int key, Modifiers mods);
  // The dialog's own keys, for a key keyPressed left: Enter, Escape, and the up and down keys
  // step a focused spin edit; nothing with Alt held, nothing else.
  void dialogKey(int key, Modifiers mods);
  // Both in turn: every key of a form whose platform has no dialog manager of its own.
  void keyDown(int key, Modifiers mods) {
    if (!keyPressed(key, mods)) dialogKey(key, mods);
  }

  // Enter: the focused push button, else the default button (its handler, then its result).
  // The focus stays where it is, so a spin edit does not clamp.
  void enter();
  // Escape: the cancel button; a form without one, or with one the user cannot reach, stays open.
  void escape();
  // The close box: the form closes with cancelResult(), with no button's handler run.
  void closeBox();

  // The form is shown (after its show handler): the focus goes to the first control in the tab
  // order the user can reach (shown and enabled) that takes the focus; a radio button only when
  // it is checked and a radio group only at its checked item, since the focus reaching a radio
  // button checks it. Answers that control, or null when none qualifies.
  Control* start();
  // The control with the keyboard focus, as the platform last reported it; null for none.
  [[nodiscard]] Control* focused() const { return focused_; }
  // The keyboard focus went to the control (null: to none of the form's controls). The control
  // that had it hears that it lost it: a spin edit clamps a value outside its range, before any
  // handler of the control that took the focus runs (a button's click reads the clamped value).
  void focusTo(Control* to);
  // The keyboard focus left the control for a window the platform does not name.
  void focusLeft(Control& control);
  // The form's window lost the activation: every custom control hears of it, and the focused
  // control loses the focus with it (a spin edit clamps), which comes back to it with the
  // activation.
  void activationLost();
  // The mouse over the custom controls, each point in the pixels of the control under the
  // pointer. A press holds the mouse for its control until its last button comes up: until then
  // every press, move and release goes to the holder, in the holder's pixels, wherever the pointer
  // is, so that a drag goes on outside it. A control the user cannot reach takes no press.
  void mouseDown(CustomControl& under, MouseButton button, Point at);
  void mouseMove(CustomControl& under, Point at);
  void mouseUp(CustomControl& under, MouseButton button, Point at);
  // Another window took the mouse from the control (a popup it opened): it holds it no more.
  void mouseCaptureLost(CustomControl& control);
  [[nodiscard]] CustomControl* mouseHolder() const { return mouseHolder_; }
  // Where the platform's own capture is set and released; none on a desktop whose routing is this.
  void setMouseDriver(MouseCaptureDriver* driver) { mouseDriver_ = driver; }

  // The form closed: nothing has the focus or holds the mouse.
  void reset();

 private:
  // The control a mouse event over `under` goes to, and the point in its pixels.
  [[nodiscard]] CustomControl& mouseTarget(CustomControl& under, Point& at) const;

  Form& form_;
  Control* focused_ = nullptr;
  CustomControl* mouseHolder_ = nullptr;
  std::uint8_t heldButtons_ = 0;  // one bit per MouseButton held since the holder's press
  MouseCaptureDriver* mouseDriver_ = nullptr;
};

}  // namespace ui
