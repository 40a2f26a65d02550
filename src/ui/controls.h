#pragma once
// The controls of a form: their state and the rules on it, the same on every platform. The
// behaviour changes state through these classes and is told of what the user did through their
// handlers; the platform copies the state to what the user sees (ControlPeer) and reports the
// user's actions through the "user" operations, which apply the same rules.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/input.h"

namespace ui {

class Control {
 public:
  Control(Form& form, ControlSpec entry);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  [[nodiscard]] const std::string& name() const { return description_.name; }
  [[nodiscard]] ControlKind kind() const { return description_.kind; }
  [[nodiscard]] const ControlSpec& description() const { return description_; }
  [[nodiscard]] Form& form() const { return form_; }

  // A disabled control takes no input: the "user" operations do nothing on it.
  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Whether a click gives it the keyboard focus.
  [[nodiscard]] virtual bool takesFocus() const { return false; }
  // Whether the user can reach it now: enabled and shown.
  [[nodiscard]] bool usable() const { return enabled_ && visible_; }

  // The platform attaches itself while the form is shown, and detaches (null) when it goes.
  void attach(ControlPeer* peer) { peer_ = peer; }
  // Where the control is on the screen; its layout place at 96 dpi when no platform shows it.
  [[nodiscard]] Rect screenRect() const;
  // The dots per inch its form is shown at; 96 when no platform shows it.
  [[nodiscard]] int dpi() const;

 protected:
  void changed();
  void requestRepaint();

 private:
  Form& form_;
  ControlSpec description_;
  bool enabled_;
  bool visible_;
  ControlPeer* peer_ = nullptr;
};

class Label final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Label;
  using Control::Control;
  [[nodiscard]] const std::string& caption() const {
    return caption_.empty() ? description().caption : caption_;
  }
  void setCaption(std::string caption);

 private:
  std::string caption_;
};

class PushButton final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::PushButton;
  using Control::Control;
  [[nodiscard]] bool takesFocus() const override { return true; }
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  // A click: the handler runs, then a button with a modal result closes the form with it.
  void click();

 private:
  std::function<void()> onClick_;
};

class CheckBox final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::CheckBox;
  CheckBox(Form& form, ControlSpec entry)
      : Control(form, std::move(entry)), checked_(this->description().checked) {}
  [[nodiscard]] bool takesFocus() const override { return true; }
  [[nodiscard]] bool checked() const { return checked_; }
  // Every change of the state, from code or by the user, runs the click handler.
  void setChecked(bool checked);
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  // The user clicked it (or pressed Space on it): the state flips.
  void userClick();

 private:
  bool checked_;
  std::function<void()> onClick_;
};

class RadioButton final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::RadioButton;
  RadioButton(Form& form, ControlSpec entry)
      : Control(form, std::move(entry)), checked_(this->description().checked) {}
  [[nodiscard]] bool takesFocus() const override { return true; }
  [[nodiscard]] bool checked() const { return checked_; }
  // Checking unchecks the other radio buttons of the same parent, hidden ones included, and runs
  // the click handler; unchecking runs nothing. Checking a checked button changes nothing.
  void setChecked(bool checked);
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void userClick() {
    if (usable()) setChecked(true);
  }

 private:
  friend class Form;
  void uncheckQuietly();
  bool checked_;
  std::function<void()> onClick_;
};

class RadioGroup final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::RadioGroup;
  RadioGroup(Form& form, ControlSpec entry);
  [[nodiscard]] bool takesFocus() const override { return true; }
  [[nodiscard]] const std::vector<std::string>& items() const { return description().items; }
  [[nodiscard]] int columns() const { return description().columns; }
  // −1: no item chosen.
  [[nodiscard]] int itemIndex() const { return itemIndex_; }
  // Below −1 takes −1, beyond the last item takes the last; choosing another item (not −1) runs
  // the click handler.
  void setItemIndex(int index);
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void userChoose(int index) {
    if (usable()) setItemIndex(index);
  }

 private:
  int itemIndex_ = -1;
  std::function<void()> onClick_;
};

class GroupBox final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::GroupBox;
  using Control::Control;
};

class Panel final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Panel;
  Panel(Form& form, ControlSpec entry)
      : Control(form, std::move(entry)), color_(this->description().color) {}
  [[nodiscard]] Color color() const { return color_; }
  void setColor(Color color);
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void userClick() {
    if (usable() && onClick_) onClick_();
  }

 private:
  Color color_;
  std::function<void()> onClick_;
};

class Image final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Image;
  using Control::Control;
  // The picture, in the control's pixels at its size on the screen; not called for an image
  // that shows the program's icon.
  void setOnPaint(std::function<void(Canvas&, Size)> handler) { onPaint_ = std::move(handler); }
  void paint(Canvas& canvas, Size size) const {
    if (onPaint_) onPaint_(canvas, size);
  }
  // The picture changed: the platform paints it again.
  void repaint() { requestRepaint(); }
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void userClick() {
    if (usable() && onClick_) onClick_();
  }

 private:
  std::function<void(Canvas&, Size)> onPaint_;
  std::function<void()> onClick_;
};

