#pragma once
// Dialog forms of the headless desktop. A form shown modally runs the action a test scripted for
// it (look at the controls, click, type, choose, close); a form shown with nothing scripted fails
// the test. The controls keep their state in the portable model; this form adds what a user does
// to them (with the keyboard focus moving as clicks move it) and records repaints.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_geometry.h"
#include "ui/modal_windows.h"
#include "ui/toolkit.h"

namespace headless {

class Form;

class UnexpectedForm : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Forms {
 public:
  using Action = std::function<void(Form&)>;
  // What the next modal form does while it is open.
  void onNextModal(Action action) { script_.push_back(std::move(action)); }
  // What the next modal form of the class does while it is open; taken before onNextModal's.
  void onNextModal(const std::string& className, Action action) {
    byClass_[className].push_back(std::move(action));
  }
  [[nodiscard]] bool scriptLeft() const;
  // The specs of every form shown modally, in order.
  [[nodiscard]] const std::vector<ui::FormSpec>& shown() const { return shown_; }
  [[nodiscard]] int open() const { return open_; }
  // What the desktop does while a form is modal: the windows open before it take no input until
  // the returned object goes, and the windows beneath it keep out of its way.
  void setModalScope(std::function<std::shared_ptr<ui::ModalWindows::Level>()> scope) {
    modalScope_ = std::move(scope);
  }
  // The DPI of the desktop's one monitor (Desktop::setMonitors gives each monitor its own; a
  // form is laid out for the monitor it opens on), and the window frame around a client area.
  void setDpi(int dpi) { dpi_ = dpi; }
  [[nodiscard]] int dpi() const { return dpi_; }
  static constexpr int kBorder = 3;    // each side and the bottom, at every DPI
  static constexpr int kCaption = 22;  // above the client area, with the top border

 private:
  friend class Form;
  Action take(const std::string& className);
  std::deque<Action> script_;
  std::function<std::shared_ptr<ui::ModalWindows::Level>()> modalScope_;
  std::map<std::string, std::deque<Action>> byClass_;
  std::vector<ui::FormSpec> shown_;
  int open_ = 0;
  int dpi_ = ui::kDefaultDpi;
};

class Form final : public ui::Form, private ui::ControlPeer {
 public:
  Form(Forms& forms, const ui::Toolkit& desktop, ui::FormSpec description);
  ~Form() override;

  int showModal() override;
  [[nodiscard]] ui::Rect bounds() const override;

  // Scripting. Each names a control of the layout (std::invalid_argument if it has none of that
  // kind); input to a disabled or hidden control does nothing, as on the screen.
  // A click with the mouse: a push button, check box, radio button, panel or image. A control
  // that takes the focus takes it first, so a spin edit that had it clamps its value before.
  void click(const std::string& name);
  // A click on an item of a radio group.
  void choose(const std::string& radioGroup, int item);
  // Characters typed into a spin edit at the end of its text (it takes the focus); "\b" deletes
  // the last character. Characters the field refuses are dropped.
  void type(const std::string& spinEdit, const std::string& keys);
  // Selects the whole text and types over it.
  void typeOver(const std::string& spinEdit, const std::string& keys);
  // The spin buttons (a click on the arrow, no focus change) and the up and down keys (focus).
  void spinUp(const std::string& spinEdit);
  void spinDown(const std::string& spinEdit);
  void keyUp(const std::string& spinEdit);
  void keyDown(const std::string& spinEdit);
  // A key combination pressed in a hotkey field (it takes the focus); no key clears it.
  void pressHotkey(const std::string& hotkeyEdit, ui::KeyCombination keys);
  // A click on a row of a list view.
  void selectRow(const std::string& listView, int row);
  // The mouse over a custom control, in its pixels; it never takes the focus. A press holds the
  // mouse for its control until the last button comes up (ui::FormInput): the moves, presses and
  // releases over another control meanwhile go to the holder.
  void mouseEnter(const std::string& custom);
  void mouseDown(const std::string& custom, ui::Point p,
                 ui::MouseButton button = ui::MouseButton::Left);
  void mouseMove(const std::string& custom, ui::Point p);
  void mouseUp(const std::string& custom, ui::Point p,
               ui::MouseButton button = ui::MouseButton::Left);
  void mouseLeave(const std::string& custom);
  // Tab to the control (or away from every control: empty name).
  void focus(const std::string& name);
  // Enter presses the focused push button, else the default button; Escape the cancel button
  // (handler and modal result); a form without such a button ignores the key.
  void pressEnter();
  void pressEscape();
  // A key pressed in the form (a virtual key code of ui::keys), through ui::FormInput::keyDown:
  // every key, this one and those above, goes first to a custom control that holds the form's
  // keys; Alt+F4 is the close box and no other key with Alt does anything here; then Enter and
  // Escape press their buttons, and the up and down keys step a focused spin edit.
  void pressKey(int key, ui::Modifiers mods = {});
  // The form loses the activation (another program's window becomes the active one).
  void deactivate();
  // The close box: the cancel button's result, with no handler run.
  void cancel();

  [[nodiscard]] const ui::Control* focused() const { return input().focused(); }
  // Whether the spin edit has the focus with its whole text selected, as the behaviour left it
  // (ui::Form::focusControl): the next characters typed replace the text.
  [[nodiscard]] bool textSelected(const std::string& spinEdit) const {
    return selected_ == spinEdit && focused() != nullptr && focused()->name() == spinEdit;
  }
  [[nodiscard]] const ui::ControlSpec* controlSpec(const std::string& name) const;
  [[nodiscard]] bool modal() const { return isModal(); }
  // How often the behaviour asked for a new picture of an image or custom control.
  [[nodiscard]] int repaints(const std::string& name) const;
  // How often a control's state went to the screen since the form was shown (text, check,
  // rows, enabled...), which a platform copies to its own control each time.
  [[nodiscard]] int updates(const std::string& name) const;
  // A control's rectangle in the form's client area at the form's DPI.
  [[nodiscard]] ui::Rect clientRect(const std::string& name) const;
  // The DPI the form was laid out for: its monitor's (ui::Form::monitor).
  [[nodiscard]] int dpi() const override { return dpi_; }

 private:
  void endModal(int modalResult) override;
  void moved() override;
  void focusGiven(ui::Control& control) override { selected_ = control.name(); }
  void stateChanged(ui::Control& control) override { ++updates_[control.name()]; }
  void repaint(ui::Control& control) override { ++repaints_[control.name()]; }
  [[nodiscard]] ui::Rect screenRect(const ui::Control& control) const override;

  template <typename ControlType>
  ControlType& named(const std::string& name);
  std::string selected_;  // the control whose text the behaviour selected, until typed over
  void moveFocus(ui::Control* to);

  Forms& forms_;
  const ui::Toolkit& desktop_;
  std::map<std::string, int> repaints_;
  std::map<std::string, int> updates_;
  int dpi_ = ui::kDefaultDpi;
  bool opened_ = false;  // shown once: bounds() are on the monitor it opened on
  int result_ = 0;
  // While modal: the windows it keeps disabled, and where it shows.
  std::shared_ptr<ui::ModalWindows::Level> modalScope_;
};

}  // namespace headless
