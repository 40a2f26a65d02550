/*
 * Tests the extra-options dialog opened from the tray, its form layout, and how the logon run
 * entry is kept in step with the option. The ExtraOption fixture writes an [Extra] section before
 * Start, then opens the modal dialog through ChooseFromTray and runs a callback while it is open.
 * That callback must close the dialog, because OpenDialog afterwards asserts that no form is left.
 * Tests then compare main->Settings().Extra, the held hotkeys, the message boxes shown and the
 * logon entry with what the dialog should have applied. LogonCommand and ApplyStartAtLogon are
 * also tested alone on a headless LogonStart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/start_at_logon.h"
#include "dialogs/frm_extra_option.h"
#include "main_form_fixture.h"
#include "model/settings_file.h"
#include "model_printers.h"
#include "resources/form_layouts.h"
#include "ui/controls.h"
#include "ui/form_geometry.h"

namespace quillo {
namespace {

using testing::kSettingsPath;
using testing::MainFormTest;

// onNextModal runs the callback only when a modal form of this name opens.
constexpr const char* kDialog = "TfrmExtraOption";
// The fixture's executable path in quotes, which is the form LogonCommand produces (see the
// LogonCommand test).
constexpr const char* kQuotedExe = "\"C:\\Quillo\\quillo.exe\"";
// These are the four hotkey fields, and the layout test checks that each is a HotkeyEdit.
constexpr const char* kFields[] = {"hkShowHide", "hkAddVertical", "hkAddHorizontal", "hkLock"};

class ExtraOption : public MainFormTest {
 protected:
  // Fixing the path makes kQuotedExe the entry expected whenever the option is applied.
  ExtraOption() { desktop.logonStart().setExecutablePath("C:\\Quillo\\quillo.exe"); }

  void StartWith(const std::string& extra) {
    // The string passed must carry its own CRLF line ends, as every key line in these tests does.
    desktop.files().putFile(kSettingsPath, "[Extra]\r\n" + extra);
    Start();
  }

  // Opens the dialog from the tray menu; `act` runs while it is open and closes it.
  void OpenDialog(const std::function<void(headless::Form&)>& act) {
    // Only the callback sets ran, so the assert below tells a dialog that never opened apart from
    // one that did.
    bool ran = false;
    desktop.forms().onNextModal(kDialog, [&](headless::Form& f) {
      ran = true;
      act(f);
    });
    ChooseFromTray("mnuExtra");
    ASSERT_TRUE(ran) << "the dialog did not open";
    // Zero open forms after the menu returns proves the callback closed the dialog; a callback
    // that leaves it open fails here.
    ASSERT_EQ(desktop.forms().open(), 0);
  }

  static bool Checked(headless::Form& f, const char* name) {
    return f.bind<ui::CheckBox>(name).checked();
  }
  static ui::KeyCombination Keys(headless::Form& f, const char* name) {
    return f.bind<ui::HotkeyEdit>(name).keys();
  }
};

// --- The layout ----------------------------------------------------------------------------

TEST(ExtraOptionLayout, CaptionsKindsAndEveryLabelRightBeforeItsField) {
  // The form is built from the Japanese texts, so every caption compared below is the Japanese
  // one.
  const ui::FormSpec form = layouts::ExtraOption(quillo::texts::Of(ui::Language::Japanese));
  EXPECT_EQ(form.caption, "拡張設定");
  EXPECT_EQ(form.placement, ui::Placement::CentredOnScreen);
  std::vector<std::string> created;
  // CreationOrder yields indices into form.controls; the expected list puts each lbl control
  // immediately before its hk field.
  for (std::size_t index : ui::CreationOrder(form)) created.push_back(form.controls[index].name);
  EXPECT_EQ(created, (std::vector<std::string>{
                         "chkShowDistances", "chkSnapLines", "GroupBox1", "lblHotkeyShowHide",
                         "hkShowHide", "lblHotkeyAddVertical", "hkAddVertical",
                         "lblHotkeyAddHorizontal", "hkAddHorizontal", "lblHotkeyLock", "hkLock",
                         "chkStartAtLogon", "rgrpLanguage", "btnOk", "btnCancel"}));
  const std::pair<const char*, const char*> captions[] = {
      {"chkShowDistances", "距離を表示する"},
      {"chkSnapLines", "ドラッグ中に吸着する"},
      {"lblHotkeyShowHide", "表示/非表示"},
      {"lblHotkeyAddVertical", "縦線の追加"},
      {"lblHotkeyAddHorizontal", "横線の追加"},
      {"lblHotkeyLock", "ロック"},
      {"chkStartAtLogon", "ログオン時に起動する"},
      {"btnOk", "OK"},
      {"btnCancel", "キャンセル"}};
  for (const auto& [name, caption] : captions) {
    const auto it = std::find_if(form.controls.begin(), form.controls.end(),
                                 [&](const ui::ControlSpec& c) { return c.name == name; });
    ASSERT_NE(it, form.controls.end()) << name;
    EXPECT_EQ(it->caption, caption) << name;
  }
  for (const char* field : kFields) {
    const auto it = std::find_if(form.controls.begin(), form.controls.end(),
                                 [&](const ui::ControlSpec& c) { return c.name == field; });
    ASSERT_NE(it, form.controls.end()) << field;
    EXPECT_EQ(it->kind, ui::ControlKind::HotkeyEdit) << field;
  }
  // Every control inside the client area and inside its group box, at 96 and 144 dpi.
  for (const int dpi : {96, 144}) {
    // The rects are indexed like form.controls, which is why form.controls[i].name labels a
    // failure.
    const std::vector<ui::Rect> rects = ui::ClientRects(form, dpi);
    const ui::Size client = ui::ClientSizeAt(form, dpi);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const ui::Rect& r = rects[i];
      // The rects and the client size are taken at the same dpi, so the check covers the scaled
      // layout as well as the base one; a right or bottom edge equal to the client size still
      // passes.
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.width && r.bottom <= client.height)
          << form.controls[i].name << " at " << dpi;
    }
  }
}

// --- The dialog from the tray --------------------------------------------------------------

TEST_F(ExtraOption, ShowsTheOptionsOfTheFileWithTheTrayIconDeafMeanwhile) {
  // Per the expectations below, 0x648 reads as key 0x48 with Control and Alt, and 0x876 as key
  // 0x76 with Win.
  StartWith("Distances=0\r\nSnap=1\r\nHotkeyShowHide=0x648\r\nHotkeyLock=0x876\r\n");
  OpenDialog([this](headless::Form& f) {
    // This runs inside the callback, that is, while the modal is open; after the dialog closes the
    // icon is enabled again.
    EXPECT_FALSE(main->TrayIcon1().Enabled());
    EXPECT_FALSE(Checked(f, "chkShowDistances"));
    EXPECT_TRUE(Checked(f, "chkSnapLines"));
    EXPECT_FALSE(Checked(f, "chkStartAtLogon"));
    EXPECT_EQ(Keys(f, "hkShowHide"), (ui::KeyCombination{.key = 0x48,
                                                         .modifiers = ui::KeyCombination::kControl |
                                                                      ui::KeyCombination::kAlt}));
    // AddVertical is absent from the file, so its field holds an empty KeyCombination.
    EXPECT_EQ(Keys(f, "hkAddVertical"), ui::KeyCombination{});
    EXPECT_EQ(Keys(f, "hkLock"),
              (ui::KeyCombination{.key = 0x76, .modifiers = ui::KeyCombination::kWin}));
    f.cancel();
  });
  EXPECT_TRUE(main->TrayIcon1().Enabled());
}

TEST_F(ExtraOption, OkAppliesTheWholeCopyAndTheNextStartKeepsIt) {
  Start();
  OpenDialog([](headless::Form& f) {
    f.click("chkShowDistances");
    f.click("chkSnapLines");
    f.pressHotkey(
        "hkAddVertical",
        {.key = 0x56, .modifiers = ui::KeyCombination::kControl | ui::KeyCombination::kShift});
    f.pressHotkey("hkAddHorizontal", {.key = 0x70, .modifiers = 0});
    // Focus stays on the field last pressed into.
    EXPECT_EQ(f.focused(), f.find("hkAddHorizontal"));
    f.click("btnOk");
  });
  // Starting from a default ExtraSettings means the equality also proves every untouched option
  // and hotkey kept its default.
  ExtraSettings expected;
  expected.ShowDistances = false;
  expected.SnapLines = true;
  expected.hotkey(HotkeyAction::AddVertical) = {
      .key = 0x56, .modifiers = hotkey_mod::Control | hotkey_mod::Shift};
  expected.hotkey(HotkeyAction::AddHorizontal) = {.key = 0x70, .modifiers = 0};
  EXPECT_EQ(main->Settings().Extra, expected);

  main->Close();
  Stop();
  // Reading the file after Stop proves Close saved the Extra section, apart from anything the next
  // start does.
  EXPECT_EQ(ReadSettings(desktop.files(), desktop.monitors()).general.Extra, expected);
  Start();
  EXPECT_EQ(main->Settings().Extra, expected);
}

TEST_F(ExtraOption, CancelEscapeAndTheCloseBoxDropTheCopy) {
  // These are three ways to close without OK, and each must leave Extra equal to before.
  const std::function<void(headless::Form&)> closes[] = {
      [](headless::Form& f) { f.click("btnCancel"); },
      [](headless::Form& f) { f.pressEscape(); },
      [](headless::Form& f) { f.cancel(); },
  };
  StartWith("Snap=1\r\n");
  const ExtraSettings before = main->Settings().Extra;
  for (const auto& close : closes) {
    OpenDialog([&](headless::Form& f) {
      f.click("chkSnapLines");
      // The logon box is toggled too, so the final check proves a dropped copy never touches the
      // run entry.
      f.click("chkStartAtLogon");
      f.pressHotkey("hkLock", {.key = 0x4C, .modifiers = ui::KeyCombination::kAlt});
      close(f);
    });
    // Checking after each close pins any leak to the close that caused it.
    EXPECT_EQ(main->Settings().Extra, before);
  }
  EXPECT_EQ(desktop.logonStart().entry(), std::nullopt);
}

TEST_F(ExtraOption, AClearedHotkeyFieldIsNoHotkey) {
  StartWith("HotkeyShowHide=0x648\r\n");
  OpenDialog([](headless::Form& f) {
    // Pressing an empty combination clears the field, and Enter then applies the copy as OK does.
    f.pressHotkey("hkShowHide", {});
    f.pressEnter();
  });
  EXPECT_TRUE(main->Settings().Extra.hotkey(HotkeyAction::ShowHide).empty());
}

// The platform's field cannot hold Win: the dialog names such a combination from the file
// itself, and keeps it through OK until the user presses another in its field.
TEST_F(ExtraOption, AWinCombinationFromTheFileIsShownByNameAndKeptUntilReplaced) {
  // Per the expectation below, 0xA48 gives key 0x48 with Control and Win.
  StartWith("HotkeyShowHide=0xA48\r\nHotkeyLock=0x876\r\n");  // Ctrl+Win+H, Win+F7
  OpenDialog([](headless::Form& f) {
    EXPECT_EQ(f.bind<ui::HotkeyEdit>("hkShowHide").shownName(), "Ctrl+Win+H");
    EXPECT_EQ(f.bind<ui::HotkeyEdit>("hkLock").shownName(), "Win+F7");
    // Pressing into a different field must leave hkShowHide's Win combination kept, as the
    // ShowHide expectation after OK confirms.
    f.pressHotkey("hkAddVertical",
                  {.key = 0x56, .modifiers = ui::KeyCombination::kControl});  // another field
    f.pressHotkey("hkLock", {.key = 0x76, .modifiers = ui::KeyCombination::kAlt});
    // Once a field holds a pressed combination it shows no name; only a combination kept from the
    // file is named.
    EXPECT_EQ(f.bind<ui::HotkeyEdit>("hkLock").shownName(), "");
    EXPECT_EQ(f.bind<ui::HotkeyEdit>("hkAddVertical").shownName(), "");
    f.click("btnOk");
  });
  const ExtraSettings& extra = main->Settings().Extra;
  EXPECT_EQ(extra.hotkey(HotkeyAction::ShowHide),
            (Hotkey{.key = 0x48, .modifiers = hotkey_mod::Control | hotkey_mod::Win}));
  EXPECT_EQ(extra.hotkey(HotkeyAction::Lock), (Hotkey{.key = 0x76, .modifiers = hotkey_mod::Alt}));
}

// A combination the dialog refuses at OK: the box says why, the dialog stays open with the field
// focused, and nothing is applied until the user fixes it.
struct RefusedHotkey {
  // The instantiation's name lambda uses this as the parameter's test-name suffix.
  const char* name;
  const char* field;
  ui::KeyCombination keys;
  // The exact text expected in the refusal box.
  const char* told;
};

class ExtraOptionRefuses : public ExtraOption,
                           public ::testing::WithParamInterface<RefusedHotkey> {};

TEST_P(ExtraOptionRefuses, TellsKeepsTheFieldFocusedAndAppliesNothing) {
  const RefusedHotkey& c = GetParam();
  // Since 1607 is Ctrl+Alt+G, the third case's combination collides with ShowHide's.
  StartWith("HotkeyShowHide=1607\r\n");  // Ctrl+Alt+G
  const ExtraSettings before = main->Settings().Extra;
  // Answering Ok ahead of time lets the refusal box return, so the callback goes on inside the
  // dialog that is still open.
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  OpenDialog([&](headless::Form& f) {
    f.click("chkSnapLines");
    f.pressHotkey(c.field, c.keys);
    f.click("btnOk");
    // One open form inside the callback means the refused OK did not close the dialog.
    ASSERT_EQ(desktop.forms().open(), 1) << "the dialog stays open";
    EXPECT_EQ(f.focused(), f.find(c.field));
    // Cleared, the combination goes and OK closes the dialog.
    f.pressHotkey(c.field, {});
    f.click("btnOk");
  });
  // A single box proves the second OK, after the field was cleared, closed the dialog without
  // refusing again.
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].description.caption, "警告");
  EXPECT_EQ(desktop.messageBoxes().shown()[0].description.text, c.told);
  // SnapLines was toggled before the refused OK and is applied only by the accepted one.
  EXPECT_TRUE(main->Settings().Extra.SnapLines);
  EXPECT_EQ(main->Settings().Extra.hotkey(HotkeyAction::ShowHide),
            before.hotkey(HotkeyAction::ShowHide));
}

// This text is shared by the two cases that lack Ctrl, Alt and Win.
constexpr const char* kNeedsModifier =
    "ホットキーには Ctrl、Alt、Win のどれかを含めるか、ファンクションキーを使ってください。";

// The third case's message names the colliding combination, Ctrl+Alt+G, at its start.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraOptionRefuses,
    ::testing::Values(
        RefusedHotkey{
            "ALetterAlone", "hkAddVertical", {.key = 0x56, .modifiers = 0}, kNeedsModifier},
        RefusedHotkey{"ShiftAndALetter",
                      "hkLock",
                      {.key = 0x4C, .modifiers = ui::KeyCombination::kShift},
                      kNeedsModifier},
        RefusedHotkey{
            "TheCombinationOfAnotherCommand",
            "hkAddHorizontal",
            {.key = 0x47, .modifiers = ui::KeyCombination::kControl | ui::KeyCombination::kAlt},
            "Ctrl+Alt+G は別の操作にも割り当てられています。操作ごとに違うキーを指定して"
            "ください。"}),
    [](const ::testing::TestParamInfo<RefusedHotkey>& param) { return param.param.name; });

TEST_F(ExtraOption, AFunctionKeyAloneIsTaken) {
  Start();
  OpenDialog([](headless::Form& f) {
    f.pressHotkey("hkLock", {.key = 0x7B, .modifiers = 0});  // F12
    f.click("btnOk");
  });
  // A key with no modifier is taken here, with no box shown, which sets it apart from the letter
  // alone that is refused.
  EXPECT_EQ(main->Settings().Extra.hotkey(HotkeyAction::Lock), (Hotkey{0x7B, 0}));
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

// While the dialog is open the program holds none of its hotkeys, so that the system leaves the
// combination to the field the user types it into; however the dialog closes they are held
// again.
class ExtraOptionLetsGo : public ExtraOption, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExtraOptionLetsGo, TheProgramsHotkeysWhileItIsOpen) {
  // Since 1607 and 1612 are two distinct combinations, two hotkeys are held after the start.
  StartWith("HotkeyShowHide=1607\r\nHotkeyLock=1612\r\n");  // Ctrl+Alt+G, Ctrl+Alt+L
  const std::string close = GetParam();
  ASSERT_EQ(desktop.hotkeys().held().size(), 2U);
  OpenDialog([&](headless::Form& f) {
    EXPECT_TRUE(desktop.hotkeys().held().empty());
    // The user types the program's own combination into another field.
    f.pressHotkey("hkShowHide", {});
    f.pressHotkey(
        "hkAddVertical",
        {.key = 0x47, .modifiers = ui::KeyCombination::kControl | ui::KeyCombination::kAlt});
    if (close == "ok") {
      f.click("btnOk");
    } else {
      f.pressEscape();
    }
  });
  // Either way two are held again: with OK they are AddVertical and Lock, and with Escape they are
  // ShowHide and Lock.
  ASSERT_EQ(desktop.hotkeys().held().size(), 2U);
  if (close == "ok") {
    EXPECT_EQ(main->Settings().Extra.hotkey(HotkeyAction::AddVertical),
              (Hotkey{0x47, hotkey_mod::Control | hotkey_mod::Alt}));
    EXPECT_TRUE(main->Settings().Extra.hotkey(HotkeyAction::ShowHide).empty());
  } else {
    // Escape dropped the copy, so ShowHide keeps Ctrl+Alt+G and AddVertical stays empty.
    EXPECT_EQ(main->Settings().Extra.hotkey(HotkeyAction::ShowHide),
              (Hotkey{0x47, hotkey_mod::Control | hotkey_mod::Alt}));
  }
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Closes, ExtraOptionLetsGo, ::testing::Values("ok", "escape"));

// --- The start at logon --------------------------------------------------------------------

TEST(LogonCommand, IsTheExecutablesFullPathInQuotes) {
  headless::LogonStart logon;
  logon.setExecutablePath("C:\\Program Files\\Quillo\\quillo.exe");
  // The quotes keep a path with spaces as one command.
  EXPECT_EQ(LogonCommand(logon), "\"C:\\Program Files\\Quillo\\quillo.exe\"");
}

struct LogonCase {
  const char* name;
  bool on;
  std::optional<std::string> before;
  std::optional<std::string> after;
  // This counts writes to the entry, and 0 means ApplyStartAtLogon left the entry untouched.
  int changes;
};

class ApplyLogon : public ::testing::TestWithParam<LogonCase> {};

TEST_P(ApplyLogon, KeepsTheEntryInStepWithTheOption) {
  headless::LogonStart logon;
  logon.setExecutablePath("C:\\Quillo\\quillo.exe");
  logon.setEntry(GetParam().before);
  ApplyStartAtLogon(logon, GetParam().on);
  EXPECT_EQ(logon.entry(), GetParam().after);
  EXPECT_EQ(logon.changes(), GetParam().changes);
}

// UnquotedCorrected shows that a bare path is rewritten even when it names the same file.
// OtherCase differs only in letter case and is left as written, with no change counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyLogon,
    ::testing::Values(LogonCase{"Written", true, std::nullopt, kQuotedExe, 1},
                      LogonCase{"Corrected", true, "\"D:\\Old\\quillo.exe\"", kQuotedExe, 1},
                      LogonCase{"UnquotedCorrected", true, "C:\\Quillo\\quillo.exe", kQuotedExe, 1},
                      LogonCase{"AlreadyRight", true, kQuotedExe, kQuotedExe, 0},
                      // Another spelling of the same path: the file system ignores case.
                      LogonCase{"OtherCase", true, "\"c:\\QUILLO\\Quillo.exe\"",
                                "\"c:\\QUILLO\\Quillo.exe\"", 0},
                      LogonCase{"Removed", false, kQuotedExe, std::nullopt, 1},
                      LogonCase{"NoneToRemove", false, std::nullopt, std::nullopt, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The box shows whether the run entry names this copy, not only what the file asked for.
struct LogonBoxCase {
  const char* name;
  const char* extra;
  // The entry is set after Start, so the correction a start makes cannot replace it before the box
  // is read.
  std::optional<std::string> entry;  // the entry once the start is done
  bool checked;
};

class ExtraOptionLogonBox : public ExtraOption,
                            public ::testing::WithParamInterface<LogonBoxCase> {};

TEST_P(ExtraOptionLogonBox, ShowsWhetherTheEntryNamesThisCopy) {
  const LogonBoxCase& c = GetParam();
  StartWith(c.extra);
  desktop.logonStart().setEntry(c.entry);
  OpenDialog([&](headless::Form& f) {
    // The box is checked only when the entry equals this copy's quoted path, so StartAtLogon=1 in
    // the file is not enough.
    EXPECT_EQ(Checked(f, "chkStartAtLogon"), c.checked);
    f.click("btnCancel");
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtraOptionLogonBox,
                         ::testing::Values(LogonBoxCase{"OnAndNamed", "StartAtLogon=1\r\n",
                                                        kQuotedExe, true},
                                           LogonBoxCase{"OnButTheEntryWentAway",
                                                        "StartAtLogon=1\r\n", std::nullopt, false},
                                           LogonBoxCase{"OnButAnotherCopys", "StartAtLogon=1\r\n",
                                                        "\"D:\\Other\\quillo.exe\"", false},
                                           LogonBoxCase{"OffAndNone", "", std::nullopt, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ExtraOption, TheBoxWritesTheEntryAndTakesItAwayAgain) {
  Start();
  EXPECT_EQ(desktop.logonStart().entry(), std::nullopt);
  OpenDialog([](headless::Form& f) {
    f.click("chkStartAtLogon");
    f.click("btnOk");
  });
  EXPECT_EQ(desktop.logonStart().entry(), kQuotedExe);
  EXPECT_TRUE(main->Settings().Extra.StartAtLogon);

  OpenDialog([](headless::Form& f) {
    // The box reflects the entry that the first OK wrote.
    EXPECT_TRUE(Checked(f, "chkStartAtLogon"));
    f.click("chkStartAtLogon");
    f.click("btnOk");
  });
  EXPECT_EQ(desktop.logonStart().entry(), std::nullopt);
  EXPECT_FALSE(main->Settings().Extra.StartAtLogon);
}

TEST_F(ExtraOption, AStartWithTheBoxOnCorrectsAnEntryNamingAnotherPath) {
  // Setting the entry before Start makes the start itself rewrite it, with no box shown.
  desktop.logonStart().setEntry("\"D:\\Before\\quillo.exe\"");
  StartWith("StartAtLogon=1\r\n");
  EXPECT_EQ(desktop.logonStart().entry(), kQuotedExe);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 0U);
}

TEST_F(ExtraOption, AStartWithTheBoxOffLeavesAnyEntryAlone) {
  desktop.logonStart().setEntry("\"D:\\Another\\quillo.exe\"");
  Start();
  EXPECT_EQ(desktop.logonStart().entry(), "\"D:\\Another\\quillo.exe\"");
  // With the option off, a start makes no write at all, even to an entry naming another copy.
  EXPECT_EQ(desktop.logonStart().changes(), 0);
}

TEST_F(ExtraOption, ARefusedEntryIsToldAndTheOptionStaysAsChosen) {
  Start();
  // Refusing makes writes fail; the box then adds the system's error text after a CRLF.
  desktop.logonStart().setRefusing(true);
  desktop.messageBoxes().answer("OK");
  OpenDialog([](headless::Form& f) {
    f.click("chkStartAtLogon");
    f.click("btnOk");
  });
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[0].description;
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(box.text, "ログオン時の起動を設定できません。\r\nAccess is denied.");
  EXPECT_EQ(desktop.logonStart().entry(), std::nullopt);
  // The option is kept on although the entry was never written, which is what makes the next start
  // retry.
  EXPECT_TRUE(main->Settings().Extra.StartAtLogon);

  // The next start tries again, and tells again when it is still refused.
  main->Close();
  Stop();
  desktop.messageBoxes().answer("OK");
  Start();
  // The second box comes from the retry at start, still refused.
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 2U);
  desktop.logonStart().setRefusing(false);
  main->Close();
  Stop();
  Start();
  // With refusal off, the third start writes the entry.
  EXPECT_EQ(desktop.logonStart().entry(), kQuotedExe);
}

}  // namespace
}  // namespace quillo
