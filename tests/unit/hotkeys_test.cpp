/*
 * Drives the main form's hotkey handling through a headless desktop whose hotkey double records
 * every add and remove call, can make a combination busy or refused, and delivers presses. Each
 * test starts the form and gives it hotkeys through the settings file or ApplyExtraSettings. It
 * then checks what is held, which notice appears, and what a press does to the lines, the lock and
 * the minimized state. Closing the form, or applying settings with no hotkey, lets every
 * combination go and leaves no channel open, and a combination that fails is tried again on the
 * next apply.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/hotkeys.h"
#include "main_form_fixture.h"
#include "monitor_layouts.h"
#include "resources/texts.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using headless::HotkeyOp;
using headless::KeyCombination;
using testing::kSettingsPath;
using testing::MainFormTest;
namespace mod = hotkey_mod;

// Each of the four actions has its own Ctrl+Alt letter, so a press maps to exactly one action; G
// is kept free for the case where a new combination is refused.
constexpr Hotkey kCtrlAltH{'H', mod::Control | mod::Alt};
constexpr Hotkey kCtrlAltV{'V', mod::Control | mod::Alt};
constexpr Hotkey kCtrlAltB{'B', mod::Control | mod::Alt};
constexpr Hotkey kCtrlAltL{'L', mod::Control | mod::Alt};
constexpr Hotkey kCtrlAltG{'G', mod::Control | mod::Alt};

KeyCombination Combo(const Hotkey& hotkey) { return {hotkey.key, hotkey.modifiers}; }

// Fills the four action slots in ShowHide, AddVertical, AddHorizontal, Lock order; passing {}
// leaves that action with no hotkey, as the later tests use it.
ExtraSettings WithHotkeys(Hotkey showHide, Hotkey addVertical, Hotkey addHorizontal, Hotkey lock) {
  ExtraSettings extra;
  extra.hotkey(HotkeyAction::ShowHide) = showHide;
  extra.hotkey(HotkeyAction::AddVertical) = addVertical;
  extra.hotkey(HotkeyAction::AddHorizontal) = addHorizontal;
  extra.hotkey(HotkeyAction::Lock) = lock;
  return extra;
}

ExtraSettings AllFour() { return WithHotkeys(kCtrlAltH, kCtrlAltV, kCtrlAltB, kCtrlAltL); }

// The settings file with the hotkeys in its Extra section, as modifiers << 8 | key.
std::string SettingsWithHotkeys(const std::string& extraKeys) {
  return "[General]\r\nSaveIni=1\r\n[Extra]\r\n" + extraKeys;
}

// Packs a hotkey the way the Extra section stores it, with the modifier mask shifted above the key
// byte: a mask of 3 with key 'H' (72) is stored as 3 * 256 + 72 = 840.
std::int32_t Stored(const Hotkey& hotkey) {
  return static_cast<std::int32_t>(hotkey.modifiers << 8 | hotkey.key);
}

class Hotkeys : public MainFormTest {
 protected:
  // True when the desktop delivered the press to this program, and false when another program
  // holds the combination or this program no longer holds it.
  bool Press(const Hotkey& hotkey) { return desktop.hotkeys().press(Combo(hotkey)); }
  [[nodiscard]] std::vector<KeyCombination> Held() { return desktop.hotkeys().held(); }
};

// With no hotkey set, nothing is registered, no call reaches the system and no channel is opened,
// even after empty settings are applied.
TEST_F(Hotkeys, NoneIsRegisteredByDefaultAndTheSystemIsNeverAsked) {
  Start();
  EXPECT_TRUE(Held().empty());
  EXPECT_TRUE(desktop.hotkeys().calls().empty());
  EXPECT_EQ(desktop.hotkeys().channels(), 0U);
  main->ApplyExtraSettings(ExtraSettings{});
  EXPECT_TRUE(desktop.hotkeys().calls().empty());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

TEST_F(Hotkeys, TheSettingsFileRegistersEachSetHotkeyAtStartAndTheExitLetsThemGo) {
  desktop.files().putFile(
      kSettingsPath,
      SettingsWithHotkeys("HotkeyShowHide=" + std::to_string(Stored(kCtrlAltH)) +
                          "\r\nHotkeyLock=" + std::to_string(Stored(kCtrlAltL)) + "\r\n"));
  Start();
  // Only the two keys present in the file are held, in action order; the missing actions stay
  // unset.
  EXPECT_EQ(Held(), (std::vector<KeyCombination>{Combo(kCtrlAltH), Combo(kCtrlAltL)}));
  EXPECT_TRUE(main->Hotkeys().Holds(HotkeyAction::ShowHide));
  EXPECT_FALSE(main->Hotkeys().Holds(HotkeyAction::AddVertical));
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());

  main->Close();
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(desktop.hotkeys().channels(), 0U);
}

// One run per action: that action's combination is busy, and shown is the text the notice must use
// for it.
struct RefusedCase {
  const char* name;
  HotkeyAction refused;
  const char* shown;
  // Lets gtest print a case by its name instead of its raw bytes.
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class OneHotkeyRefused : public Hotkeys, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(OneHotkeyRefused, ItIsToldOnceByNameAndTheOthersWork) {
  const RefusedCase& c = GetParam();
  const ExtraSettings extra = AllFour();
  // The combination is made busy before Start, so the failure happens while the settings file is
  // read at startup.
  desktop.hotkeys().holdByOtherProgram(Combo(extra.hotkey(c.refused)));
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  // Key names in HotkeyAction index order, because the loop below pairs kKeys[a] with Hotkeys[a].
  static constexpr const char* kKeys[] = {"HotkeyShowHide", "HotkeyAddVertical",
                                          "HotkeyAddHorizontal", "HotkeyLock"};
  std::string settings;
  for (std::size_t a = 0; a < kHotkeyActions; ++a) {
    settings += std::string(kKeys[a]) + "=" + std::to_string(Stored(extra.Hotkeys[a])) + "\r\n";
  }
  desktop.files().putFile(kSettingsPath, SettingsWithHotkeys(settings));
  Start();

  // One notice, naming the combination, saying that the others work.
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown().back().description;
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(
      box.text,
      quillo::texts::Of(ui::Language::Japanese).HotkeysNotRegistered({c.shown}, {}, {}, true));
  EXPECT_NE(box.text.find(c.shown), std::string::npos);
  EXPECT_NE(box.text.find("ほかのプログラム"), std::string::npos);

  // The refused one is not held, the three others are and work.
  EXPECT_EQ(Held().size(), 3U);
  for (std::size_t a = 0; a < kHotkeyActions; ++a) {
    const auto action = static_cast<HotkeyAction>(a);
    EXPECT_EQ(main->Hotkeys().Holds(action), action != c.refused) << a;
  }
  // The false result shows the refused action runs nowhere here: the line count, the lock and the
  // minimized state stay as they were.
  EXPECT_FALSE(Press(extra.hotkey(c.refused)));  // it reaches the other program
  EXPECT_EQ(main->Lines().size(), 1U);
  EXPECT_FALSE(main->Settings().LockUse);
  EXPECT_FALSE(app.minimized());
  // Picks an add-line action other than the refused one, so the press is sure to add a second
  // line.
  const HotkeyAction working = c.refused == HotkeyAction::AddVertical ? HotkeyAction::AddHorizontal
                                                                      : HotkeyAction::AddVertical;
  EXPECT_TRUE(Press(extra.hotkey(working)));
  EXPECT_EQ(main->Lines().size(), 2U);

  // The same settings again try the refused one again, and tell nothing new.
  main->ApplyExtraSettings(extra);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1U);
  EXPECT_EQ(Held().size(), 3U);
  // Once the other program lets go of it, the next try takes it.
  desktop.hotkeys().letGo(Combo(extra.hotkey(c.refused)));
  main->ApplyExtraSettings(extra);
  EXPECT_EQ(Held().size(), 4U);
  EXPECT_TRUE(main->Hotkeys().Holds(c.refused));
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1U);
}

// The last argument names each instance after RefusedCase::name, so a run reads as, for example,
// EachCommand/OneHotkeyRefused.ItIsToldOnceByNameAndTheOthersWork/Lock.
INSTANTIATE_TEST_SUITE_P(
    EachCommand, OneHotkeyRefused,
    ::testing::Values(RefusedCase{"ShowHide", HotkeyAction::ShowHide, "Ctrl+Alt+H"},
                      RefusedCase{"AddVertical", HotkeyAction::AddVertical, "Ctrl+Alt+V"},
                      RefusedCase{"AddHorizontal", HotkeyAction::AddHorizontal, "Ctrl+Alt+B"},
                      RefusedCase{"Lock", HotkeyAction::Lock, "Ctrl+Alt+L"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

TEST_F(Hotkeys, EveryRefusalIsInTheOneNoticeAndNothingIsHeldHalfWay) {
  Start();
  // H is made busy in another program and B is refused outright, two failures the notice reports
  // in separate lists.
  desktop.hotkeys().holdByOtherProgram(Combo(kCtrlAltH));
  desktop.hotkeys().refuse(Combo(kCtrlAltB));
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  // The lock has the same combination as adding a vertical line: the earlier command keeps it.
  main->ApplyExtraSettings(WithHotkeys(kCtrlAltH, kCtrlAltV, kCtrlAltB, kCtrlAltV));
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].description.text,
            quillo::texts::Of(ui::Language::Japanese)
                .HotkeysNotRegistered({"Ctrl+Alt+H"}, {"Ctrl+Alt+V"}, {"Ctrl+Alt+B"}, true));
  // Only AddVertical ends up holding anything, so the press below adds a line and leaves the lock
  // off.
  EXPECT_EQ(Held(), (std::vector<KeyCombination>{Combo(kCtrlAltV)}));
  EXPECT_TRUE(Press(kCtrlAltV));
  EXPECT_EQ(main->Lines().size(), 2U);
  EXPECT_FALSE(main->Settings().LockUse);

  // None left: the notice does not say that the others work, and no channel stays open.
  desktop.hotkeys().holdByOtherProgram(Combo(kCtrlAltG));
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  // With the only set hotkey busy, nothing is held, so the notice passes false and the channel is
  // closed again.
  main->ApplyExtraSettings(WithHotkeys(kCtrlAltG, {}, {}, {}));
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 2U);
  EXPECT_EQ(desktop.messageBoxes().shown()[1].description.text,
            quillo::texts::Of(ui::Language::Japanese)
                .HotkeysNotRegistered({"Ctrl+Alt+G"}, {}, {}, false));
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(desktop.hotkeys().channels(), 0U);
}

TEST_F(Hotkeys, ChangedSettingsLetGoOfTheOldSetBeforeTheNewOneIsRegistered) {
  Start();
  main->ApplyExtraSettings(WithHotkeys(kCtrlAltH, kCtrlAltV, {}, {}));
  // Clears the record so the checks below see only the calls made by the change.
  desktop.hotkeys().clearCalls();

  // Adding a vertical line moves to the combination showing and hiding had.
  main->ApplyExtraSettings(WithHotkeys({}, kCtrlAltH, {}, kCtrlAltL));
  const std::vector<headless::HotkeyCall>& calls = desktop.hotkeys().calls();
  // Both old combinations are removed before either new one is added; adding first would find H
  // still held for ShowHide.
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(calls[0].op, HotkeyOp::Remove);
  EXPECT_EQ(calls[1].op, HotkeyOp::Remove);
  EXPECT_EQ(calls[2].op, HotkeyOp::Add);
  EXPECT_EQ(calls[3].op, HotkeyOp::Add);
  EXPECT_EQ(calls[2].result, ui::HotkeyResult::Registered);  // H was let go of first
  EXPECT_EQ(calls[3].result, ui::HotkeyResult::Registered);
  EXPECT_EQ(Held(), (std::vector<KeyCombination>{Combo(kCtrlAltH), Combo(kCtrlAltL)}));
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_EQ(main->Settings().Extra, WithHotkeys({}, kCtrlAltH, {}, kCtrlAltL));

  EXPECT_FALSE(Press(kCtrlAltV));  // no longer the program's
  EXPECT_EQ(main->Lines().size(), 1U);
  EXPECT_TRUE(Press(kCtrlAltH));  // now a vertical line, not hiding
  EXPECT_EQ(main->Lines().size(), 2U);
  EXPECT_FALSE(app.minimized());

  // The same hotkeys again (the dialog let go of them while it was open): held again.
  ExtraSettings other = WithHotkeys({}, kCtrlAltH, {}, kCtrlAltL);
  other.SnapLines = true;
  main->ApplyExtraSettings(other);
  EXPECT_EQ(Held(), (std::vector<KeyCombination>{Combo(kCtrlAltH), Combo(kCtrlAltL)}));
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(main->Settings().Extra.SnapLines);

  // None left: every one is let go of.
  main->ApplyExtraSettings(ExtraSettings{});
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(desktop.hotkeys().channels(), 0U);
}

TEST_F(Hotkeys, ShowHideHidesEveryLineAndBringsThemBackAsTheyWere) {
  Start();
  desktop.setCursor({700, 300});
  // A second line is added so that restoring is checked on more than one window.
  main->mnuAddLineClick();
  const std::vector<ui::Rect> before = {main->Lines()[0]->Bounds(), main->Lines()[1]->Bounds()};
  main->ApplyExtraSettings(AllFour());

  // The first press minimizes the application with a taskbar button; the second restores it with
  // the button gone.
  ASSERT_TRUE(Press(kCtrlAltH));
  EXPECT_TRUE(app.minimized());
  EXPECT_TRUE(app.taskbarButton());  // as "最小化"

  ASSERT_TRUE(Press(kCtrlAltH));
  EXPECT_FALSE(app.minimized());
  EXPECT_FALSE(app.taskbarButton());
  ASSERT_EQ(main->Lines().size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Win(*main->Lines()[i]).visible());
    // Restoring must bring each line back visible at exactly its old bounds.
    EXPECT_EQ(main->Lines()[i]->Bounds(), before[i]);
  }
  // As often as the user likes.
  ASSERT_TRUE(Press(kCtrlAltH));
  EXPECT_TRUE(app.minimized());
  ASSERT_TRUE(Press(kCtrlAltH));
  EXPECT_FALSE(app.minimized());
}

TEST_F(Hotkeys, AddingLinesPutsATemplateLineOfEachDirectionAtTheCursorOnItsMonitor) {
  struct Case {
    const char* name;
    ui::Point cursor;
    Hotkey hotkey;
    std::int32_t direction;
    ui::Rect bounds;
  };
  // The template's line: one pixel, a triangular knob of 10 at the far end.
  const std::vector<Case> cases = {
      {"vertical on the primary", {300, 200}, kCtrlAltV, aspect::Vertical, {300, 0, 311, 760}},
      {"horizontal on the primary", {300, 200}, kCtrlAltB, aspect::Horizontal, {0, 200, 1280, 211}},
      {"vertical on the second", {1500, 100}, kCtrlAltV, aspect::Vertical, {1500, 0, 1511, 738}},
      {"horizontal on the second",
       {1500, 100},
       kCtrlAltB,
       aspect::Horizontal,
       {1280, 100, 2304, 111}},
  };
  // The Right layout puts a second monitor beside the primary, so the cursor at x 1500 lands on
  // it.
  desktop.setMonitors(layouts::Right().monitors);
  Start();
  main->ApplyExtraSettings(AllFour());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t lines = main->Lines().size();
    desktop.setCursor(c.cursor);
    ASSERT_TRUE(Press(c.hotkey));
    ASSERT_EQ(main->Lines().size(), lines + 1);
    const TfrmLine& added = *main->Lines().back();
    EXPECT_EQ(added.Settings().Aspect, c.direction);
    EXPECT_EQ(added.Bounds(), c.bounds);
    // The tray tip must show the new count after each press.
    EXPECT_EQ(Tip(), quillo::texts::Of(ui::Language::Japanese).CountTip(lines + 1));
  }
}

TEST_F(Hotkeys, TheLockHotkeyTurnsTheLockAndItsCheckMarkTogether) {
  Start();
  main->ApplyExtraSettings(AllFour());
  // Each press flips the lock, starting from off, and the menu check mark must follow it.
  for (const bool expected : {true, false, true}) {
    ASSERT_TRUE(Press(kCtrlAltL));
    EXPECT_EQ(main->Settings().LockUse, expected);
    EXPECT_EQ(Item("mnuLock").checked(), expected);
  }
  // A locked line takes no press.
  const ui::Rect b = main->Lines()[0]->Bounds();
  desktop.setCursor({b.left, b.top + 100});
  // With the lock on, a press on the line finds no window to take it.
  EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
}

TEST_F(Hotkeys, APressWhileAModalWindowOrAMenuIsOpenDoesNothingAndIsNotKept) {
  Start();
  main->ApplyExtraSettings(AllFour());
  // Runs inside each modal loop: every hotkey must still be taken by the program, yet none may
  // act.
  const auto pressAll = [this] {
    EXPECT_TRUE(desktop.inModalLoop());
    for (const Hotkey& hotkey : AllFour().Hotkeys) EXPECT_TRUE(Press(hotkey));
  };
  const auto unchanged = [this] {
    EXPECT_EQ(main->Lines().size(), 1U);
    EXPECT_FALSE(app.minimized());
    EXPECT_FALSE(main->Settings().LockUse);
  };

  // A message box (the question before erasing all lines).
  desktop.messageBoxes().duringNext(pressAll);
  desktop.messageBoxes().answer(ui::MessageResult::No);
  ChooseFromTray("mnuAllEraseLine");
  unchanged();

  // A dialog form (the version box).
  desktop.forms().onNextModal([&](headless::Form& about) {
    pressAll();
    about.click("Button1");
  });
  ChooseFromTray("mnuAbout");
  unchanged();

  // A popup menu (a line's context menu).
  desktop.menus().duringNext(pressAll);
  // The popup is escaped, so no menu command runs.
  desktop.menus().escapeNext();
  const ui::Rect b = main->Lines()[0]->Bounds();
  desktop.setCursor({b.left, b.top + 100});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  ASSERT_FALSE(desktop.menus().popups().empty());
  unchanged();

  // Nothing was kept for later: the loops are over and still nothing has happened.
  EXPECT_FALSE(desktop.inModalLoop());
  // Advancing time gives any deferred press a chance to run; the state must still be unchanged.
  desktop.advance(1000);
  unchanged();
  // And the next press works.
  EXPECT_TRUE(Press(kCtrlAltV));
  EXPECT_EQ(main->Lines().size(), 2U);
}

}  // namespace
}  // namespace quillo
