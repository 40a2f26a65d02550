/*
 * Tests the general options dialog, mostly through the main form fixture: StartWith writes a
 * General section to the settings file and starts the program, OpenDialog chooses the tray command
 * and runs a callback inside the modal loop, and the test then compares main->Settings() with what
 * it expects. Covered are the start-up mode radio buttons and the box that depends on them, OK
 * against Cancel and the close box, fields the dialog does not show, the colour picker popup, the
 * knob pictures, the clamping of knob size and thickness, and how the new template reaches later
 * lines, the settings file and the next start. Two tests build the dialog directly on a form made
 * from its layout and read what it hands to OnOk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/frm_general_option.h"
#include "dialogs/knob_preview.h"
#include "main_form_fixture.h"
#include "model/line_settings.h"
#include "model_printers.h"
#include "platform/headless/headless_canvas.h"
#include "resources/form_layouts.h"
#include "ui/controls.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::kSettingsPath;
using testing::MainFormTest;

// Class name by which the headless desktop spots the modal dialog as it opens.
constexpr const char* kDialog = "TfrmGeneralOption";

class GeneralOption : public MainFormTest {
 protected:
  // Starts the program from a settings file holding the General section.
  void StartWith(const std::string& general) {
    // Keys are CRLF-separated; the file must be in place before Start, which reads it.
    desktop.files().putFile(kSettingsPath, "[General]\r\n" + general);
    Start();
  }

  // Opens the dialog from the tray menu; `act` runs while it is open and closes it.
  void OpenDialog(const std::function<void(headless::Form&)>& act) {
    bool ran = false;
    desktop.forms().onNextModal(kDialog, [&](headless::Form& f) {
      ran = true;
      act(f);
    });
    ChooseFromTray("mnuGeneralOption");
    // ASSERT only leaves this helper, so each test goes on after a failed opening; the next check
    // catches a callback that did not close the dialog.
    ASSERT_TRUE(ran) << "the dialog did not open";
    // The callback must close the dialog itself (OK, Cancel or the close box), otherwise a form is
    // still counted open here.
    ASSERT_EQ(desktop.forms().open(), 0);
  }

  template <typename ControlType>
  static ControlType& Get(headless::Form& f, const char* name) {
    return f.bind<ControlType>(name);
  }
  static bool Checked(headless::Form& f, const char* radio) {
    return Get<ui::RadioButton>(f, radio).checked();
  }
};

// --- The start-up mode ---------------------------------------------------------------------

struct RadioCase {
  const char* name;
  std::string general;  // the General section of the settings file
  // The radio button expected to be checked for each mode; OK must store the same three values.
  bool appHook, zeroStart, saveIni;
  // Whether the zero-lines box is enabled, which follows the restore mode alone.
  bool zeroIniEnabled;
};

// When several modes are true in the file, the last true one in the order AppHook, ZeroStart,
// SaveIni is checked: all three gives SaveIni, AppHook with ZeroStart gives ZeroStart. Default
// settings check SaveIni.
TEST_F(GeneralOption, ShowsTheLastTrueModeCheckedAndOkStoresExactlyThatOne) {
  const std::vector<RadioCase> cases = {
      {"default settings", "", false, false, true, true},
      {"all three true", "AppHook=1\r\nZeroStart=1\r\nSaveIni=1\r\n", false, false, true, true},
      {"AppHook and ZeroStart", "AppHook=1\r\nZeroStart=1\r\nSaveIni=0\r\n", false, true, false,
       false},
      {"AppHook alone", "AppHook=1\r\nSaveIni=0\r\n", true, false, false, false},
      {"ZeroStart alone", "ZeroStart=1\r\nSaveIni=0\r\n", false, true, false, false},
      // None checked: the check box keeps its state from the layout, enabled.
      {"all false", "SaveIni=0\r\n", false, false, false, true},
  };
  for (const RadioCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith(c.general);
    OpenDialog([&](headless::Form& f) {
      EXPECT_EQ(Checked(f, "rbtnAppHook"), c.appHook);
      EXPECT_EQ(Checked(f, "rbtnZeroStart"), c.zeroStart);
      EXPECT_EQ(Checked(f, "rbtnSaveIni"), c.saveIni);
      EXPECT_EQ(Get<ui::CheckBox>(f, "chkZeroIni").enabled(), c.zeroIniEnabled);
      EXPECT_TRUE(Get<ui::RadioButton>(f, "rbtnAppHook").visible());
      f.click("btnOk");
    });
    EXPECT_EQ(main->Settings().AppHook, c.appHook);
    EXPECT_EQ(main->Settings().ZeroStart, c.zeroStart);
    EXPECT_EQ(main->Settings().SaveIni, c.saveIni);
    // Stopped each round so the next StartWith starts the program afresh from its own file.
    Stop();
  }
}

// The zero-lines box is enabled only while the restore button is checked; its tick survives being
// disabled and is still stored by OK.
TEST_F(GeneralOption, ZeroLinesBoxIsEnabledExactlyWhileRestoreIsChosen) {
  StartWith("ZeroIni=1\r\n");
  struct Step {
    const char* click;
    bool enabled;
  };
  const std::vector<Step> steps = {{"rbtnZeroStart", false},
                                   {"rbtnSaveIni", true},
                                   {"rbtnAppHook", false},
                                   {"rbtnSaveIni", true},
                                   {"rbtnZeroStart", false}};
  OpenDialog([&](headless::Form& f) {
    auto& zeroIni = Get<ui::CheckBox>(f, "chkZeroIni");
    EXPECT_TRUE(zeroIni.enabled());
    for (const Step& step : steps) {
      f.click(step.click);
      EXPECT_EQ(zeroIni.enabled(), step.enabled) << step.click;
      EXPECT_TRUE(zeroIni.checked()) << "the mark stays while disabled";
    }
    f.click("btnOk");
  });
  // Read back even while disabled.
  EXPECT_TRUE(main->Settings().ZeroIni);
  EXPECT_TRUE(main->Settings().ZeroStart);
  EXPECT_FALSE(main->Settings().SaveIni);
}

// --- OK, Cancel and the close box ----------------------------------------------------------

// Changes every control the dialog shows.
void ChangeEverything(headless::Form& f) {
  f.click("rbtnAppHook");
  f.click("chkShowKnob");
  f.click("imgKnob2");
  // Index 2 of the knob size group; the OK test below expects it as KnobSize 15.
  f.choose("rgrpKnobSize", 2);
  f.choose("rgrpHKnobPosType", 0);
  f.choose("rgrpVKnobPosType", 1);
  f.typeOver("sbtnLineFat", "7");
}

TEST_F(GeneralOption, CancelAndTheCloseBoxLeaveTheSettingsUntouched) {
  // Both ways of closing must discard the changes; the second pass is compared with the same
  // settings captured before the first.
  const std::vector<std::pair<const char*, std::function<void(headless::Form&)>>> closes = {
      {"Cancel", [](headless::Form& f) { f.click("btnCancel"); }},
      {"close box", [](headless::Form& f) { f.cancel(); }},
  };
  StartWith("LockUse=1\r\nNewLineColor=255\r\nKnobSize=7\r\n");
  // Captured once: after a correct first pass the settings still equal it.
  const GeneralSettings before = main->Settings();
  for (const auto& entry : closes) {
    SCOPED_TRACE(entry.first);
    const auto& close = entry.second;
    OpenDialog([&](headless::Form& f) {
      ChangeEverything(f);
      close(f);
    });
    EXPECT_EQ(main->Settings(), before);
  }
}

TEST_F(GeneralOption, OkWritesTheWholeCopyAndCarriesTheHiddenFieldsThrough) {
  StartWith("LockUse=1\r\nNewLineColor=255\r\nKnobType=1\r\n");
  // Starts from the settings loaded from the file, so LockUse and NewLineColor, which the dialog
  // never shows, must come back unchanged after OK.
  GeneralSettings expected = main->Settings();
  ASSERT_TRUE(expected.LockUse);
  expected.AppHook = true;
  expected.SaveIni = false;
  expected.Template.Fat = 7;
  // Clicking chkShowKnob in ChangeEverything turns the shown knob off, and imgKnob2 picks knob
  // type 2.
  expected.Template.ShowKnob = false;
  expected.Template.KnobType = 2;
  expected.Template.KnobSize = 15;
  expected.Template.HKnobPosType = 0;
  expected.Template.VKnobPosType = 1;
  OpenDialog([&](headless::Form& f) {
    // Before any change: the file's KnobType 1 highlights the panel of knob 1.
    EXPECT_EQ(Get<ui::SpinEdit>(f, "sbtnLineFat").value(), 1);
    EXPECT_EQ(Get<ui::Panel>(f, "pnlKnob1").color(), ui::kHighlightColor);
    EXPECT_EQ(Get<ui::RadioGroup>(f, "rgrpKnobSize").itemIndex(), 1);
    EXPECT_EQ(Get<ui::RadioGroup>(f, "rgrpHKnobPosType").itemIndex(), 2);
    ChangeEverything(f);
    f.click("btnOk");
  });
  EXPECT_EQ(main->Settings(), expected);
}

TEST_F(GeneralOption, ColourComesFromThePickerAndTheKnobPicturesAreDrawn) {
  headless::Desktop& d = desktop;
  // Built directly from the layout rather than through the tray, so OnOk shows exactly the copy
  // the dialog writes.
  const std::unique_ptr<ui::Form> form =
      d.createForm(layouts::GeneralOption(quillo::texts::Of(ui::Language::Japanese)));
  GeneralSettings settings = DefaultGeneralSettings();
  settings.Template.Color = 0x123456;
  TfrmGeneralOption dialog(d, *form, settings, quillo::texts::Of(ui::Language::Japanese));
  std::optional<GeneralSettings> written;
  dialog.OnOk = [&written](const GeneralSettings& chosen) { written = chosen; };
  d.forms().onNextModal(kDialog, [&](headless::Form& f) {
    EXPECT_EQ(dialog.cbtnLineColor().SelectionColor(), 0x123456U);
    EXPECT_EQ(dialog.cbtnLineColor().CustomText(), "その他の色...");
    EXPECT_TRUE(dialog.cbtnLineColor().Flat);
    EXPECT_FALSE(dialog.cbtnLineColor().ShowSystemColors());
    EXPECT_GE(f.repaints("imgKnob0"), 1);
    // A left press on the button drops the palette down.
    f.mouseDown("cbtnLineColor", {10, 10});
    EXPECT_TRUE(dialog.cbtnLineColor().DroppedDown());
    // The popup is closed and the colour is set in code, so only the colour should differ between
    // written and the settings passed in.
    dialog.cbtnLineColor().SetDroppedDown(false);
    dialog.cbtnLineColor().SetSelectionColor(0x00FF00);
    f.click("btnOk");
  });
  form->showModal();
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->Template.Color, 0x00FF00U);
  settings.Template.Color = 0x00FF00;
  EXPECT_EQ(*written, settings);
}

TEST_F(GeneralOption, TheOpenPopupTakesTheKeysAndGoesWhenTheDialogLosesTheActivation) {
  headless::Desktop& d = desktop;
  const std::unique_ptr<ui::Form> form =
      d.createForm(layouts::GeneralOption(quillo::texts::Of(ui::Language::Japanese)));
  GeneralSettings settings = DefaultGeneralSettings();
  settings.Template.Color = 0x000080;  // "濃い赤", cell 8
  TfrmGeneralOption dialog(d, *form, settings, quillo::texts::Of(ui::Language::Japanese));
  std::optional<GeneralSettings> written;
  dialog.OnOk = [&written](const GeneralSettings& chosen) { written = chosen; };
  d.forms().onNextModal(kDialog, [&](headless::Form& f) {
    TColorPickerButton& picker = dialog.cbtnLineColor();
    f.focus("sbtnLineFat");
    // Kept to prove afterwards that no key went to the focused spin edit while the popup was open.
    const std::string fat = Get<ui::SpinEdit>(f, "sbtnLineFat").text();
    // Escape closes the popup alone; Down then Enter choose cell 16, "赤".
    f.mouseDown("cbtnLineColor", {10, 10});
    f.pressEscape();
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_TRUE(f.modal());
    f.mouseDown("cbtnLineColor", {10, 10});
    f.pressKey(ui::keys::Down);
    f.pressEnter();
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_EQ(picker.SelectionColor(), 0x0000FFU);
    // The dialog losing the activation closes the popup without a change.
    f.mouseDown("cbtnLineColor", {10, 10});
    f.pressKey(ui::keys::Right);
    // Losing the activation with the popup open drops it, and the cell moved to by Right is not
    // applied.
    f.deactivate();
    EXPECT_FALSE(picker.DroppedDown());
    EXPECT_EQ(picker.SelectionColor(), 0x0000FFU);
    EXPECT_EQ(Get<ui::SpinEdit>(f, "sbtnLineFat").text(), fat) << "the field saw no key";
    f.click("btnOk");
  });
  form->showModal();
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->Template.Color, 0x0000FFU);
}

// Each knob type is drawn on a 21 × 21 canvas: one pixel inside its shape must be black and one
// outside must be painted in another colour.
TEST(KnobPreview, EachTypeDrawsItsShapeBesideTheLine) {
  headless::Look look;
  struct Case {
    int type;
    ui::Point inside, outside;
  };
  // Round: the right half of a disc; triangular: pointing right; rectangular: right half.
  const std::vector<Case> cases = {
      {0, {15, 10}, {3, 10}}, {1, {12, 10}, {18, 3}}, {2, {15, 3}, {5, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    headless::Canvas canvas({21, 21}, look);
    DrawKnobPreview(canvas, c.type);
    EXPECT_EQ(canvas.pixel(c.inside), ui::Color{0x000000});
    // The outside pixel must be painted at all before its colour means anything.
    ASSERT_TRUE(canvas.pixel(c.outside).has_value());
    EXPECT_NE(canvas.pixel(c.outside), ui::Color{0x000000});
  }
}

TEST_F(GeneralOption, KnobSizeOutsideTheChoicesIsStoredAsTheChoiceShown) {
  // A file value is shown as one of the choices and stored as it: 7 becomes 5 and 4 becomes 0,
  // while 15 and 10 stay.
  const std::vector<std::pair<int, int>> cases = {{7, 5}, {4, 0}, {15, 15}, {10, 10}};
  for (const auto& [fromFile, stored] : cases) {
    SCOPED_TRACE(fromFile);
    StartWith("KnobSize=" + std::to_string(fromFile) + "\r\n");
    OpenDialog([](headless::Form& f) { f.click("btnOk"); });
    EXPECT_EQ(main->Settings().Template.KnobSize, stored);
    Stop();
  }
}

TEST_F(GeneralOption, ThicknessTypedOutsideTheRangeIsStoredAtTheNearerBound) {
  // Typed thickness is kept within 1 to 20: "0" becomes 1, "25" becomes 20, "13" stays 13.
  const std::vector<std::pair<const char*, int>> cases = {{"0", 1}, {"25", 20}, {"13", 13}};
  Start();
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    const char* text = typed;
    OpenDialog([&](headless::Form& f) {
      f.typeOver("sbtnLineFat", text);
      f.click("btnOk");
    });
    EXPECT_EQ(main->Settings().Template.Fat, stored);
  }
}

// --- The template and the lines ------------------------------------------------------------

TEST_F(GeneralOption, NextNewLineUsesTheNewTemplateAndExistingLinesStay) {
  Start();
  // The fixture starts with one line, made before the dialog changes the template.
  ASSERT_EQ(main->Lines().size(), 1U);
  const LineSettings existing = main->Lines()[0]->Settings();
  OpenDialog([](headless::Form& f) {
    f.typeOver("sbtnLineFat", "20");
    f.click("imgKnob0");
    f.choose("rgrpKnobSize", 2);
    f.click("btnOk");
  });
  // OK changes only the template, never a line that already exists.
  EXPECT_EQ(main->Lines()[0]->Settings(), existing);
  main->mnuAddLineClick();
  ASSERT_EQ(main->Lines().size(), 2U);
  const LineSettings& added = main->Lines()[1]->Settings();
  // The new line takes Fat 20, knob type 0 and KnobSize 15 from index 2 of the group.
  EXPECT_EQ(added.Fat, 20);
  EXPECT_EQ(added.KnobType, 0);
  EXPECT_EQ(added.KnobSize, 15);
  EXPECT_EQ(added.Aspect, aspect::Vertical);
}

TEST_F(GeneralOption, NewTemplateAndModeReachTheSettingsFileAndTheNextStart) {
  Start();
  OpenDialog([](headless::Form& f) {
    f.typeOver("sbtnLineFat", "25");
    f.click("rbtnZeroStart");
    f.click("btnOk");
  });
  // Closing the main form writes the settings file; the typed 25 is saved as Fat=20.
  main->Close();
  const auto saved = desktop.files().contents(kSettingsPath);
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("Fat=20"), std::string::npos) << *saved;
  EXPECT_NE(saved->find("ZeroStart=1"), std::string::npos) << *saved;
  EXPECT_NE(saved->find("SaveIni=0"), std::string::npos) << *saved;
  Stop();
  Start();
  // ZeroStart was chosen, so the next start restores no lines.
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(main->Settings().Template.Fat, 20);
}

// --- The tray while the dialog is open -----------------------------------------------------

TEST_F(GeneralOption, TrayIconIsDisabledWhileOpenAndEnabledAfterEvenWhenTheDialogThrows) {
  Start();
  OpenDialog([this](headless::Form& f) {
    // The icon is disabled while the dialog is open, and right-clicks on it bring up no menu.
    EXPECT_FALSE(main->TrayIcon1().Enabled());
    // No menu, so the lock cannot change behind the dialog's copy.
    const std::size_t popups = desktop.menus().popups().size();
    desktop.tray().notify(main->TrayIcon1().IconID(), ui::tray_messages::kRightDown);
    desktop.tray().notify(main->TrayIcon1().IconID(), ui::tray_messages::kRightUp);
    EXPECT_EQ(desktop.menus().popups().size(), popups);
    f.click("btnOk");
  });
  EXPECT_TRUE(main->TrayIcon1().Enabled());

  // A throwing dialog must still leave the icon enabled once mnuGeneralOptionClick lets the
  // exception out.
  desktop.forms().onNextModal(kDialog, [](headless::Form&) { throw std::runtime_error("gone"); });
  EXPECT_THROW(main->mnuGeneralOptionClick(), std::runtime_error);
  EXPECT_TRUE(main->TrayIcon1().Enabled());
}

TEST_F(GeneralOption, EveryOpeningIsAFreshCenteredDialog) {
  Start();
  for (int i = 0; i < 2; ++i) {
    OpenDialog([](headless::Form& f) {
      EXPECT_EQ(f.description().placement, ui::Placement::CentredOnScreen);
      // Centred on the 1024-wide screen at each opening.
      EXPECT_EQ(f.bounds().left, (1024 - f.bounds().width()) / 2);
      // The first opening's change was cancelled, so the second shows the mode from the settings
      // again.
      EXPECT_TRUE(Checked(f, "rbtnSaveIni")) << "nothing carried over from the last opening";
      f.click("rbtnZeroStart");
      f.cancel();
    });
  }
  EXPECT_EQ(desktop.forms().shown().size(), 2U);
}

}  // namespace
}  // namespace quillo

namespace quillo::testing {
namespace {

// Choosing the per-window mode in the dialog starts the watcher of the active window; choosing
// another mode stops it.
TEST_F(GeneralOption, ChoosingThePerWindowModeStartsAndStopsTheWatcher) {
  StartWith("SaveIni=1\r\n");
  EXPECT_FALSE(main->AppHookWatching());
  OpenDialog([&](headless::Form& f) {
    // Checked in code rather than clicked; OK still reads the chosen mode.
    Get<ui::RadioButton>(f, "rbtnAppHook").setChecked(true);
    f.click("btnOk");
  });
  EXPECT_TRUE(main->Settings().AppHook);
  EXPECT_TRUE(main->AppHookWatching());
  // Choosing AppHook starts exactly one watch on the top-level windows.
  EXPECT_EQ(desktop.topLevelWindows().watches(), 1U);
  OpenDialog([&](headless::Form& f) {
    Get<ui::RadioButton>(f, "rbtnSaveIni").setChecked(true);
    f.click("btnOk");
  });
  EXPECT_FALSE(main->Settings().AppHook);
  EXPECT_FALSE(main->AppHookWatching());
  // Choosing restore with OK stops the watch, so none is left.
  EXPECT_EQ(desktop.topLevelWindows().watches(), 0U);
}

}  // namespace
}  // namespace quillo::testing
