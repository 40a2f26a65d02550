/*
 * Drives the headless desktop's forms and controls through ui::FormSpec layouts: binding controls
 * by name and kind, refusing layouts that cannot be shown, and how each control kind reacts to
 * calls from code and to scripted user input. A test builds a spec, either EveryControl below or
 * one of the program's own layouts, creates it with desktop.createForm and fetches controls with
 * bind<T>. For user input it queues a script with forms().onNextModal before showModal; the script
 * runs while the form is modal, and it has to close the form. The later suites work on specs
 * without opening a form: DPI scaling, creation order and the placement of radio items.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_desktop.h"
#include "resources/form_layouts.h"
#include "ui/controls.h"
#include "ui/form_geometry.h"

namespace {

using quillo::layouts::GeneralOption;

// Builds one control entry. An empty parent puts the control straight on the form. Entries here
// that are not given a tab order, the image and the custom control, keep -1.
ui::ControlSpec Entry(std::string name, ui::ControlKind kind, ui::Rect bounds,
                      std::string parent = {}, int tabOrder = -1) {
  ui::ControlSpec c;
  c.name = std::move(name);
  c.kind = kind;
  c.bounds = bounds;
  c.parent = std::move(parent);
  c.tabOrder = tabOrder;
  return c;
}

// One of each control: two group boxes of radio buttons, a radio group, a check box, a spin edit
// 1..20, a list view of three columns, a panel with an image, a custom control, OK and Cancel.
ui::FormSpec EveryControl() {
  // Rects are {left, top, right, bottom}. A child's rect is relative to its parent, so both groups
  // can hold radio buttons at 8,12 and 8,32. Tab orders start again from 0 inside each container.
  // The order of entries matters: LayoutsNoPlatformCouldShowAreRefused edits controls[0] (grpA),
  // [1] (rbtnA1), [2] (rbtnA2) and [8] (sbtnFat) by index.
  ui::FormSpec form;
  form.className = "TfrmEvery";
  form.caption = "every";
  form.clientSize = {300, 200};
  form.controls.push_back(Entry("grpA", ui::ControlKind::GroupBox, {4, 4, 104, 64}, {}, 0));
  form.controls.push_back(
      Entry("rbtnA1", ui::ControlKind::RadioButton, {8, 12, 90, 29}, "grpA", 0));
  form.controls.push_back(
      Entry("rbtnA2", ui::ControlKind::RadioButton, {8, 32, 90, 49}, "grpA", 1));
  form.controls.push_back(Entry("grpB", ui::ControlKind::GroupBox, {110, 4, 210, 64}, {}, 1));
  form.controls.push_back(
      Entry("rbtnB1", ui::ControlKind::RadioButton, {8, 12, 90, 29}, "grpB", 0));
  form.controls.push_back(
      Entry("rbtnB2", ui::ControlKind::RadioButton, {8, 32, 90, 49}, "grpB", 1));
  // Three items in three columns, so itemIndex can only be -1 (none) through 2.
  ui::ControlSpec group = Entry("rgrpSize", ui::ControlKind::RadioGroup, {4, 70, 113, 103}, {}, 2);
  group.items = {"a", "b", "c"};
  group.columns = 3;
  form.controls.push_back(group);
  form.controls.push_back(Entry("chkShow", ui::ControlKind::CheckBox, {120, 70, 200, 87}, {}, 3));
  ui::ControlSpec spin = Entry("sbtnFat", ui::ControlKind::SpinEdit, {120, 90, 157, 111}, {}, 4);
  spin.minValue = 1;
  spin.maxValue = 20;
  spin.value = 1;
  form.controls.push_back(spin);
  ui::ControlSpec list = Entry("lvRows", ui::ControlKind::ListView, {4, 110, 104, 190}, {}, 5);
  // For a list view, items are the column captions; columns() returns them, and setRows fits each
  // row to this count.
  list.items = {"Index", "向き", "X"};
  list.columnWidths = {32, 32, 32};
  form.controls.push_back(list);
  ui::ControlSpec panel = Entry("pnlKnob", ui::ControlKind::Panel, {210, 70, 239, 99}, {}, 6);
  panel.bevel = ui::Bevel::Lowered;
  form.controls.push_back(panel);
  // Sits 4 pixels inside the lowered panel, which acts as its frame.
  form.controls.push_back(Entry("imgKnob", ui::ControlKind::Image, {4, 4, 25, 25}, "pnlKnob"));
  form.controls.push_back(Entry("cstPicker", ui::ControlKind::Custom, {210, 110, 263, 131}));
  ui::ControlSpec ok = Entry("btnOk", ui::ControlKind::PushButton, {150, 170, 220, 193}, {}, 7);
  // Clicking OK ends showModal with kModalResultOk. Cancel is also the cancel button, so Escape
  // gives kModalResultCancel as well.
  ok.modalResult = ui::kModalResultOk;
  form.controls.push_back(ok);
  ui::ControlSpec cancel =
      Entry("btnCancel", ui::ControlKind::PushButton, {225, 170, 295, 193}, {}, 8);
  cancel.isCancel = true;
  cancel.modalResult = ui::kModalResultCancel;
  form.controls.push_back(cancel);
  return form;
}

class FormControls : public ::testing::Test {
 protected:
  // Shows the form; the script runs while it is open and must close it.
  int Show(ui::Form& form, const std::function<void(headless::Form&)>& script) {
    // The script has to be queued before showModal, because showModal only returns once a script
    // has closed the form; the result of that close is what Show returns.
    desktop.forms().onNextModal(script);
    return form.showModal();
  }

  headless::Desktop desktop;
};

// --- Binding -------------------------------------------------------------------------------------

TEST_F(FormControls, BindingFindsEachControlAsItsKindAndFailsAtOnceOtherwise) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  ui::CheckBox& show = form->bind<ui::CheckBox>("chkShow");
  // Binding the same name twice gives the same object, so handlers set through one binding hold
  // for every other binding of that name.
  EXPECT_EQ(&show, &form->bind<ui::CheckBox>("chkShow"));
  EXPECT_EQ(form->bind<ui::SpinEdit>("sbtnFat").value(), 1);
  EXPECT_NO_THROW(form->bind<ui::CustomControl>("cstPicker"));

  struct Case {
    const char* what;
    std::function<void()> bind;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing name", [&] { form->bind<ui::CheckBox>("chkNone"); }, "no control \"chkNone\""},
      {"case matters", [&] { form->bind<ui::CheckBox>("chkshow"); }, "no control \"chkshow\""},
      {"wrong kind", [&] { form->bind<ui::RadioButton>("chkShow"); },
       "is a check box, not a radio button"},
      {"group box is no radio group", [&] { form->bind<ui::RadioGroup>("grpA"); },
       "is a group box, not a radio group"},
  };
  // Only ui::BindError is caught, so any other exception, or no exception (ADD_FAILURE), fails the
  // case. The message only has to contain the expected text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.bind();
      ADD_FAILURE() << "no error";
    } catch (const ui::BindError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(FormControls, LayoutsNoPlatformCouldShowAreRefused) {
  const auto withChange = [](const std::function<void(ui::FormSpec&)>& change) {
    ui::FormSpec form = EveryControl();
    change(form);
    return form;
  };
  // In order: a duplicate name, an unknown parent, a check box used as a parent, a child listed
  // before its group (the swap), a spin minimum of 21 above the maximum of 20, and an empty name.
  // Every one has to fail in createForm with std::invalid_argument.
  const std::vector<ui::FormSpec> bad = {
      withChange([](ui::FormSpec& f) { f.controls[2].name = "rbtnA1"; }),
      withChange([](ui::FormSpec& f) { f.controls[1].parent = "grpNone"; }),
      withChange([](ui::FormSpec& f) { f.controls[1].parent = "chkShow"; }),
      withChange([](ui::FormSpec& f) { std::swap(f.controls[0], f.controls[1]); }),
      withChange([](ui::FormSpec& f) { f.controls[8].minValue = 21; }),
      withChange([](ui::FormSpec& f) { f.controls[0].name.clear(); }),
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(desktop.createForm(bad[i]), std::invalid_argument);
  }
  // The program's three real layouts have to pass the same checks.
  EXPECT_NO_THROW(desktop.createForm(GeneralOption(quillo::texts::Of(ui::Language::Japanese))));
  EXPECT_NO_THROW(
      desktop.createForm(quillo::layouts::LineOption(quillo::texts::Of(ui::Language::Japanese))));
  EXPECT_NO_THROW(
      desktop.createForm(quillo::layouts::Info(quillo::texts::Of(ui::Language::Japanese))));
}

// --- Radio buttons, check boxes and "checking fires the click handler" --------------------------

TEST_F(FormControls, CheckingARadioButtonUnchecksOnlyItsOwnGroupHiddenOnesIncluded) {
  const std::unique_ptr<ui::Form> form =
      desktop.createForm(GeneralOption(quillo::texts::Of(ui::Language::Japanese)));
  auto& zeroStart = form->bind<ui::RadioButton>("rbtnZeroStart");
  auto& saveIni = form->bind<ui::RadioButton>("rbtnSaveIni");
  auto& appHook = form->bind<ui::RadioButton>("rbtnAppHook");
  // The group rule ignores visibility. Checking zeroStart has to uncheck the hidden appHook as
  // well.
  appHook.setVisible(false);  // a hidden button of the group still gets unchecked
  appHook.setChecked(true);
  zeroStart.setChecked(true);
  EXPECT_FALSE(appHook.checked());
  EXPECT_TRUE(zeroStart.checked());
  saveIni.setChecked(true);
  EXPECT_FALSE(zeroStart.checked());
  EXPECT_TRUE(saveIni.checked());

  const std::unique_ptr<ui::Form> every = desktop.createForm(EveryControl());
  auto& a1 = every->bind<ui::RadioButton>("rbtnA1");
  auto& a2 = every->bind<ui::RadioButton>("rbtnA2");
  auto& b1 = every->bind<ui::RadioButton>("rbtnB1");
  // rbtnA1 and rbtnB1 sit in different group boxes, so checking one leaves the other alone; only
  // buttons sharing a parent exclude each other.
  a1.setChecked(true);
  b1.setChecked(true);
  EXPECT_TRUE(a1.checked()) << "a button of the other group box stays checked";
  a2.setChecked(true);
  EXPECT_FALSE(a1.checked());
  EXPECT_TRUE(b1.checked());
  // Unchecking from code leaves the group with none checked.
  a2.setChecked(false);
  EXPECT_FALSE(a1.checked());
  EXPECT_FALSE(a2.checked());
}

TEST_F(FormControls, CheckingFromCodeRunsTheClickHandlerAndUncheckingDoesNot) {
  const std::unique_ptr<ui::Form> form =
      desktop.createForm(GeneralOption(quillo::texts::Of(ui::Language::Japanese)));
  std::vector<std::string> clicks;
  auto& zeroIni = form->bind<ui::CheckBox>("chkZeroIni");
  for (const char* name : {"rbtnAppHook", "rbtnZeroStart", "rbtnSaveIni"}) {
    form->bind<ui::RadioButton>(name).setOnClick([&clicks, name] { clicks.emplace_back(name); });
  }
  zeroIni.setOnClick([&clicks] { clicks.emplace_back("chkZeroIni"); });
  // Filling the controls with every flag true, in the dialog's order: each checking runs the
  // handler once and leaves the last one checked.
  for (const char* name : {"rbtnAppHook", "rbtnZeroStart", "rbtnSaveIni"}) {
    form->bind<ui::RadioButton>(name).setChecked(true);
  }
  // Each setChecked(true) on an unchecked button ran its click handler once, even though the next
  // one then unchecked it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"rbtnAppHook", "rbtnZeroStart", "rbtnSaveIni"}));
  EXPECT_TRUE(form->bind<ui::RadioButton>("rbtnSaveIni").checked());
  clicks.clear();
  form->bind<ui::RadioButton>("rbtnSaveIni").setChecked(true);  // already checked
  form->bind<ui::RadioButton>("rbtnSaveIni").setChecked(false);
  EXPECT_TRUE(clicks.empty());
  // A check box runs its handler on every change of its state, and on none else.
  zeroIni.setChecked(true);
  zeroIni.setChecked(true);
  zeroIni.setChecked(false);
  EXPECT_EQ(clicks, (std::vector<std::string>{"chkZeroIni", "chkZeroIni"}));
}

TEST_F(FormControls, UserClicksFollowTheSameRulesAndDisabledControlsTakeNone) {
  const std::unique_ptr<ui::Form> form =
      desktop.createForm(GeneralOption(quillo::texts::Of(ui::Language::Japanese)));
  auto& zeroIni = form->bind<ui::CheckBox>("chkZeroIni");
  auto& saveIni = form->bind<ui::RadioButton>("rbtnSaveIni");
  auto& zeroStart = form->bind<ui::RadioButton>("rbtnZeroStart");
  // The dialog's rule: the check box is enabled exactly while "restore" is chosen.
  const auto stateHandler = [&] { zeroIni.setEnabled(saveIni.checked()); };
  saveIni.setOnClick(stateHandler);
  zeroStart.setOnClick(stateHandler);
  // The show handler runs before the script, so the script starts with saveIni checked and the
  // check box enabled and checked.
  form->setOnShow([&] {
    saveIni.setChecked(true);
    zeroIni.setChecked(true);
  });
  Show(*form, [&](headless::Form& f) {
    EXPECT_TRUE(zeroIni.enabled());
    // A user click on an unchecked radio button runs its handler, as checking from code does. Here
    // the handler disables the check box.
    f.click("rbtnZeroStart");
    EXPECT_FALSE(zeroIni.enabled());
    EXPECT_TRUE(zeroIni.checked()) << "disabling keeps the mark";
    f.click("chkZeroIni");
    EXPECT_TRUE(zeroIni.checked()) << "a disabled check box takes no click";
    f.click("rbtnSaveIni");
    f.click("chkZeroIni");
    EXPECT_FALSE(zeroIni.checked());
    form->bind<ui::RadioButton>("rbtnAppHook").setVisible(false);
    // The user cannot reach a hidden control, so this click leaves it unchecked; once it is
    // visible again the same click checks it and unchecks saveIni.
    f.click("rbtnAppHook");  // hidden: the user cannot reach it
    EXPECT_FALSE(form->bind<ui::RadioButton>("rbtnAppHook").checked());
    form->bind<ui::RadioButton>("rbtnAppHook").setVisible(true);
    f.click("rbtnAppHook");
    EXPECT_TRUE(form->bind<ui::RadioButton>("rbtnAppHook").checked());
    EXPECT_FALSE(saveIni.checked());
    f.click("btnCancel");  // no modal result: closing is the behaviour's business
    EXPECT_TRUE(f.modal());
    // btnCancel set no modal result, so the form is still open and the script has to close it
    // itself.
    f.cancel();
  });
}

TEST_F(FormControls, RadioGroupClampsItsIndexAndRunsItsHandlerOnAChoice) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& group = form->bind<ui::RadioGroup>("rgrpSize");
  int clicks = 0;
  group.setOnClick([&clicks] { ++clicks; });
  struct Case {
    int set;
    int index;
    int clicks;
  };
  // From −1: 1 → 1; 7 → the last item; −5 → none; 0 → 0; 0 again changes nothing.
  const std::vector<Case> cases = {{1, 1, 1}, {7, 2, 2}, {-5, -1, 2}, {0, 0, 3}, {0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    group.setItemIndex(c.set);
    EXPECT_EQ(group.itemIndex(), c.index);
    EXPECT_EQ(clicks, c.clicks);
  }
  Show(*form, [&](headless::Form& f) {
    // A user choice runs the handler (4). A disabled group ignores the choice and keeps 2, but an
    // index past the three items still throws.
    f.choose("rgrpSize", 2);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(clicks, 4);
    group.setEnabled(false);
    f.choose("rgrpSize", 1);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_THROW(f.choose("rgrpSize", 3), std::invalid_argument);
    f.cancel();
  });
}

// --- Spin edit -----------------------------------------------------------------------------------

TEST_F(FormControls, SpinEditTakesDigitsSignsAndTheSeparatorAndReportsEveryChange) {
  struct Case {
    const char* keys;   // typed over the whole text, then the focus moves away
    const char* typed;  // the text while the field has the focus
    int value;          // what it reads as meanwhile
    int changes;        // change events while typing
    const char* left;   // the text once the focus has gone
  };
  // The keys are typed one by one, and each edit is one change event. While the field has the
  // focus, the text is kept unclamped and value() reads it, or the minimum 1 when it is no whole
  // 32-bit number. Leaving clamps only text that does read as a number. Trace for "25": the change
  // events come at "2" and "25", value() reads 25, and leaving makes it 20.
  const std::vector<Case> cases = {
      {"25", "25", 25, 2, "20"},  // 2, then 25; clamped to the maximum on leaving
      {"0", "0", 0, 1, "1"},      // below the minimum
      {"-3", "-3", -3, 2, "1"},
      {"+7", "+7", 7, 2, "+7"},     // in range: left as typed
      {"3x4", "34", 34, 2, "20"},   // letters never reach the text
      {"2.5", "2.5", 1, 3, "2.5"},  // no whole number: reads as the minimum and stays as it is
      {"-", "-", 1, 1, "-"},
      {"7\b", "", 1, 2, ""},                                 // emptied: reads as the minimum
      {"99999999999", "99999999999", 1, 11, "99999999999"},  // beyond 32 bits: no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
    auto& spin = form->bind<ui::SpinEdit>("sbtnFat");
    std::vector<std::string> seen;
    spin.setOnChange([&] { seen.push_back(spin.text()); });
    Show(*form, [&](headless::Form& f) {
      f.typeOver("sbtnFat", c.keys);
      EXPECT_EQ(spin.text(), c.typed);
      EXPECT_EQ(spin.value(), c.value);
      EXPECT_EQ(static_cast<int>(seen.size()), c.changes);
      // Clicking the check box moves the focus away, and leaving is when the text gets clamped.
      f.click("chkShow");  // takes the focus
      EXPECT_EQ(spin.text(), c.left);
      f.cancel();
    });
  }
}

TEST_F(FormControls, SpinEditStepsByOneWithinItsRange) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& spin = form->bind<ui::SpinEdit>("sbtnFat");
  int changes = 0;
  spin.setOnChange([&changes] { ++changes; });
  // setValue clamps at once, and 35 becomes 20 with a single change event.
  spin.setValue(35);
  EXPECT_EQ(spin.text(), "20") << "a value from code is clamped";
  EXPECT_EQ(changes, 1);
  Show(*form, [&](headless::Form& f) {
    f.spinUp("sbtnFat");
    EXPECT_EQ(spin.value(), 20);
    EXPECT_EQ(changes, 1) << "at the top nothing changes";
    // keyDown presses the Down arrow in the field. With spinDown that makes two steps: 20 to 19 to
    // 18.
    f.keyDown("sbtnFat");
    f.spinDown("sbtnFat");
    EXPECT_EQ(spin.value(), 18);
    EXPECT_EQ(f.focused(), &spin);
    f.typeOver("sbtnFat", "1");
    // At the minimum 1, Down does not step below the range.
    f.keyDown("sbtnFat");
    EXPECT_EQ(spin.text(), "1");
    f.typeOver("sbtnFat", "30");
    // From 30, a step down lands on the maximum 20, not on 29.
    f.spinDown("sbtnFat");  // a step from outside the range lands inside it
    EXPECT_EQ(spin.text(), "20");
    f.typeOver("sbtnFat", "x");  // refused: the text stays
    EXPECT_EQ(spin.text(), "20");
    f.cancel();
  });
}

TEST_F(FormControls, PressingAButtonWithTheMouseClampsTheSpinEditBeforeItsHandlerReadsIt) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& spin = form->bind<ui::SpinEdit>("sbtnFat");
  int read = 0;
  form->bind<ui::PushButton>("btnOk").setOnClick([&] { read = spin.value(); });
  const int result = Show(*form, [&](headless::Form& f) {
    // "0" stays unclamped while the field keeps the focus. The mouse click on OK takes the focus
    // first, and that clamps the text to 1 before the handler reads it.
    f.typeOver("sbtnFat", "0");
    f.click("btnOk");
  });
  EXPECT_EQ(result, ui::kModalResultOk);
  EXPECT_EQ(read, 1);
}

// --- List view -----------------------------------------------------------------------------------

TEST_F(FormControls, ListViewHoldsRowsOfTextsAndReportsTheUsersSelection) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& list = form->bind<ui::ListView>("lvRows");
  EXPECT_EQ(list.columns(), (std::vector<std::string>{"Index", "向き", "X"}));
  std::vector<int> selections;
  list.setOnSelect([&] { selections.push_back(list.selected()); });
  // Rows are fitted to the three columns: the short row is padded with "", and the fourth cell of
  // the long row is dropped.
  list.setRows({{"1", "縦", "100"}, {"2", "横"}, {"3", "縦", "300", "extra"}});
  EXPECT_EQ(list.rows()[1], (std::vector<std::string>{"2", "横", ""}));
  EXPECT_EQ(list.rows()[2], (std::vector<std::string>{"3", "縦", "300"}));
  EXPECT_EQ(list.selected(), -1);
  list.select(0);
  EXPECT_EQ(list.selected(), 0);
  // An index with no row clears the selection instead of throwing.
  list.select(3);
  EXPECT_EQ(list.selected(), -1) << "no such row";
  EXPECT_TRUE(selections.empty()) << "selecting from code runs no handler";
  Show(*form, [&](headless::Form& f) {
    // Only user selections that change the row run the handler, so the repeat of row 2 adds
    // nothing and selections ends as {2, 1}.
    f.selectRow("lvRows", 2);
    f.selectRow("lvRows", 2);  // the same row again: no change
    f.selectRow("lvRows", 1);
    EXPECT_EQ(f.focused(), &list);
    EXPECT_THROW(f.selectRow("lvRows", 3), std::invalid_argument);
    f.cancel();
  });
  EXPECT_EQ(selections, (std::vector<int>{2, 1}));
  list.select(2);
  // The rows shrink to two, so the old selection 2 is out of range and becomes 1.
  list.setRows({{"1", "縦", "100"}, {"3", "縦", "300"}});
  EXPECT_EQ(list.selected(), 1) << "the selection moves to the new last row";
  list.setRows({});
  EXPECT_EQ(list.selected(), -1);
}

// --- Custom control, image and panel -------------------------------------------------------------

TEST_F(FormControls, CustomControlGetsMouseEventsInItsPixelsWithoutTakingTheFocus) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& picker = form->bind<ui::CustomControl>("cstPicker");
  std::vector<std::string> events;
  const auto at = [](const char* what, ui::Point p) {
    return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
  };
  // Handlers are given by designated initializers. A member left out is simply not set, as the
  // later tests with keyDown alone show.
  picker.setHandlers({
      .paint =
          [](ui::Canvas& canvas, ui::Size size) {
            canvas.fillRect({0, 0, size.width, size.height}, 0x00FF00);
          },
      .mouseDown = [&](ui::MouseButton, ui::Point p) { events.push_back(at("down", p)); },
      .mouseMove = [&](ui::Point p) { events.push_back(at("move", p)); },
      .mouseUp = [&](ui::MouseButton, ui::Point p) { events.push_back(at("up", p)); },
      .mouseEnter = [&] { events.emplace_back("enter"); },
      .mouseLeave = [&] { events.emplace_back("leave"); },
  });
  const headless::Look look;
  // The canvas is the control's own size, 263-210 by 131-110, so the one fill covers exactly 53 ×
  // 21 from 0,0.
  headless::Canvas canvas({53, 21}, look);
  picker.paint(canvas, {53, 21});
  ASSERT_EQ(canvas.fills().size(), 1U);
  EXPECT_EQ(canvas.fills()[0].rect, (ui::Rect{0, 0, 53, 21}));
  Show(*form, [&](headless::Form& f) {
    // "0" is below the minimum and would be clamped to 1 if the spin edit lost the focus; the
    // check below relies on that to prove the custom control never took the focus.
    f.typeOver("sbtnFat", "0");
    f.mouseEnter("cstPicker");
    f.mouseDown("cstPicker", {3, 4});
    // Mouse points come in the control's own pixels, so 60,-2 lies to the right of and above its
    // 53 × 21 area, and it is still delivered.
    f.mouseMove("cstPicker", {60, -2});  // outside: a drag goes on beyond the control
    f.mouseUp("cstPicker", {60, -2});
    f.mouseLeave("cstPicker");
    EXPECT_EQ(form->bind<ui::SpinEdit>("sbtnFat").text(), "0") << "the spin edit kept the focus";
    picker.repaint();
    picker.repaint();
    EXPECT_EQ(f.repaints("cstPicker"), 2);
    // Where the control is on the screen: the form is centred on the 1280 × 800 screen.
    const ui::Rect window = f.bounds();
    // The screen rect is the window's corner, plus the frame (kBorder at the side, kCaption on
    // top), plus the control's client rect 210,110 to 263,131.
    EXPECT_EQ(picker.screenRect(), (ui::Rect{window.left + headless::Forms::kBorder + 210,
                                             window.top + headless::Forms::kCaption + 110,
                                             window.left + headless::Forms::kBorder + 263,
                                             window.top + headless::Forms::kCaption + 131}));
    // A disabled control gets no mouse events, so this press is missing from the list checked
    // below.
    picker.setEnabled(false);
    f.mouseDown("cstPicker", {1, 1});
    f.cancel();
  });
  EXPECT_EQ(events,
            (std::vector<std::string>{"enter", "down 3,4", "move 60,-2", "up 60,-2", "leave"}));
}

TEST_F(FormControls, KeysGoToTheCustomControlHoldingThemAndBackToTheFormOnceItLetsGo) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& picker = form->bind<ui::CustomControl>("cstPicker");
  auto& fat = form->bind<ui::SpinEdit>("sbtnFat");
  std::vector<int> keys;
  picker.setHandlers({.keyDown = [&](int key, ui::Modifiers) {
    keys.push_back(key);
    // Escape lets go, as a drop-down closing does.
    if (key == ui::keys::Escape) picker.releaseKeys();
  }});
  const int result = Show(*form, [&](headless::Form& f) {
    f.typeOver("sbtnFat", "5");
    // Capture sends every key to the control without moving the focus. The spin edit stays focused
    // with "5" throughout.
    picker.captureKeys();
    EXPECT_TRUE(picker.hasKeyCapture());
    EXPECT_EQ(form->keyCapture(), &picker);
    // Not one of these reaches the form: the focused field keeps its value, Enter and the
    // arrows move nothing, and Escape leaves the form open.
    f.pressKey(ui::keys::Up);
    f.keyDown("sbtnFat");
    f.pressEnter();
    f.pressKey(ui::keys::Left);
    f.pressEscape();
    EXPECT_EQ(fat.text(), "5");
    EXPECT_TRUE(f.modal());
    EXPECT_FALSE(picker.hasKeyCapture());
    EXPECT_EQ(f.focused(), &fat) << "the focus never moved";
    // Let go, the keys are the form's again: the arrow steps the field, Escape cancels.
    f.pressKey(ui::keys::Up);
    EXPECT_EQ(fat.text(), "6");
    f.pressKey(ui::keys::Escape);
  });
  EXPECT_EQ(result, ui::kModalResultCancel);
  // Down is here because keyDown presses the Down arrow, and Return comes from pressEnter. The
  // final Up and Escape are missing because they reached the form after the release.
  EXPECT_EQ(keys, (std::vector<int>{ui::keys::Up, ui::keys::Down, ui::keys::Return, ui::keys::Left,
                                    ui::keys::Escape}));
}

TEST_F(FormControls, AHolderTheUserCannotReachLetsGoAndClosingTheFormEndsTheHold) {
  struct Case {
    const char* what;
    std::function<void(ui::CustomControl&)> makeUnreachable;
  };
  const std::vector<Case> cases = {
      {"disabled", [](ui::CustomControl& c) { c.setEnabled(false); }},
      {"hidden", [](ui::CustomControl& c) { c.setVisible(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
    auto& picker = form->bind<ui::CustomControl>("cstPicker");
    int keys = 0;
    picker.setHandlers({.keyDown = [&](int, ui::Modifiers) { ++keys; }});
    Show(*form, [&](headless::Form& f) {
      // The focused field holds 1, so when the Up press reaches the form it steps to "2". That is
      // the proof that the capture was dropped.
      f.focus("sbtnFat");
      picker.captureKeys();
      c.makeUnreachable(picker);
      f.pressKey(ui::keys::Up);
      EXPECT_EQ(form->bind<ui::SpinEdit>("sbtnFat").text(), "2") << "the form had the key";
      EXPECT_EQ(form->keyCapture(), nullptr);
      f.cancel();
    });
    // keys stays 0 in both cases: once the holder is unreachable, not a single key reaches it.
    EXPECT_EQ(keys, 0);
  }
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  auto& picker = form->bind<ui::CustomControl>("cstPicker");
  Show(*form, [&](headless::Form& f) {
    // The form is closed while still held; the hold must not last to the next showModal.
    picker.captureKeys();
    f.cancel();
  });
  EXPECT_EQ(form->keyCapture(), nullptr) << "a closed form holds no keys for its next showing";
}

TEST_F(FormControls, LosingTheActivationReachesTheCustomControlsAndLeavesTheFormOpen) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  int deactivations = 0;
  form->bind<ui::CustomControl>("cstPicker").setHandlers({.formDeactivated = [&] {
    ++deactivations;
  }});
  Show(*form, [&](headless::Form& f) {
    f.deactivate();
    EXPECT_EQ(deactivations, 1);
    EXPECT_TRUE(f.modal());
    f.cancel();
  });
  // Closing the form does not count as a deactivation, so the count stays at 1.
  EXPECT_EQ(deactivations, 1);
}

TEST_F(FormControls, PanelsAndImagesRunTheirClickHandlersAndKeepTheirColour) {
  const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
  std::vector<std::string> clicks;
  auto& panel = form->bind<ui::Panel>("pnlKnob");
  panel.setOnClick([&] { clicks.emplace_back("panel"); });
  form->bind<ui::Image>("imgKnob").setOnClick([&] { clicks.emplace_back("image"); });
  // A panel starts with the button face colour, and a colour set before showing lasts through the
  // modal loop.
  EXPECT_EQ(panel.color(), ui::kButtonFaceColor);
  panel.setColor(ui::kHighlightColor);
  Show(*form, [&](headless::Form& f) {
    f.click("imgKnob");
    f.click("pnlKnob");
    form->bind<ui::Image>("imgKnob").repaint();
    EXPECT_EQ(f.repaints("imgKnob"), 1);
    f.cancel();
  });
  EXPECT_EQ(clicks, (std::vector<std::string>{"image", "panel"}));
  EXPECT_EQ(panel.color(), ui::kHighlightColor);
}

// --- The modal loop ------------------------------------------------------------------------------

TEST_F(FormControls, ShowRunsBeforeTheScriptAndCloseReportsHowTheFormWasClosed) {
  struct Case {
    const char* what;
    std::function<void(headless::Form&)> close;
    int result;
  };
  // Each way of closing, and the result showModal returns: OK and Cancel take their buttons' modal
  // results, Escape and the close box cancel, and closeModal passes its value through unchanged.
  const std::vector<Case> cases = {
      {"OK", [](headless::Form& f) { f.click("btnOk"); }, ui::kModalResultOk},
      {"Cancel", [](headless::Form& f) { f.click("btnCancel"); }, ui::kModalResultCancel},
      {"Escape", [](headless::Form& f) { f.pressEscape(); }, ui::kModalResultCancel},
      {"close box", [](headless::Form& f) { f.cancel(); }, ui::kModalResultCancel},
      {"the behaviour", [](headless::Form& f) { f.closeModal(7); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<ui::Form> form = desktop.createForm(EveryControl());
    std::vector<std::string> events;
    // isModal is already true when the show handler runs, and the state set here is visible to the
    // script that follows.
    form->setOnShow([&] {
      events.push_back(form->isModal() ? "show, modal" : "show");
      form->bind<ui::CheckBox>("chkShow").setChecked(true);
    });
    form->setOnClose([&](int result) { events.push_back("close " + std::to_string(result)); });
    desktop.forms().onNextModal("TfrmEvery", [&](headless::Form& f) {
      events.emplace_back("script");
      EXPECT_TRUE(form->bind<ui::CheckBox>("chkShow").checked());
      EXPECT_EQ(desktop.forms().open(), 1);
      c.close(f);
    });
    // Expected order: show, then the script, then close with the same result that showModal
    // returns. Afterwards no form is open and isModal is false.
    EXPECT_EQ(form->showModal(), c.result);
    EXPECT_EQ(events, (std::vector<std::string>{"show, modal", "script",
                                                "close " + std::to_string(c.result)}));
    EXPECT_EQ(desktop.forms().open(), 0);
    EXPECT_FALSE(form->isModal());
  }
}

TEST_F(FormControls, ScriptsByClassComeBeforeTheGeneralOnesAndAFormLeftOpenFails) {
  std::vector<std::string> order;
  desktop.forms().onNextModal([&](headless::Form& f) {
    order.emplace_back("general");
    f.cancel();
  });
  // Although it is queued second, the script for the class is taken first by the form of that
  // class. The general script is left for EveryControl.
  desktop.forms().onNextModal("TfrmGeneralOption", [&](headless::Form& f) {
    order.emplace_back("by class");
    f.cancel();
  });
  desktop.createForm(GeneralOption(quillo::texts::Of(ui::Language::Japanese)))->showModal();
  desktop.createForm(EveryControl())->showModal();
  EXPECT_EQ(order, (std::vector<std::string>{"by class", "general"}));
  EXPECT_FALSE(desktop.forms().scriptLeft());
  // With no script queued, showModal throws UnexpectedForm instead of blocking. A script that
  // returns without closing the form throws the same.
  EXPECT_THROW(desktop.createForm(EveryControl())->showModal(), headless::UnexpectedForm);
  desktop.forms().onNextModal([](headless::Form&) {});
  EXPECT_THROW(desktop.createForm(EveryControl())->showModal(), headless::UnexpectedForm);
}

TEST_F(FormControls, FormsAreCentredOrPlacedWhereTheBehaviourPutsThemAtShowTime) {
  const std::unique_ptr<ui::Form> general =
      desktop.createForm(GeneralOption(quillo::texts::Of(ui::Language::Japanese)));
  Show(*general, [](headless::Form& f) {
    // 373 × 203 plus the frame, centred on 1280 × 800.
    const ui::Rect b = f.bounds();
    EXPECT_EQ(b.width(), 373 + 2 * headless::Forms::kBorder);
    // Centring uses the whole window, frame included, with integer halving: left is (1280 - width)
    // / 2 and top is (800 - height) / 2.
    EXPECT_EQ(b.left, (1280 - b.width()) / 2);
    EXPECT_EQ(b.top, (800 - b.height()) / 2);
    f.cancel();
  });
  const std::unique_ptr<ui::Form> info =
      desktop.createForm(quillo::layouts::Info(quillo::texts::Of(ui::Language::Japanese)));
  Show(*info, [](headless::Form& f) {
    // The Info layout is not centred; it opens at a fixed place.
    EXPECT_EQ(f.bounds().left, 375);
    EXPECT_EQ(f.bounds().top, 207);
    f.cancel();
  });
  const std::unique_ptr<ui::Form> line =
      desktop.createForm(quillo::layouts::LineOption(quillo::texts::Of(ui::Language::Japanese)));
  // Placing from the show handler works because the form has its size by then. Its right edge then
  // meets the 1280-pixel screen edge.
  line->setOnShow([&] {
    const ui::Rect b = line->bounds();
    line->placeAt({1280 - b.width(), 10});
  });
  Show(*line, [](headless::Form& f) {
    EXPECT_EQ(f.bounds().right, 1280);
    EXPECT_EQ(f.bounds().top, 10);
    f.cancel();
  });
}

// --- Layout for the monitor's DPI ----------------------------------------------------------------

TEST(FormDpi, PixelsScaleToTheNearestWithHalvesAwayFromZero) {
  struct Case {
    int pixels, dpi, scaled;
  };
  // Each value is pixels × dpi / 96. Halves round away from zero: 37 at 144 is 55.5 and becomes
  // 56, -1 is -1.5 and becomes -2, and 373 at 120 is 466.25 and becomes 466.
  const std::vector<Case> cases = {
      {100, 96, 100}, {100, 144, 150}, {37, 144, 56},   {21, 144, 32}, {-12, 144, -18},
      {1, 144, 2},    {-1, 144, -2},   {373, 120, 466}, {0, 192, 0},   {33, 192, 66},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ScaleToDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
  }
}

TEST(FormDpi, ALayoutAt144DpiIsOneAndAHalfTimesItsPlacesThroughItsContainers) {
  const ui::FormSpec general = GeneralOption(quillo::texts::Of(ui::Language::Japanese));
  EXPECT_EQ(ui::ClientSizeAt(general, 144), (ui::Size{560, 305}));  // 559.5 and 304.5 round up
  const std::vector<ui::Rect> at96 = ui::ClientRects(general, 96);
  const std::vector<ui::Rect> at144 = ui::ClientRects(general, 144);
  const auto index = [&general](const std::string& name) {
    for (std::size_t i = 0; i < general.controls.size(); ++i) {
      if (general.controls[i].name == name) return i;
    }
    throw std::invalid_argument(name);
  };
  // The spin edit sits at 44, 44 inside the group box at 4, 4.
  EXPECT_EQ(at96[index("sbtnLineFat")], (ui::Rect{48, 48, 85, 69}));
  EXPECT_EQ(at144[index("sbtnLineFat")], (ui::Rect{72, 72, 128, 104}));
  // An image inside a panel inside the group box: 4 + 176 + 4, 4 + 40 + 4.
  EXPECT_EQ(at96[index("imgKnob2")], (ui::Rect{184, 48, 205, 69}));
  // Trace: 184 × 1.5 = 276 and 205 × 1.5 = 307.5, which rounds to 308. Each edge is scaled from
  // its position on the form, not from its offset in the container.
  EXPECT_EQ(at144[index("imgKnob2")], (ui::Rect{276, 72, 308, 104}));
  // Edges scale, so neighbours stay neighbours: every edge is within half a pixel of 1.5 times.
  for (std::size_t i = 0; i < at96.size(); ++i) {
    SCOPED_TRACE(general.controls[i].name);
    // Twice the 144 edge minus three times the 96 edge is 2 × (scaled − exact), so a bound of 1
    // means within half a pixel.
    EXPECT_LE(std::abs(2 * at144[i].left - 3 * at96[i].left), 1);
    EXPECT_LE(std::abs(2 * at144[i].bottom - 3 * at96[i].bottom), 1);
  }
  // A label that sizes itself keeps an empty size for the platform to measure.
  EXPECT_EQ(at144[index("Label2")], (ui::Rect{36, 36, 36, 36}));
}

TEST(FormDpi, HeadlessFormsOpenAtTheDesktopsDpi) {
  headless::Desktop desktop;
  desktop.forms().setDpi(144);
  const std::unique_ptr<ui::Form> form =
      desktop.createForm(quillo::layouts::Info(quillo::texts::Of(ui::Language::Japanese)));
  desktop.forms().onNextModal([](headless::Form& f) {
    // The width is the scaled client width plus the two frame sides, and btnDel's rect is already
    // scaled to 144 dpi.
    EXPECT_EQ(f.bounds().width(), 369 + 2 * headless::Forms::kBorder);
    EXPECT_EQ(f.clientRect("btnDel"), (ui::Rect{255, 222, 368, 260}));
    f.cancel();
  });
  form->showModal();
}

TEST(FormTabOrder, ControlsAreCreatedContainerByContainerInTabOrder) {
  const ui::FormSpec general = GeneralOption(quillo::texts::Of(ui::Language::Japanese));
  std::vector<std::string> names;
  for (std::size_t i : ui::CreationOrder(general)) names.push_back(general.controls[i].name);
  // Controls on the form come in tab order. Each container's children follow it at once, in their
  // own tab order, so every panel is directly followed by its image and GroupBox2 by its check box
  // and radio buttons.
  EXPECT_EQ(
      names,
      (std::vector<std::string>{
          "btnOk",         "btnCancel",    "GroupBox1",        "sbtnLineFat",      "chkShowKnob",
          "pnlKnob0",      "imgKnob0",     "pnlKnob1",         "imgKnob1",         "pnlKnob2",
          "imgKnob2",      "rgrpKnobSize", "rgrpVKnobPosType", "rgrpHKnobPosType", "Label2",
          "cbtnLineColor", "Label1",       "GroupBox2",        "chkZeroIni",       "rbtnZeroStart",
          "rbtnSaveIni",   "rbtnAppHook"}));
}

}  // namespace

namespace {

TEST(FormRadioItems, ItemsFillColumnsBelowTheCaptionLine) {
  // The size group: 109 × 33 at 100, 76, three items in three columns, text 12 pixels high.
  const std::vector<ui::Rect> row = ui::RadioItemRects({100, 76, 209, 109}, 3, 3, 12);
  // Trace: the 109-pixel width loses 8 on the left and 2 on the right, which leaves 99, or 33 per
  // column. The top is 76 + 12 + 1 = 89 for the caption line, and the bottom is 109 − 4 = 105.
  EXPECT_EQ(row,
            (std::vector<ui::Rect>{{108, 89, 141, 105}, {141, 89, 174, 105}, {174, 89, 207, 105}}));
  // Four items in two columns: two per column, each 20 pixels high (41 // 2).
  const std::vector<ui::Rect> grid = ui::RadioItemRects({0, 0, 110, 58}, 4, 2, 12);
  // In the grid, the 100 pixels of width make two columns of 50, and the 58 − 13 − 4 = 41 pixels
  // of height make rows of 20. The items fill the first column before the second.
  EXPECT_EQ(grid, (std::vector<ui::Rect>{
                      {8, 13, 58, 33}, {8, 33, 58, 53}, {58, 13, 108, 33}, {58, 33, 108, 53}}));
  // No items gives no rects, whatever the column count.
  EXPECT_TRUE(ui::RadioItemRects({0, 0, 100, 30}, 0, 3, 12).empty());
}

}  // namespace

namespace {

// A hotkey field keeps a key with its modifiers; no key is no combination, whatever modifiers
// came with it. Every change runs the handler once; the same combination again runs nothing,
// and a disabled field ignores the user.
TEST(HotkeyEditControl, KeepsAKeyWithItsModifiersAndReportsEachChange) {
  headless::Desktop desktop;
  ui::FormSpec layout;
  layout.className = "TfrmHotkey";
  layout.clientSize = {200, 60};
  layout.controls.push_back(Entry("hkField", ui::ControlKind::HotkeyEdit, {8, 8, 180, 29}, {}, 0));
  const std::unique_ptr<ui::Form> form = desktop.createForm(layout);
  auto& field = form->bind<ui::HotkeyEdit>("hkField");
  // A hotkey field takes the focus, and it starts as the empty combination.
  EXPECT_TRUE(field.takesFocus());
  EXPECT_EQ(field.keys(), ui::KeyCombination{});
  int changes = 0;
  field.setOnChange([&changes] { ++changes; });

  const ui::KeyCombination ctrlF5{.key = 0x74, .modifiers = ui::KeyCombination::kControl};
  field.userSetKeys(ctrlF5);
  EXPECT_EQ(field.keys(), ctrlF5);
  // The same combination again is no change, so the count stays at 1.
  field.userSetKeys(ctrlF5);
  EXPECT_EQ(changes, 1);
  // A modifier without a key is stored as the empty combination. It is still a change from ctrlF5,
  // so the count goes to 2.
  field.userSetKeys({.key = 0, .modifiers = ui::KeyCombination::kShift});
  EXPECT_EQ(field.keys(), ui::KeyCombination{});
  EXPECT_EQ(changes, 2);
  field.setEnabled(false);
  field.userSetKeys(ctrlF5);
  EXPECT_EQ(field.keys(), ui::KeyCombination{});
  field.setKeys(ctrlF5);  // from code it still changes
  EXPECT_EQ(field.keys(), ctrlF5);
  EXPECT_EQ(changes, 3);
  // A hotkey field binds only as its own kind. Asking for a spin edit fails with BindError.
  EXPECT_THROW(static_cast<void>(form->bind<ui::SpinEdit>("hkField")), ui::BindError);
}

}  // namespace
