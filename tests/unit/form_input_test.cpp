// The rules of the keyboard, the focus and the mouse in a dialog form (ui::FormInput), one table
// per rule, run on the headless form: a layout, what the user does, and what follows (the focus,
// the handlers that ran, the modal result). The platform's dialog manager follows the same rules;
// the headless form only reports its scripted input to them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

// Builds one control's spec from its name, kind, bounds and tab order; the radio buttons pass
// grpKind as parent, all others keep the empty default. A tab order of -1 is what Dialog gives the
// two custom controls outside the tab order.
ui::ControlSpec Entry(std::string name, ui::ControlKind kind, ui::Rect bounds, int tabOrder,
                      std::string parent = {}) {
  ui::ControlSpec c;
  c.name = std::move(name);
  c.kind = kind;
  c.bounds = bounds;
  c.tabOrder = tabOrder;
  c.parent = std::move(parent);
  return c;
}

// In the tab order: two radio buttons in a group box, a radio group of three items, a check box,
// a spin edit 1..20, OK (default) and Cancel (cancel); two custom controls outside it.
ui::FormSpec Dialog() {
  ui::FormSpec form;
  form.className = "TfrmInput";
  form.caption = "input";
  form.clientSize = {300, 200};
  // The group box takes top-level tab order 0; its two radio buttons, parented to it, carry orders
  // 0 and 1 of their own, which sit beside the top-level 1..5 of the controls that follow.
  form.controls.push_back(Entry("grpKind", ui::ControlKind::GroupBox, {4, 4, 104, 64}, 0));
  form.controls.push_back(
      Entry("rbtnLeft", ui::ControlKind::RadioButton, {8, 12, 90, 29}, 0, "grpKind"));
  form.controls.push_back(
      Entry("rbtnRight", ui::ControlKind::RadioButton, {8, 32, 90, 49}, 1, "grpKind"));
  // No item index is set here, so the group starts with no item chosen; the focus test relies on
  // that to pass it over unless a show handler picks an item.
  ui::ControlSpec group = Entry("rgrpSize", ui::ControlKind::RadioGroup, {4, 70, 113, 103}, 1);
  group.items = {"a", "b", "c"};
  group.columns = 3;
  form.controls.push_back(group);
  form.controls.push_back(Entry("chkShow", ui::ControlKind::CheckBox, {120, 70, 200, 87}, 2));
  // Value 5 inside 1..20 gives the spin tests their numbers: Up makes it 6, and a text of 99
  // clamps to 20 and 0 to 1.
  ui::ControlSpec spin = Entry("sbtnFat", ui::ControlKind::SpinEdit, {120, 90, 157, 111}, 3);
  spin.minValue = 1;
  spin.maxValue = 20;
  spin.value = 5;
  form.controls.push_back(spin);
  ui::ControlSpec ok = Entry("btnOk", ui::ControlKind::PushButton, {150, 170, 220, 193}, 4);
  ok.isDefault = true;
  ok.modalResult = ui::kModalResultOk;
  form.controls.push_back(ok);
  ui::ControlSpec cancel = Entry("btnCancel", ui::ControlKind::PushButton, {225, 170, 295, 193}, 5);
  cancel.isCancel = true;
  cancel.modalResult = ui::kModalResultCancel;
  form.controls.push_back(cancel);
  // cstA and cstB share x and width, and cstB's top is 30 pixels below cstA's, so a point (5, 5)
  // in cstB reads as (5, 35) in cstA's coordinates in the mouse test.
  form.controls.push_back(Entry("cstA", ui::ControlKind::Custom, {210, 10, 250, 30}, -1));
  form.controls.push_back(Entry("cstB", ui::ControlKind::Custom, {210, 40, 250, 60}, -1));
  return form;
}

using Layout = std::function<void(ui::FormSpec&)>;
using Script = std::function<void(headless::Form&)>;

// The named control of a layout, to change it for one case.
ui::ControlSpec& In(ui::FormSpec& form, const std::string& name) {
  // A linear search that returns the first control with that name by reference, so a layout lambda
  // edits the spec in place before the form is created. An unknown name throws, so a misspelt name
  // in a case fails the test instead of changing nothing.
  for (ui::ControlSpec& c : form.controls) {
    if (c.name == name) return c;
  }
  throw std::invalid_argument("no control " + name);
}

