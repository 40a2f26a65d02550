/*
 * Runs dialog forms for tests from scripted actions. Forms holds queues of actions, one per class
 * and one general. showModal takes an action, opens the form on the monitor under the cursor,
 * records its spec, and runs the action while the form is modal. The scripting methods turn test
 * steps into user input on the model's controls: each skips a control that is not usable and moves
 * the focus first, as a click would. Through the ControlPeer overrides the form counts updates and
 * repaints per control name, and it remembers which control had its text selected on focus so that
 * type and typeOver can replace that text. Geometry adds a fixed frame around the model's client
 * layout.
 */
#include "platform/headless/headless_form.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/input.h"

namespace headless {

// A class whose deque take has emptied stays in the map, so each deque is checked rather than the
// map's size.
bool Forms::scriptLeft() const {
  if (!script_.empty()) return true;
  for (const auto& [name, actions] : byClass_) {
    if (!actions.empty()) return true;
  }
  return false;
}

// Class actions win over general ones. With one action queued for "About" and one general, an
// About form takes the class action and leaves the general one for the next form of any class.
// With neither, an empty function is returned, which showModal turns into UnexpectedForm.
Forms::Action Forms::take(const std::string& className) {
  if (auto found = byClass_.find(className); found != byClass_.end() && !found->second.empty()) {
    Action action = std::move(found->second.front());
    found->second.pop_front();
    return action;
  }
  if (script_.empty()) return nullptr;
  Action action = std::move(script_.front());
  script_.pop_front();
  return action;
}

Form::Form(Forms& forms, const ui::Toolkit& desktop, ui::FormSpec description)
    : ui::Form(std::move(description)), forms_(forms), desktop_(desktop) {}

// Passes a null peer to attachAll, as Leave does when a modal run ends, so a form destroyed
// without being shown does the same.
Form::~Form() { attachAll(nullptr); }

int Form::showModal() {
  // The action is taken before anything else, so a form with nothing scripted throws before it is
  // recorded as shown or counted as open.
  Forms::Action action = forms_.take(description().className);
  if (!action) {
    throw UnexpectedForm("the form \"" + description().caption +
                         "\" was shown with nothing scripted");
  }
  // Laid out for the monitor it opens on.
  dpi_ = openOn(desktop_.monitors(), desktop_.cursorPos()).dpi;
  // From here on bounds() places the form on monitor() instead of working out the opening monitor
  // again from the cursor.
  opened_ = true;
  forms_.shown_.push_back(description());
  attachAll(this);
  // Leave's destructor undoes the modal run on every way out, including an exception from the
  // action or from the left-open check below: it drops the open count, detaches the controls,
  // finishes the modal state and releases the scope.
  struct Leave {
    Form& form;
    ~Leave() {
      --form.forms_.open_;
      form.attachAll(nullptr);
      form.finishModal();
      form.modalScope_.reset();
    }
  } leave{*this};
  // With no scope factory set, no windows are held back and moved() reports nowhere.
  modalScope_ = forms_.modalScope_ ? forms_.modalScope_() : nullptr;
  ++forms_.open_;
  beginModal();
  fireShow();
  // Laid out and placed: on the screen from here on.
  moved();
  input().start();
  // Reset just before the action, so the value returned is the one the action's endModal set.
  result_ = 0;
  // The action runs only if the form is still modal after the show handlers. If it is still modal
  // after the action, the script never closed it and the test fails.
  if (isModal()) action(*this);
  if (isModal()) {
    throw UnexpectedForm("the form \"" + description().caption + "\" was left open by its script");
  }
  return result_;
}

// Besides storing the result for showModal, it releases the scope at once, so the windows it held
// back return before Leave's cleanup runs.
void Form::endModal(int modalResult) {
  result_ = modalResult;
  // The windows come back as the form ends, before it goes, as on the platform.
  modalScope_.reset();
}

// Without a scope (before showModal or after endModal) a move is reported to no one.
void Form::moved() {
  if (modalScope_) modalScope_->shownAt(0, bounds(), dpi_);
}

// The outer size is the client size plus the frame. A 200x100 client gives 206x125: 3 on each
// side, and 22 for the caption with the top border plus 3 at the bottom. Before the form opens,
// the monitor comes from the anchor and the cursor position now.
ui::Rect Form::bounds() const {
  const ui::Size client = ui::ClientSizeAt(description(), dpi_);
  const ui::Size outer{client.width + 2 * Forms::kBorder,
                       client.height + Forms::kCaption + Forms::kBorder};
  if (opened_)
    return ui::Rect::fromOriginSize(ui::OpeningPlace(description(), monitor(), outer), outer);
  // Not shown yet: where it would open now.
  const std::vector<ui::Monitor> monitors = desktop_.monitors();
  const ui::Monitor& opening =
      ui::OpeningMonitor(description(), anchor(), monitors, desktop_.cursorPos());
  return ui::Rect::fromOriginSize(ui::OpeningPlace(description(), opening, outer), outer);
}

// Relies on ClientRects giving one rectangle per control spec in the same order, so index i maps
// to rects[i]. When names repeat, the first control with the name wins.
ui::Rect Form::clientRect(const std::string& name) const {
  const std::vector<ui::Rect> rects = ui::ClientRects(description(), dpi_);
  for (std::size_t i = 0; i < description().controls.size(); ++i) {
    if (description().controls[i].name == name) return rects[i];
  }
  throw std::invalid_argument("the form has no control " + name);
}

// The client origin is the outer top-left moved kBorder right and kCaption down. A form at
// (100,50) and a control at (10,5) give a left of 113 and a top of 77.
ui::Rect Form::screenRect(const ui::Control& control) const {
  const ui::Rect form = bounds();
  const ui::Rect inside = clientRect(control.name());
  const int left = form.left + Forms::kBorder;
  const int top = form.top + Forms::kCaption;
  return {left + inside.left, top + inside.top, left + inside.right, top + inside.bottom};
}

const ui::ControlSpec* Form::controlSpec(const std::string& name) const {
  for (const ui::ControlSpec& c : description().controls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

int Form::updates(const std::string& name) const {
  const auto found = updates_.find(name);
  return found == updates_.end() ? 0 : found->second;
}

int Form::repaints(const std::string& name) const {
  const auto found = repaints_.find(name);
  return found == repaints_.end() ? 0 : found->second;
}

// An unknown name (null) and a control of another kind both fail the cast, and the message names
// the expected kind.
template <typename ControlType>
ControlType& Form::named(const std::string& name) {
  ui::Control* c = find(name);
  auto* typed = dynamic_cast<ControlType*>(c);
  if (typed == nullptr) {
    throw std::invalid_argument("the form has no " + std::string(ui::KindName(ControlType::kKind)) +
                                " " + name);
  }
  return *typed;
}

// The remembered selection survives only when the focus goes to the control that holds it. Any
// other target, or none, clears it, so textSelected turns false.
void Form::moveFocus(ui::Control* to) {
  if (to == nullptr || to->name() != selected_) selected_.clear();
  input().focusTo(to);
}

void Form::focus(const std::string& name) {
  if (name.empty()) {
    moveFocus(nullptr);
    return;
  }
  // An unknown name is left to control(). A control that cannot take the focus, or is not usable,
  // is ignored without error.
  ui::Control& c = control(name);
  if (c.takesFocus() && c.usable()) moveFocus(&c);
}

// The focus moves before the click, so a spin edit losing it handles that first. On a form that is
// no longer modal the click only moves the focus. A kind outside the list throws, even though the
// focus may already have moved.
void Form::click(const std::string& name) {
  ui::Control* c = find(name);
  if (c == nullptr) throw std::invalid_argument("the form has no control " + name);
  if (!c->usable()) return;
  if (c->takesFocus()) moveFocus(c);
  if (!isModal()) return;
  if (auto* button = dynamic_cast<ui::PushButton*>(c)) {
    button->click();
  } else if (auto* check = dynamic_cast<ui::CheckBox*>(c)) {
    check->userClick();
  } else if (auto* radio = dynamic_cast<ui::RadioButton*>(c)) {
    radio->userClick();
  } else if (auto* panel = dynamic_cast<ui::Panel*>(c)) {
    panel->userClick();
  } else if (auto* image = dynamic_cast<ui::Image*>(c)) {
    image->userClick();
  } else {
    throw std::invalid_argument("the control " + name + " takes no clicks");
  }
}

// The index is checked before usability, so an out-of-range item is a test mistake even on a
// disabled group.
void Form::choose(const std::string& radioGroup, int item) {
  auto& group = named<ui::RadioGroup>(radioGroup);
  if (item < 0 || item >= static_cast<int>(group.items().size())) {
    throw std::invalid_argument("the radio group " + radioGroup + " has no item " +
                                std::to_string(item));
  }
  if (!group.usable()) return;
  moveFocus(&group);
  group.userChoose(item);
}

void Form::pressHotkey(const std::string& hotkeyEdit, ui::KeyCombination keys) {
  auto& field = named<ui::HotkeyEdit>(hotkeyEdit);
  if (!field.usable()) return;
  moveFocus(&field);
  field.userSetKeys(keys);
}

// When the behaviour selected the whole text on focus, the keys go to typeOver instead. Otherwise
// each key edits the current text and is passed on by itself, so the behaviour sees every step:
// typing "12" into "5" gives "51", then "512".
void Form::type(const std::string& spinEdit, const std::string& keys) {
  auto& spin = named<ui::SpinEdit>(spinEdit);
  if (!spin.usable()) return;
  if (textSelected(spinEdit)) {
    selected_.clear();
    typeOver(spinEdit, keys);
    return;
  }
  moveFocus(&spin);
  for (const char key : keys) {
    std::string text = spin.text();
    // A backspace on an empty field does nothing.
    if (key == '\b') {
      if (text.empty()) continue;
      // Whole UTF-8 characters only; the field holds ASCII, as it refuses everything else.
      text.pop_back();
    } else if (ui::SpinEdit::acceptsCharacter(static_cast<unsigned char>(key))) {
      // A refused character is dropped and no edit is sent.
      text += key;
    } else {
      continue;
    }
    spin.userEdited(text);
  }
}

// Leading refused characters are skipped. The first accepted one replaces the whole text (a
// backspace leaves it empty), and the rest go through type.
void Form::typeOver(const std::string& spinEdit, const std::string& keys) {
  auto& spin = named<ui::SpinEdit>(spinEdit);
  if (!spin.usable()) return;
  moveFocus(&spin);
  // The selection goes with the first character the field takes.
  std::size_t first = 0;
  while (first < keys.size() &&
         !ui::SpinEdit::acceptsCharacter(static_cast<unsigned char>(keys[first]))) {
    ++first;
  }
  // No accepted character at all: the text stays as it was.
  if (first == keys.size()) return;
  spin.userEdited(keys[first] == '\b' ? std::string() : std::string(1, keys[first]));
  type(spinEdit, keys.substr(first + 1));
}

// The arrow buttons step the value with no focus change and no usability check here.
void Form::spinUp(const std::string& spinEdit) { named<ui::SpinEdit>(spinEdit).userStep(1); }
void Form::spinDown(const std::string& spinEdit) { named<ui::SpinEdit>(spinEdit).userStep(-1); }

void Form::keyUp(const std::string& spinEdit) {
  auto& spin = named<ui::SpinEdit>(spinEdit);
  // Nothing happens when input() reports Up already pressed or the field is not usable. Otherwise
  // the field takes the focus and Up goes in as a dialog key.
  if (input().keyPressed(ui::keys::Up, {}) || !spin.usable()) return;
  moveFocus(&spin);
  input().dialogKey(ui::keys::Up, {});
}

void Form::keyDown(const std::string& spinEdit) {
  auto& spin = named<ui::SpinEdit>(spinEdit);
  if (input().keyPressed(ui::keys::Down, {}) || !spin.usable()) return;
  moveFocus(&spin);
  input().dialogKey(ui::keys::Down, {});
}

// As in choose, the range check comes before usability.
void Form::selectRow(const std::string& listView, int row) {
  auto& list = named<ui::ListView>(listView);
  if (row < 0 || row >= list.rowCount()) {
    throw std::invalid_argument("the list view " + listView + " has no row " + std::to_string(row));
  }
  if (!list.usable()) return;
  moveFocus(&list);
  list.userSelect(row);
}

void Form::mouseEnter(const std::string& custom) {
  named<ui::CustomControl>(custom).userMouseEnter();
}

// An enter is sent only when no control holds the mouse, so a press during another control's hold
// fakes no enter here; input() routes the press itself.
void Form::mouseDown(const std::string& custom, ui::Point p, ui::MouseButton button) {
  auto& c = named<ui::CustomControl>(custom);
  if (input().mouseHolder() == nullptr) c.userMouseEnter();
  input().mouseDown(c, button, p);
}

void Form::mouseMove(const std::string& custom, ui::Point p) {
  input().mouseMove(named<ui::CustomControl>(custom), p);
}

void Form::mouseUp(const std::string& custom, ui::Point p, ui::MouseButton button) {
  input().mouseUp(named<ui::CustomControl>(custom), button, p);
}

void Form::mouseLeave(const std::string& custom) {
  named<ui::CustomControl>(custom).userMouseLeave();
}

// Enter, Escape and pressKey all use keyDown, so a custom control holding the keys sees them
// first.
void Form::pressEnter() { input().keyDown(ui::keys::Return, {}); }

void Form::pressEscape() { input().keyDown(ui::keys::Escape, {}); }

void Form::pressKey(int key, ui::Modifiers mods) { input().keyDown(key, mods); }

void Form::deactivate() { input().activationLost(); }

// The close box goes through input(), which gives the cancel button's result without its handler.
void Form::cancel() { input().closeBox(); }

}  // namespace headless