class SpinEdit final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::SpinEdit;
  SpinEdit(Form& form, ControlSpec entry);
  [[nodiscard]] bool takesFocus() const override { return true; }
  [[nodiscard]] int minValue() const { return description().minValue; }
  [[nodiscard]] int maxValue() const { return description().maxValue; }
  [[nodiscard]] const std::string& text() const { return text_; }
  // The number the text reads as; the minimum when it is empty or no whole number.
  [[nodiscard]] int value() const;
  // The whole number the text reads as, of 32 bits; none when it reads as none.
  [[nodiscard]] std::optional<int> number() const;
  // The value clamped to the range, written as text.
  void setValue(int value);
  // Every change of the text, from code or by typing, runs the change handler.
  void setOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

  // Typed characters: digits, the signs and the decimal separator; control characters (Backspace)
  // pass too. Others are dropped before they reach the text.
  [[nodiscard]] static bool acceptsCharacter(char32_t c);
  // The user's text as it now stands in the field (after typing, deleting or pasting).
  void userEdited(const std::string& text);
  // The spin buttons and the up and down keys: one step within the range.
  void userStep(int steps);
  // The field lost the keyboard focus: a value outside the range becomes the nearer bound.
  void focusLost();

 private:
  void replaceText(const std::string& text);
  std::string text_;
  std::function<void()> onChange_;
};

class ListView final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::ListView;
  using Control::Control;
  [[nodiscard]] bool takesFocus() const override { return true; }
  // The header texts, one per column, and the widths at 96 dpi.
  [[nodiscard]] const std::vector<std::string>& columns() const { return description().items; }
  [[nodiscard]] const std::vector<std::vector<std::string>>& rows() const { return rows_; }
  [[nodiscard]] int rowCount() const { return static_cast<int>(rows_.size()); }
  // Replaces every row; each row has one text per column (missing ones are empty, extra ones
  // dropped). A selection beyond the new last row moves to the last row.
  void setRows(std::vector<std::vector<std::string>> rows);
  // −1: no row selected.
  [[nodiscard]] int selected() const { return selected_; }
  // Selects from code; runs no handler. Out of range selects nothing.
  void select(int row);
  // Runs when the user selects another row (a click, the keyboard).
  void setOnSelect(std::function<void()> handler) { onSelect_ = std::move(handler); }
  void userSelect(int row);

 private:
  std::vector<std::vector<std::string>> rows_;
  int selected_ = -1;
  std::function<void()> onSelect_;
};

// A key with its modifiers, as a hotkey field holds it: the platform's virtual-key code (0 for
// none) and modifier bits.
struct KeyCombination {
  static constexpr std::uint32_t kShift = 1;
  static constexpr std::uint32_t kControl = 2;
  static constexpr std::uint32_t kAlt = 4;
  static constexpr std::uint32_t kWin = 8;
  std::uint32_t key = 0;
  std::uint32_t modifiers = 0;
  friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

// A field that takes the key combination the user presses in it, as the platform's hotkey control
// does (Win32: "msctls_hotkey32").
class HotkeyEdit final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::HotkeyEdit;
  using Control::Control;
  [[nodiscard]] bool takesFocus() const override { return true; }
  [[nodiscard]] const KeyCombination& keys() const { return keys_; }
  // Every change, from code or by the user, runs the change handler.
  void setKeys(KeyCombination keys);
  void setOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }
  // The user pressed a combination in the field (or cleared it: no key).
  void userSetKeys(KeyCombination keys) {
    if (usable()) setKeys(keys);
  }
  // The platform's field holds Shift, Ctrl and Alt only: a combination with Win (kept from the
  // settings file) is shown by the name its form gives it, until the user presses another.
  void setNamer(std::function<std::string(const KeyCombination&)> namer) {
    namer_ = std::move(namer);
  }
  [[nodiscard]] static bool platformFieldHolds(const KeyCombination& keys) {
    return (keys.modifiers & KeyCombination::kWin) == 0;
  }
  // What the field shows beyond the platform's own text: empty when the platform shows it.
  [[nodiscard]] std::string shownName() const {
    return platformFieldHolds(keys_) || !namer_ ? std::string{} : namer_(keys_);
  }

 private:
  KeyCombination keys_;
  std::function<void()> onChange_;
  std::function<std::string(const KeyCombination&)> namer_;
};

// A control the behaviour paints and that takes mouse input without taking the keyboard focus.
// Points are in the control's pixels, (0, 0) at its top-left corner. While something it drops
// down is open it may hold the form's keys: the focus stays where it is, but every key pressed in
// the form comes here, as a menu takes the keys while it is open.
class CustomControl final : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Custom;
  using Control::Control;

  struct Handlers {
    std::function<void(Canvas&, Size)> paint = {};
    std::function<void(MouseButton, Point)> mouseDown = {};
    std::function<void(Point)> mouseMove = {};
    std::function<void(MouseButton, Point)> mouseUp = {};
    std::function<void()> mouseEnter = {};
    std::function<void()> mouseLeave = {};
    // A key pressed in the form while the control holds its keys.
    std::function<void(int key, Modifiers mods)> keyDown = {};
    // The form lost the activation: another window, of this program or another, became active.
    std::function<void()> formDeactivated = {};
  };
  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  void paint(Canvas& canvas, Size size) const {
    if (handlers_.paint) handlers_.paint(canvas, size);
  }
  // The picture changed: the platform paints it again.
  void repaint() { requestRepaint(); }
  // Whether the mouse is over the control, as the platform last reported.
  [[nodiscard]] bool hovered() const { return hovered_; }
  // Takes the form's keys until releaseKeys (or the form closes), away from any other holder.
  void captureKeys();
  void releaseKeys();
  [[nodiscard]] bool hasKeyCapture() const;

  // From the platform.
  void userMouseDown(MouseButton button, Point p);
  void userMouseMove(Point p);
  void userMouseUp(MouseButton button, Point p);
  void userMouseEnter();
  void userMouseLeave();
  // From the form (Form::keyPressed, FormInput::activationLost).
  void userKeyDown(int key, Modifiers mods);
  void userFormDeactivated();

 private:
  Handlers handlers_;
  bool hovered_ = false;
};

}  // namespace ui