// What one showing of the form did: the handlers of the buttons, in order, then "open" if the
// script left the form open (it is closed then with 0), and the modal result.
struct Outcome {
  // Button click handlers append their names here in the order they ran; Run appends "open" last
  // when the script left the form modal.
  std::vector<std::string> handlers;
  // Stays 0 when Run itself had to close the form, which is how a case tells "nothing closed it"
  // apart from a real result.
  int result = 0;
};

class FormInput : public ::testing::Test {
 protected:
  // Each call builds a fresh Dialog, applies the optional layout, creates the form and binds
  // recording click handlers on both buttons. It then registers the script to run once the form is
  // modal and blocks in showModal until something closes it. Outcome is captured by reference,
  // which holds because showModal returns only after the callback is done.
  Outcome Run(const Layout& layout, const Script& script) {
    ui::FormSpec dialog = Dialog();
    if (layout) layout(dialog);
    const std::unique_ptr<ui::Form> form = desktop.createForm(dialog);
    Outcome outcome;
    // The names are string literals, so capturing the pointer by value in each handler stays
    // valid.
    for (const char* name : {"btnOk", "btnCancel"}) {
      form->bind<ui::PushButton>(name).setOnClick(
          [&outcome, name] { outcome.handlers.emplace_back(name); });
    }
    desktop.forms().onNextModal([&](headless::Form& f) {
      script(f);
      // If no key, click or close in the script ended the modal loop, record "open" and close with
      // 0 so showModal returns.
      if (f.modal()) {
        outcome.handlers.emplace_back("open");
        f.closeModal(0);
      }
    });
    outcome.result = form->showModal();
    return outcome;
  }

  // One desktop serves every case of a test; each case creates and shows its own form on it.
  headless::Desktop desktop;
};

// --- Enter, Escape and the close box -------------------------------------------------------------

TEST_F(FormInput, EnterEscapeAndTheCloseBoxPressTheButtonsOfOneLookup) {
  struct Case {
    const char* what;
    Layout layout;
    Script script;
    std::vector<std::string> handlers;
    int result;
  };
  // Returns a layout that switches off the named control, for the cases with a disabled default or
  // cancel button.
  const auto disable = [](const char* name) {
    return [name](ui::FormSpec& form) { In(form, name).enabled = false; };
  };
  // The cases show that the close box always ends with a result, even when the cancel button is
  // disabled, missing, or its handler is skipped. When present it answers the cancel button's
  // modalResult (7 in one case). Enter and Escape, by contrast, do nothing when their button is
  // missing or disabled. An Escape whose cancel button has result 0 runs the handler but leaves
  // the form open.
  const std::vector<Case> cases = {
      {"Enter", {}, [](headless::Form& f) { f.pressEnter(); }, {"btnOk"}, ui::kModalResultOk},
      {"Escape",
       {},
       [](headless::Form& f) { f.pressEscape(); },
       {"btnCancel"},
       ui::kModalResultCancel},
      {"close box", {}, [](headless::Form& f) { f.cancel(); }, {}, ui::kModalResultCancel},
      {"Enter on the focused Cancel button presses it",
       {},
       [](headless::Form& f) {
         f.focus("btnCancel");
         f.pressEnter();
       },
       {"btnCancel"},
       ui::kModalResultCancel},
      {"Enter on a focused check box presses the default button",
       {},
       [](headless::Form& f) {
         f.focus("chkShow");
         f.pressKey(ui::keys::Return);
       },
       {"btnOk"},
       ui::kModalResultOk},
      {"Enter with no default button",
       [](ui::FormSpec& form) { In(form, "btnOk").isDefault = false; },
       [](headless::Form& f) { f.pressEnter(); },
       {"open"},
       0},
      {"Enter with the default button disabled",
       disable("btnOk"),
       [](headless::Form& f) { f.pressEnter(); },
       {"open"},
       0},
      {"Escape with the cancel button disabled",
       disable("btnCancel"),
       [](headless::Form& f) { f.pressEscape(); },
       {"open"},
       0},
      {"the close box with the cancel button disabled",
       disable("btnCancel"),
       [](headless::Form& f) { f.cancel(); },
       {},
       ui::kModalResultCancel},
      {"the close box answers the cancel button's result",
       [](ui::FormSpec& form) { In(form, "btnCancel").modalResult = 7; },
       [](headless::Form& f) { f.cancel(); },
       {},
       7},
      {"Escape on a cancel button without a result runs it and stays open",
       [](ui::FormSpec& form) { In(form, "btnCancel").modalResult = 0; },
       [](headless::Form& f) { f.pressKey(ui::keys::Escape); },
       {"btnCancel", "open"},
       0},
      {"the close box without a cancel button",
       [](ui::FormSpec& form) { In(form, "btnCancel").isCancel = false; },
       [](headless::Form& f) { f.cancel(); },
       {},
       ui::kModalResultCancel},
  };
  // SCOPED_TRACE tags any failure with the case's description, since all cases share one test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Run(c.layout, c.script);
    EXPECT_EQ(outcome.handlers, c.handlers);
    EXPECT_EQ(outcome.result, c.result);
  }
}

