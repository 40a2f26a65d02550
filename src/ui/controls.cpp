/*
 * Implements the state rules of each form control. Setters compare with the held state and return
 * early when nothing changes; otherwise they store the new state and call changed() so an attached
 * ControlPeer can copy it to the screen, then run the control's handler where that kind has one.
 * The "user" operations first check usable(), so a disabled or hidden control ignores input, and
 * then go through the same setters. With no peer attached, changed() and requestRepaint() do
 * nothing, and geometry comes from the layout description.
 */
#include "ui/controls.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/form_geometry.h"

namespace ui {

// The starting enabled and visible states are copied from the description; the setters change only
// these copies, so description() keeps the layout values.
Control::Control(Form& form, ControlSpec entry)
    : form_(form),
      description_(std::move(entry)),
      enabled_(description_.enabled),
      visible_(description_.visible) {}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed();
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed();
}

Rect Control::screenRect() const {
  if (peer_ != nullptr) return peer_->screenRect(*this);
  return description_.bounds;
}

int Control::dpi() const { return peer_ != nullptr ? peer_->dpi() : kDefaultDpi; }

void Control::changed() {
  if (peer_ != nullptr) peer_->stateChanged(*this);
}

void Control::requestRepaint() {
  if (peer_ != nullptr) peer_->repaint(*this);
}

void Label::setCaption(std::string caption) {
  // This compares with the shown caption, which falls back to the description's. An empty caption
  // clears the override, and the description's caption shows again.
  if (caption == this->caption()) return;
  caption_ = std::move(caption);
  changed();
}

void PushButton::click() {
  if (!usable()) return;
  if (onClick_) onClick_();
  // The handler runs while the form is still open. A modal result of 0 closes nothing.
  if (description().modalResult != 0) form().closeModal(description().modalResult);
}

void CheckBox::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  // The peer is told before the handler runs, so the handler reads the new state.
  changed();
  if (onClick_) onClick_();
}

void CheckBox::userClick() {
  if (usable()) setChecked(!checked_);
}

void RadioButton::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (checked) {
    // Every control of the form is scanned, and each other radio button with the same parent is
    // unchecked, hidden or disabled ones too. uncheckQuietly notifies their peers but runs no
    // handler, so only this button's handler fires.
    for (const std::unique_ptr<Control>& other : form().controls()) {
      auto* sibling = dynamic_cast<RadioButton*>(other.get());
      if (sibling != nullptr && sibling != this &&
          sibling->description().parent == description().parent) {
        sibling->uncheckQuietly();
      }
    }
  }
  changed();
  if (checked && onClick_) onClick_();
}

void RadioButton::uncheckQuietly() {
  if (!checked_) return;
  checked_ = false;
  changed();
}

RadioGroup::RadioGroup(Form& form, ControlSpec entry) : Control(form, std::move(entry)) {}

void RadioGroup::setItemIndex(int index) {
  const int last = static_cast<int>(items().size()) - 1;
  // std::max keeps the upper bound at -1 or above, so clamp always gets a valid range. With three
  // items, 7 becomes 2 and -5 becomes -1; with no items, every index becomes -1.
  index = std::clamp(index, -1, std::max(last, -1));
  if (index == itemIndex_) return;
  itemIndex_ = index;
  changed();
  // Going back to -1 notifies the peer but runs no handler.
  if (index >= 0 && onClick_) onClick_();
}

void Panel::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  changed();
}

SpinEdit::SpinEdit(Form& form, ControlSpec entry)
    : Control(form, std::move(entry)),
      text_(std::to_string(std::clamp(this->description().value, minValue(), maxValue()))) {}

