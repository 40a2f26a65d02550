/*
 * Builds a form's controls from its layout and carries the form's side of a modal showing. The
 * constructor checks the whole layout first, then makes one control per entry in layout order, so
 * controls_[i] answers description_.controls[i]; lookups by name walk that list. The platform
 * picks the monitor with openOn and calls beginModal and fireShow; closeModal runs the close
 * handler before endModal, and finishModal clears the key capture and input state for the next
 * showing.
 */
#include "ui/form.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "ui/controls.h"
#include "ui/form_geometry.h"

namespace ui {

// Gives the wording of bind errors; a value outside the listed kinds falls through to the plain
// "control" below.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "label";
    case ControlKind::Image:
      return "image";
    case ControlKind::PushButton:
      return "push button";
    case ControlKind::CheckBox:
      return "check box";
    case ControlKind::RadioButton:
      return "radio button";
    case ControlKind::RadioGroup:
      return "radio group";
    case ControlKind::GroupBox:
      return "group box";
    case ControlKind::Panel:
      return "panel";
    case ControlKind::SpinEdit:
      return "spin edit";
    case ControlKind::ListView:
      return "list view";
    case ControlKind::Custom:
      return "custom control";
    case ControlKind::HotkeyEdit:
      return "hotkey field";
  }
  return "control";
}

namespace {

// Rejects in one pass, in layout order, what no platform could show. A parent must be a container
// already seen, so a container listed later fails, and so does a control naming itself, because
// its own name joins containers only after this check. A spin edit whose minimum equals its
// maximum passes.
void CheckLayout(const FormSpec& form) {
  std::set<std::string> containers;
  std::set<std::string> names;
  for (const ControlSpec& c : form.controls) {
    const std::string where = "the form " + form.className + ": control \"" + c.name + "\" ";
    // insert's second is false for a name seen before, so the later of two equal names throws.
    if (c.name.empty() || !names.insert(c.name).second) {
      throw std::invalid_argument(where + "has no name or one used before");
    }
    if (!c.parent.empty() && containers.count(c.parent) == 0) {
      throw std::invalid_argument(where + "sits in \"" + c.parent +
                                  "\", which is no container listed before it");
    }
    if (IsContainer(c.kind)) containers.insert(c.name);
    if (c.kind == ControlKind::SpinEdit && c.minValue > c.maxValue) {
      throw std::invalid_argument(where + "has an empty range");
    }
    if (c.kind == ControlKind::RadioGroup && c.columns < 1) {
      throw std::invalid_argument(where + "has no columns");
    }
  }
}

// Maps each kind to its control class; every control is built knowing the form it belongs to.
std::unique_ptr<Control> MakeControl(Form& form, const ControlSpec& entry) {
  switch (entry.kind) {
    case ControlKind::Label:
      return std::make_unique<Label>(form, entry);
    case ControlKind::Image:
      return std::make_unique<Image>(form, entry);
    case ControlKind::PushButton:
      return std::make_unique<PushButton>(form, entry);
    case ControlKind::CheckBox:
      return std::make_unique<CheckBox>(form, entry);
    case ControlKind::RadioButton:
      return std::make_unique<RadioButton>(form, entry);
    case ControlKind::RadioGroup:
      return std::make_unique<RadioGroup>(form, entry);
    case ControlKind::GroupBox:
      return std::make_unique<GroupBox>(form, entry);
    case ControlKind::Panel:
      return std::make_unique<Panel>(form, entry);
    case ControlKind::SpinEdit:
      return std::make_unique<SpinEdit>(form, entry);
    case ControlKind::ListView:
      return std::make_unique<ListView>(form, entry);
    case ControlKind::Custom:
      return std::make_unique<CustomControl>(form, entry);
    case ControlKind::HotkeyEdit:
      return std::make_unique<HotkeyEdit>(form, entry);
  }
  // Reached only for a value outside the enumerators.
  throw std::invalid_argument("unknown control kind");
}

}  // namespace

Form::Form(FormSpec description) : description_(std::move(description)) {
  // Checked before any control exists, so a bad layout throws with nothing built.
  CheckLayout(description_);
  for (const ControlSpec& entry : description_.controls) {
    controls_.push_back(MakeControl(*this, entry));
  }
}

Form::~Form() = default;

// Linear search in layout order: the first control with that name, or null.
Control* Form::find(std::string_view name) {
  for (const std::unique_ptr<Control>& c : controls_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

Control& Form::control(std::string_view name) {
  Control* found = find(name);
  if (found == nullptr) {
    throw BindError("the form " + description_.className + " has no control \"" +
                    std::string(name) + "\"");
  }
  return *found;
}

// A static member, so it may read another form's private description_ through control.form().
std::string Form::wrongKind(const Control& control, const char* wanted) {
  return "the control \"" + control.name() + "\" of the form " +
         control.form().description_.className + " is a " + KindName(control.kind()) + ", not a " +
         wanted;
}

// monitor_ holds its own copy, so monitor() still answers after the span passed in is gone.
const Monitor& Form::openOn(std::span<const Monitor> monitors, Point cursor) {
  monitor_ = OpeningMonitor(description_, anchor_, monitors, cursor);
  return monitor_;
}

// Once Explicit, OpeningMonitor picks the monitor nearest this point and OpeningPlace returns it
// without keeping it inside a work area; while not shown, only the stored place changes.
void Form::placeAt(Point topLeft) {
  description_.placement = Placement::Explicit;
  description_.position = topLeft;
  if (modal_) moved();
}

void Form::focusControl(Control& control) {
  // A disabled, hidden or unfocusable control is ignored without error.
  if (!control.usable() || !control.takesFocus()) return;
  input_.focusTo(&control);
  focusGiven(control);
}

void Form::closeModal(int modalResult) {
  // closing_ makes a nested call from onClose_ or endModal return at once; the Reset guard clears
  // it on every exit, an exception from a handler included.
  if (!modal_ || closing_) return;
  closing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{closing_};
  // The handler runs first, while isModal() is still true.
  if (onClose_) onClose_(modalResult);
  endModal(modalResult);
  modal_ = false;
}

void Form::beginModal() { modal_ = true; }

// Drops the key capture, focus and mouse hold, so the next showing starts from nothing.
void Form::finishModal() {
  modal_ = false;
  keyCapture_ = nullptr;
  input_.reset();
}

void Form::fireShow() {
  if (onShow_) onShow_();
}

void Form::attachAll(ControlPeer* peer) {
  for (const std::unique_ptr<Control>& c : controls_) c->attach(peer);
}

}  // namespace ui
