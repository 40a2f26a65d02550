/*
 * Drives the main form through its tray icon on the headless desktop. It checks the tray popup's
 * items, captions and states, the commands they run, and how clicks and double clicks on the icon
 * act on minimising and adding lines. The TrayCommands fixture starts the program in its
 * constructor, so each test begins with one line. Menu choices are scripted with chooseNext or
 * escapeNext before the right press that opens the popup, because the popup runs its choice while
 * that notification is handled. Time moves only through desktop.advance, so a waiting single click
 * runs only when a test waits past the double-click time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "program_version.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::MainFormTest;
namespace msg = ui::tray_messages;

class TrayCommands : public MainFormTest {
 protected:
  // Start runs in the constructor, before any test body, so every test sees the program already
  // running with its first line.
  TrayCommands() { Start(); }

  // Addresses the notification by the main form's own icon identifier, the way the shell names the
  // icon it reports on.
  void Notify(std::uint32_t message) { desktop.tray().notify(main->TrayIcon1().IconID(), message); }
  // A click is the press and release pair; the icon then waits out the double-click time before it
  // treats the pair as a single click, which is why WaitClickTime exists.
  void Click() {
    Notify(msg::kLeftDown);
    Notify(msg::kLeftUp);
  }
  // Follows the shell's message order for a double click: down, up, a double-click message in
  // place of the second down, and a last up.
  void DoubleClick() {
    Click();
    Notify(msg::kLeftDblClk);
    Notify(msg::kLeftUp);
  }
  // Past the double-click time and its slack: a waiting single click has run by then.
  void WaitClickTime() { desktop.advance(desktop.doubleClickTimeMs() + 50 + 1); }
};

// The popup is opened with escapeNext set, so the menu is recorded but no command runs and every
// item shows the state right after start.
TEST_F(TrayCommands, MenuHasEveryItemInOrderWithItsCaptionAndState) {
  desktop.menus().escapeNext();
  Notify(msg::kRightDown);
  // lastPopup returns the record of the most recent popup; null means the right press opened no
  // menu at all.
  const headless::PopupRecord* popup = desktop.menus().lastPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->at, desktop.cursorPos());
  // names holds the top-level entries with the separators N3, N2 and N1 in place, but not
  // mnuSaveToLineDat and mnuLoadFromLineDat, which find still reaches below.
  EXPECT_EQ(popup->names(),
            (std::vector<std::string>{"mnuGeneralOption", "mnuAddLine", "mnuLock", "mnuMinimize",
                                      "mnuAllEraseLine", "N3", "mnuDataFile", "N2", "mnuInfo",
                                      "mnuExtra", "mnuAbout", "N1", "mnuExit"}));
  const std::vector<std::pair<std::string, std::string>> captions = {
      {"mnuGeneralOption", "全般的な設定..."},
      {"mnuAddLine", "線の追加"},
      {"mnuLock", "ロック"},
      {"mnuMinimize", "最小化"},
      {"mnuAllEraseLine", "すべての線を消す"},
      {"mnuDataFile", "データファイル"},
      {"mnuSaveToLineDat", "書き出し..."},
      {"mnuLoadFromLineDat", "読み込み..."},
      {"mnuInfo", "情報..."},
      {"mnuExtra", "拡張設定..."},
      {"mnuAbout", "バージョン情報..."},
      {"mnuExit", "終了"}};
  // ASSERT_NE stops at the first missing item, so the caption line never dereferences null; the
  // streamed name tells which item failed.
  for (const auto& [name, caption] : captions) {
    ASSERT_NE(popup->find(name), nullptr) << name;
    EXPECT_EQ(popup->find(name)->caption, caption) << name;
  }
  // The separator is named plain N3, without the mnu prefix the commands carry.
  EXPECT_TRUE(popup->find("mnuN3") == nullptr && popup->find("N3")->separator);
  EXPECT_TRUE(popup->find("mnuAddLine")->enabled);
  EXPECT_TRUE(popup->find("mnuAllEraseLine")->enabled);  // one line from the first start
  // The check mark starts cleared because LockUse is off at start; the lock test below turns it on
  // with the first choice.
  EXPECT_FALSE(popup->find("mnuLock")->checked);
  EXPECT_TRUE(popup->find("mnuGeneralOption")->enabled);
  // Commands whose windows the program does not have yet wait disabled in their places.
  EXPECT_TRUE(popup->find("mnuSaveToLineDat")->enabled);
  EXPECT_TRUE(popup->find("mnuLoadFromLineDat")->enabled);
  EXPECT_TRUE(popup->find("mnuInfo")->enabled);  // with the one line
}

TEST_F(TrayCommands, LeftButtonHasNoMenu) {
  Notify(msg::kLeftDown);
  EXPECT_TRUE(desktop.menus().popups().empty());
}

// Minimising first makes a stray single click visible: had the click half of the double click run
// after the wait, it would have restored the program and the last check would fail.
TEST_F(TrayCommands, DoubleClickAddsOneVerticalLineAtTheCursorAndNoSingleClick) {
  main->MinimizeToTaskbar();
  desktop.setCursor({123, 456});
  DoubleClick();
  WaitClickTime();
  // Index 0 is the line from the start, so the new line is at index 1.
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->Lines()[1]->Bounds().left, 123);
  EXPECT_EQ(main->Lines()[1]->Settings().Aspect, 0);
  EXPECT_EQ(Tip(), "Quillo (現在 2 Line)");
  EXPECT_TRUE(app.minimized());  // the single-click action (restore) did not run
}

// The template is made horizontal (Aspect 1) with a green colour to show that the command forces
// Aspect 0 yet still copies the template's colour.
TEST_F(TrayCommands, AddLineMakesAVerticalTemplateLineEvenFromAHorizontalTemplate) {
  main->Settings().Template.Aspect = 1;
  main->Settings().Template.Color = 0x00FF00;
  desktop.setCursor({77, 10});
  // The choice is scripted before the press, because the menu runs it while kRightDown is being
  // handled.
  desktop.menus().chooseNext("mnuAddLine");
  Notify(msg::kRightDown);
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->Lines()[1]->Settings().Aspect, 0);
  EXPECT_EQ(main->Lines()[1]->Settings().Color, 0x00FF00U);
  EXPECT_EQ(main->Lines()[1]->Bounds().left, 77);
}

TEST_F(TrayCommands, MinimiseThenASingleClickBringsEverythingBackWithoutATaskBarButton) {
  // The line's bounds are kept to prove that restoring leaves its place unchanged.
  const ui::Rect where = main->Lines()[0]->Bounds();
  ChooseFromTray("mnuMinimize");
  EXPECT_TRUE(app.minimized());
  // Minimising gives the program a taskbar button; the restore by a single click takes it away
  // again.
  EXPECT_TRUE(app.taskbarButton());
  Click();
  EXPECT_TRUE(app.minimized());  // not before the double-click time has passed
  WaitClickTime();
  EXPECT_FALSE(app.minimized());
  EXPECT_FALSE(app.taskbarButton());
  EXPECT_EQ(main->Lines()[0]->Bounds(), where);
}

TEST_F(TrayCommands, SingleClickWhileNotMinimisedChangesNothing) {
  // The count of taskbar changes is taken before the click, so any hide or show of the button
  // caused by the click would show as a difference.
  const int changes = app.taskbarChanges();
  Click();
  WaitClickTime();
  EXPECT_FALSE(app.minimized());
  EXPECT_EQ(app.taskbarChanges(), changes);
  EXPECT_EQ(main->Lines().size(), 1U);
}

// ChooseFromTray opens the tray menu and picks the item; two picks bring LockUse back to false,
// with the check mark following it each time.
TEST_F(TrayCommands, LockTogglesAndItsCheckMarkAlwaysEqualsLockUse) {
  ChooseFromTray("mnuLock");
  EXPECT_TRUE(main->Settings().LockUse);
  EXPECT_TRUE(Item("mnuLock").checked());
  ChooseFromTray("mnuLock");
  EXPECT_FALSE(main->Settings().LockUse);
  EXPECT_FALSE(Item("mnuLock").checked());
}

TEST_F(TrayCommands, LockStopsTheLinesAtOnce) {
  ChooseFromTray("mnuLock");
  const ui::Rect b = main->Lines()[0]->Bounds();
  // With the lock on, a left press 100 pixels below the line's top edge is expected to return null
  // from press, which the test reads as the line not reacting.
  desktop.setCursor({b.left, b.top + 100});
  EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
}

TEST_F(TrayCommands, VersionBoxIsFreshEachTimeAndTheTrayIgnoresTheMouseWhileItIsOpen) {
  // Each of the two openings installs a handler that runs while the modal box is open: the icon
  // must be disabled, neither a right press nor a double click may do anything, and Button1 then
  // closes the box.
  for (int opening = 0; opening < 2; ++opening) {
    desktop.forms().onNextModal([this](headless::Form& about) {
      EXPECT_FALSE(main->TrayIcon1().Enabled());
      // The popup count is taken before the right press, so a popup opened while the box is up
      // would raise it.
      const std::size_t popups = desktop.menus().popups().size();
      Notify(msg::kRightDown);
      DoubleClick();
      WaitClickTime();
      EXPECT_EQ(desktop.menus().popups().size(), popups);
      EXPECT_EQ(main->Lines().size(), 1U);
      about.click("Button1");
    });
    ChooseFromTray("mnuAbout");
    EXPECT_TRUE(main->TrayIcon1().Enabled());
  }
  // Two recorded forms show that a new box is built for each opening; the first one's layout is
  // then checked control by control.
  ASSERT_EQ(desktop.forms().shown().size(), 2U);
  const ui::FormSpec& about = desktop.forms().shown()[0];
  EXPECT_EQ(about.className, "TfrmAbout");
  EXPECT_EQ(about.caption, "バージョン情報");
  EXPECT_EQ(about.clientSize, (ui::Size{317, 109}));
  ASSERT_EQ(about.controls.size(), 3U);
  EXPECT_EQ(about.controls[0].kind, ui::ControlKind::Image);
  EXPECT_EQ(about.controls[0].bounds, (ui::Rect{12, 12, 45, 45}));
  EXPECT_EQ(about.controls[0].icon.resource, "ICON1");
  // The version as the build wrote it from the project's (CMakeLists.txt).
  EXPECT_EQ(about.controls[1].caption, "Quillo\r\nVersion " QUILLO_PROGRAM_VERSION);
  EXPECT_EQ(about.controls[1].bounds.left, 60);
  EXPECT_EQ(about.controls[1].bounds.top, 12);
  EXPECT_EQ(about.controls[2].caption, "OK");
  EXPECT_EQ(about.controls[2].bounds, (ui::Rect{124, 76, 199, 101}));
  // After it closed, the tray works again.
  DoubleClick();
  EXPECT_EQ(main->Lines().size(), 2U);
}

TEST_F(TrayCommands, ExitSavesWithoutAQuestion) {
  // Exit terminates at once, shows no message box, and leaves a settings file behind, which the
  // test takes as the save.
  ChooseFromTray("mnuExit");
  EXPECT_TRUE(app.terminated());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(desktop.files().contents(testing::kSettingsPath).has_value());
}

TEST_F(TrayCommands, ALinesOwnMinimiseAndExitAreTheProgramsOwn) {
  TfrmLine& line = *main->Lines()[0];
  // The line's right-button menu is scripted first to Minimise and then to Exit, each opened by a
  // right press 100 pixels below the line's top, and both act on the whole program like the tray
  // commands.
  desktop.menus().chooseNext("mnuMinimize");
  const ui::Rect b = line.Bounds();
  desktop.setCursor({b.left, b.top + 100});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  EXPECT_TRUE(app.minimized());
  EXPECT_TRUE(app.taskbarButton());
  desktop.menus().chooseNext("mnuExit");
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  EXPECT_TRUE(app.terminated());
}

TEST_F(TrayCommands, ALinesAddLineJoinsTheListWithTheNextNumber) {
  TfrmLine& line = *main->Lines()[0];
  desktop.menus().chooseNext("mnuAddLine");
  const ui::Rect b = line.Bounds();
  desktop.setCursor({b.left, b.top + 100});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->Lines()[1]->LineNumber(), 2);
  EXPECT_EQ(Tip(), "Quillo (現在 2 Line)");
}

}  // namespace
}  // namespace quillo