namespace {

// A whole number: an optional sign, then decimal digits, within 32 bits.
std::optional<int> ReadWholeNumber(const std::string& text) {
  std::size_t start = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    start = 1;
  }
  // An empty text or a lone sign reads as no number.
  if (start == text.size()) return std::nullopt;
  long long magnitude = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    // The magnitude may reach 2147483648 so that "-2147483648" reads as the lowest int. Any
    // further digit returns here, long before long long could overflow.
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  // A positive magnitude of 2147483648 lies one past the int range and is refused.
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

// A text such as "" or "1.5" gives the minimum. A number outside the range is returned as read,
// without clamping.
int SpinEdit::value() const { return ReadWholeNumber(text_).value_or(minValue()); }

std::optional<int> SpinEdit::number() const { return ReadWholeNumber(text_); }

void SpinEdit::setValue(int value) {
  replaceText(std::to_string(std::clamp(value, minValue(), maxValue())));
}

bool SpinEdit::acceptsCharacter(char32_t c) {
  return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.' || c < U' ';
}

void SpinEdit::userEdited(const std::string& text) {
  if (usable()) replaceText(text);
}

void SpinEdit::userStep(int steps) {
  if (!usable()) return;
  // Adding in long long keeps INT_MAX plus a step from overflowing. The sum is clamped to the
  // range before it is narrowed to int.
  const long long stepped = static_cast<long long>(value()) + steps;
  setValue(static_cast<int>(std::clamp<long long>(stepped, minValue(), maxValue())));
}

void SpinEdit::focusLost() {
  // A text that reads as no number stays as the user left it: its value is already the minimum.
  const int current = value();
  // Only an out-of-range number is rewritten: with the range 1..10, "25" becomes "10" through
  // setValue's clamp.
  if (current < minValue() || current > maxValue()) setValue(current);
}

void SpinEdit::replaceText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  changed();
  if (onChange_) onChange_();
}

void ListView::setRows(std::vector<std::vector<std::string>> rows) {
  // Each row is padded with empty texts or cut to the column count before it is stored.
  for (std::vector<std::string>& row : rows) row.resize(columns().size());
  rows_ = std::move(rows);
  // With no rows, rowCount() - 1 is -1 and the selection clears. Row 5 selected with 3 new rows
  // moves the selection to row 2.
  if (selected_ >= rowCount()) selected_ = rowCount() - 1;
  changed();
}

void ListView::select(int row) {
  const int wanted = row >= 0 && row < rowCount() ? row : -1;
  if (wanted == selected_) return;
  selected_ = wanted;
  changed();
}

void ListView::userSelect(int row) {
  // A row outside the range clears the selection through select and still runs the handler.
  if (!usable() || row == selected_) return;
  select(row);
  if (onSelect_) onSelect_();
}

void HotkeyEdit::setKeys(KeyCombination keys) {
  // A combination without a key drops its modifiers as well, so a lone modifier equals the empty
  // combination.
  if (keys.key == 0) keys = {};
  if (keys == keys_) return;
  keys_ = keys;
  changed();
  if (onChange_) onChange_();
}

void CustomControl::userMouseDown(MouseButton button, Point p) {
  if (usable() && handlers_.mouseDown) handlers_.mouseDown(button, p);
}

void CustomControl::userMouseMove(Point p) {
  if (usable() && handlers_.mouseMove) handlers_.mouseMove(p);
}

void CustomControl::userMouseUp(MouseButton button, Point p) {
  if (usable() && handlers_.mouseUp) handlers_.mouseUp(button, p);
}

void CustomControl::userMouseEnter() {
  // Entering needs a usable control and fires once per hover. Leaving skips the usable check, so a
  // hover always ends.
  if (hovered_ || !usable()) return;
  hovered_ = true;
  if (handlers_.mouseEnter) handlers_.mouseEnter();
}

void CustomControl::userMouseLeave() {
  if (!hovered_) return;
  hovered_ = false;
  if (handlers_.mouseLeave) handlers_.mouseLeave();
}

void CustomControl::captureKeys() { form().setKeyCapture(this); }

void CustomControl::releaseKeys() {
  // The capture is cleared only when this control holds it, so another holder keeps the keys.
  if (hasKeyCapture()) form().setKeyCapture(nullptr);
}

bool CustomControl::hasKeyCapture() const { return form().keyCapture() == this; }

void CustomControl::userKeyDown(int key, Modifiers mods) {
  if (usable() && handlers_.keyDown) handlers_.keyDown(key, mods);
}

void CustomControl::userFormDeactivated() {
  // Unlike the input handlers, this runs without checking usable().
  if (handlers_.formDeactivated) handlers_.formDeactivated();
}

}  // namespace ui