// --- Where the focus starts ---------------------------------------------------------------------

TEST_F(FormInput, TheFocusStartsOnTheFirstReachableControlAndARadioGroupAtItsCheckedItem) {
  // Each case shows the form once and reads which control holds the focus when the modal loop
  // starts, after any show handler has run.
  struct Case {
    const char* what;
    Layout layout;
    std::function<void(ui::Form&)> show;  // the show handler: what the behaviour fills in
    std::string focused;
  };
  // Returns a layout that marks the named radio button checked before the form is created.
  const auto check = [](const char* name) {
    return [name](ui::FormSpec& form) { In(form, name).checked = true; };
  };
  // Returns a show handler that picks an item of rgrpSize, so the group becomes reachable only in
  // the cases that use it.
  const auto choose = [](int item) {
    return [item](ui::Form& form) { form.bind<ui::RadioGroup>("rgrpSize").setItemIndex(item); };
  };
  // In the default layout neither radio button is checked and the group has no item, so all three
  // are passed over and the focus lands on chkShow at tab order 2. Hiding chkShow or taking it out
  // of the tab order moves it to sbtnFat at 3.
  const std::vector<Case> cases = {
      {"no radio button checked, no item chosen: the check box", {}, {}, "chkShow"},
      {"the checked radio button", check("rbtnRight"), {}, "rbtnRight"},
      {"the first checked radio button", check("rbtnLeft"), {}, "rbtnLeft"},
      {"the radio group at the item the show handler chose", {}, choose(2), "rgrpSize"},
      {"a checked radio button that is disabled is passed over",
       [](ui::FormSpec& form) {
         In(form, "rbtnLeft").checked = true;
         In(form, "rbtnLeft").enabled = false;
       },
       choose(0), "rgrpSize"},
      {"a hidden check box is passed over",
       [](ui::FormSpec& form) { In(form, "chkShow").visible = false; },
       {},
       "sbtnFat"},
      {"a control hidden by the show handler is passed over",
       {},
       [](ui::Form& form) { form.bind<ui::CheckBox>("chkShow").setVisible(false); },
       "sbtnFat"},
      {"a control out of the tab order is passed over",
       [](ui::FormSpec& form) { In(form, "chkShow").tabOrder = -1; },
       {},
       "sbtnFat"},
      {"nothing reachable: no focus",
       [](ui::FormSpec& form) {
         // The radio buttons stay unchecked and the group unchosen, so with these four disabled no
         // control can take the focus.
         for (const char* name : {"chkShow", "sbtnFat", "btnOk", "btnCancel"}) {
           In(form, name).enabled = false;
         }
       },
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::FormSpec dialog = Dialog();
    if (c.layout) c.layout(dialog);
    const std::unique_ptr<ui::Form> form = desktop.createForm(dialog);
    // The handler runs on the ui::Form side when it is shown, before the modal callback reads the
    // focus.
    if (c.show) form->setOnShow([&] { c.show(*form); });
    // Keeps a case from passing by accident if the modal callback never ran, since an empty string
    // means "no focus".
    std::string focused = "(not shown)";
    desktop.forms().onNextModal([&](headless::Form& f) {
      focused = f.focused() != nullptr ? f.focused()->name() : "";
      f.cancel();
    });
    form->showModal();
    EXPECT_EQ(focused, c.focused);
  }
}

// --- Moving the focus ----------------------------------------------------------------------------

TEST_F(FormInput, ASpinEditClampsWhenTheFocusLeavesItAndOnlyThen) {
  // Each case types a text into the spin edit and then does something else. The cases expect the
  // text to clamp into 1..20 only when the focus leaves the control or the form loses activation;
  // a text that is no number is left as typed.
  struct Case {
    const char* what;
    Script script;
    std::string text;     // the spin edit's text afterwards
    std::string focused;  // the control with the focus afterwards
  };
  const std::vector<Case> cases = {
      {"typing keeps the text", [](headless::Form& f) { f.typeOver("sbtnFat", "99"); }, "99",
       "sbtnFat"},
      {"Tab to the check box",
       [](headless::Form& f) {
         f.typeOver("sbtnFat", "99");
         f.focus("chkShow");
       },
       "20", "chkShow"},
      {"a click on a radio button",
       [](headless::Form& f) {
         f.typeOver("sbtnFat", "0");
         f.click("rbtnLeft");
       },
       "1", "rbtnLeft"},
      {"a click on a custom control takes no focus",
       [](headless::Form& f) {
         f.typeOver("sbtnFat", "99");
         f.mouseDown("cstA", {1, 1});
         f.mouseUp("cstA", {1, 1});
       },
       "99", "sbtnFat"},
      {"Enter leaves the focus where it is",
       [](headless::Form& f) {
         f.typeOver("sbtnFat", "99");
         f.bind<ui::PushButton>("btnOk").setEnabled(false);
         f.pressEnter();
       },
       "99", "sbtnFat"},
      {"the form losing the activation takes the focus away for a while",
       [](headless::Form& f) {
         f.typeOver("sbtnFat", "99");
         f.deactivate();
       },
       "20", "sbtnFat"},
      {"a text that reads as no number stays",
       [](headless::Form& f) {
         f.typeOver("sbtnFat", "-");
         f.focus("btnOk");
       },
       "-", "btnOk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<ui::Form> form = desktop.createForm(Dialog());
    // Bound on the ui::Form before showing; the reference is read inside the modal callback while
    // the form still exists.
    auto& spin = form->bind<ui::SpinEdit>("sbtnFat");
    std::string text;
    std::string focused;
    desktop.forms().onNextModal([&](headless::Form& f) {
      c.script(f);
      // Read before cancel, so the result reflects the script alone and not the closing of the
      // form.
      text = spin.text();
      focused = f.focused() != nullptr ? f.focused()->name() : "";
      f.cancel();
    });
    form->showModal();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(focused, c.focused);
  }
}

// --- Keys with Alt -------------------------------------------------------------------------------

TEST_F(FormInput, AKeyWithAltIsTheWindowsOwnAndAltF4IsTheCloseBox) {
  struct Case {
    const char* what;
    int key;
    ui::Modifiers mods;
    std::vector<std::string> handlers;
    int result;
    std::string text;  // the focused spin edit's text afterwards
  };
  // Only the alt flag is set; the other modifiers keep their defaults.
  const ui::Modifiers alt{.alt = true};
  // Only Alt+F4 changes anything: it closes with the cancel result. Alt with Enter, Escape or Up
  // neither presses a button nor steps the spin edit, while a bare Up steps 5 to 6 and Shift+Enter
  // still presses the default button.
  const std::vector<Case> cases = {
      {"Alt+F4", ui::keys::F4, alt, {}, ui::kModalResultCancel, "5"},
      {"F4 alone", ui::keys::F4, {}, {"open"}, 0, "5"},
      {"Alt+Enter", ui::keys::Return, alt, {"open"}, 0, "5"},
      {"Alt+Escape", ui::keys::Escape, alt, {"open"}, 0, "5"},
      {"Alt+Up", ui::keys::Up, alt, {"open"}, 0, "5"},
      {"Up", ui::keys::Up, {}, {"open"}, 0, "6"},
      {"Shift+Enter", ui::keys::Return, {.shift = true}, {"btnOk"}, ui::kModalResultOk, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    const Outcome outcome = Run({}, [&](headless::Form& f) {
      // The spin edit is focused first so a plain Up reaches it and steps the value.
      f.focus("sbtnFat");
      f.pressKey(c.key, c.mods);
      text = f.bind<ui::SpinEdit>("sbtnFat").text();
    });
    EXPECT_EQ(outcome.handlers, c.handlers);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(text, c.text);
  }
}

// A custom control that captures the keys takes Enter for itself, so the default button never
// runs. Alt+F4 then first tells the holder the form was deactivated and drops its capture, and
// only then closes the form with the cancel result.
TEST_F(FormInput, AltF4ClosesWhatAControlHoldingTheKeysDroppedDownAndThenTheForm) {
  std::vector<std::string> heard;
  const Outcome outcome = Run({}, [&](headless::Form& f) {
    auto& holder = f.bind<ui::CustomControl>("cstA");
    holder.setHandlers({
        .keyDown = [&](int, ui::Modifiers) { heard.emplace_back("key"); },
        .formDeactivated = [&] { heard.emplace_back("deactivated"); },
    });
    holder.captureKeys();
    // Goes to the holder's keyDown and not to btnOk, which is why the handler list stays empty.
    f.pressKey(ui::keys::Return);
    f.pressKey(ui::keys::F4, {.alt = true});
    // Checked inside the script while the form is still modal, after Alt+F4 has been handled.
    EXPECT_FALSE(holder.hasKeyCapture());
  });
  EXPECT_EQ(heard, (std::vector<std::string>{"key", "deactivated"}));
  EXPECT_EQ(outcome.handlers, std::vector<std::string>{});
  EXPECT_EQ(outcome.result, ui::kModalResultCancel);
}

// --- The mouse over custom controls --------------------------------------------------------------

TEST_F(FormInput, ACustomControlHoldsTheMouseFromItsPressToItsLastRelease) {
  using Button = ui::MouseButton;
  // Each case scripts mouse events over cstA and cstB and compares the handler calls, in order,
  // with their coordinates as each handler received them.
  struct Case {
    const char* what;
    Script script;
    std::vector<std::string> events;
  };
  // cstB lies 30 pixels below cstA: (5, 5) in cstB is (5, 35) in cstA.
  const std::vector<Case> cases = {
      {"a drag from A over B stays with A",
       [](headless::Form& f) {
         f.mouseDown("cstA", {1, 1});
         f.mouseMove("cstB", {5, 5});
         f.mouseUp("cstB", {5, 5});
       },
       {"A down 1,1", "A move 5,35", "A up 5,35"}},
      {"after the release B hears the mouse again",
       [](headless::Form& f) {
         f.mouseDown("cstA", {1, 1});
         f.mouseUp("cstA", {1, 1});
         f.mouseMove("cstB", {5, 5});
       },
       {"A down 1,1", "A up 1,1", "B move 5,5"}},
      {"held until the last button comes up",
       [](headless::Form& f) {
         f.mouseDown("cstA", {1, 1});
         // A second button pressed over B still goes to A while A holds the mouse, as "A down
         // 5,35" shows.
         f.mouseDown("cstB", {5, 5}, Button::Right);
         f.mouseUp("cstB", {5, 5}, Button::Right);
         f.mouseMove("cstB", {6, 6});
         f.mouseUp("cstB", {6, 6});
         f.mouseMove("cstB", {7, 7});
       },
       {"A down 1,1", "A down 5,35", "A up 5,35", "A move 6,36", "A up 6,36", "B move 7,7"}},
      {"a disabled control takes no press and holds nothing",
       [](headless::Form& f) {
         // Disabled from inside the script, so A ignores the press and the later move over B
         // reaches B.
         f.bind<ui::CustomControl>("cstA").setEnabled(false);
         f.mouseDown("cstA", {1, 1});
         f.mouseMove("cstB", {5, 5});
       },
       {"B move 5,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<ui::Form> form = desktop.createForm(Dialog());
    std::vector<std::string> events;
    for (const char* name : {"cstA", "cstB"}) {
      const std::string who = name == std::string("cstA") ? "A" : "B";
      // Captures the event list by reference and the letter by value; each entry reads as "who
      // event x,y".
      const auto note = [&events, who](const char* what, ui::Point p) {
        events.push_back(who + " " + what + " " + std::to_string(p.x) + "," + std::to_string(p.y));
      };
      // Only the mouse handlers are set, so each control reports presses, moves and releases and
      // nothing else.
      form->bind<ui::CustomControl>(name).setHandlers({
          .mouseDown = [note](ui::MouseButton, ui::Point p) { note("down", p); },
          .mouseMove = [note](ui::Point p) { note("move", p); },
          .mouseUp = [note](ui::MouseButton, ui::Point p) { note("up", p); },
      });
    }
    desktop.forms().onNextModal([&](headless::Form& f) {
      c.script(f);
      // Closes the form so showModal returns and the recorded events can be compared.
      f.cancel();
    });
    form->showModal();
    EXPECT_EQ(events, c.events);
  }
}

}  // namespace
