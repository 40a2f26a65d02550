/*
 * Checks that while a modal form is open the lines take no mouse or keyboard input but timers
 * still fire, that the lines stay disabled until every modal window has ended whatever order they
 * end in, and that a message box over a dialog does not enable what the dialog still holds. Each
 * test registers a callback with onNextModal that runs while the named form is modal, then opens
 * that form from the tray menu or a line's context menu. The call that opens the form returns only
 * after the callback has closed it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "main_form_fixture.h"
#include "resources/message_boxes.h"
#include "ui/input.h"

namespace quillo::testing {
namespace {

using ModalForms = MainFormTest;

TEST_F(ModalForms, WhileAFormIsOpenTheLinesTakeNoInputButTimersGoOn) {
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  TfrmLine& line = *main->Lines()[0];
  // The bounds are kept so that the drag and the arrow key sent inside the form can be shown not
  // to have moved the line.
  const ui::Rect before = line.Bounds();
  // A click gives the line the keyboard focus before the form opens.
  desktop.setCursor({before.left, before.top + 100});
  // press returns the window that took the press, so a non-null result means the line accepted the
  // click.
  ASSERT_NE(desktop.press(ui::MouseButton::Left), nullptr);
  desktop.release(ui::MouseButton::Left);
  ASSERT_EQ(desktop.focus(), &Win(line));
  bool fired = false;
  // Runs while TfrmAbout is modal; ChooseFromTray below opens it and returns once Button1 has
  // closed it.
  desktop.forms().onNextModal("TfrmAbout", [&](headless::Form& about) {
    desktop.setCursor({before.left, before.top + 100});
    // A null result from press, moveTo, release and keyDown means no window took that input while
    // the form is open.
    EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
    EXPECT_EQ(desktop.moveTo({before.left + 50, before.top + 100}), nullptr);
    EXPECT_EQ(desktop.release(ui::MouseButton::Left), nullptr);
    EXPECT_EQ(desktop.keyDown(ui::keys::Right), nullptr);
    EXPECT_EQ(line.Bounds(), before);
    const std::unique_ptr<ui::Timer> timer =
        desktop.startTimer(100, false, [&fired] { fired = true; });
    // Advancing 150 passes the timer's 100 while the form is still modal, so the timer must have
    // fired by then.
    desktop.advance(150);
    EXPECT_TRUE(fired);
    about.click("Button1");
  });
  ChooseFromTray("mnuAbout");
  EXPECT_TRUE(fired);
  // Closed: the line takes the mouse again.
  desktop.setCursor({before.left, before.top + 100});
  EXPECT_NE(desktop.press(ui::MouseButton::Left), nullptr);
  desktop.release(ui::MouseButton::Left);
}

TEST_F(ModalForms, ADialogThatEndsUnderAnotherModalWindowLeavesTheLinesDisabled) {
  // Which lines take input now, in the order of the list.
  const auto enabledLines = [this] {
    std::vector<bool> enabled;
    for (TfrmLine* line : main->Lines()) enabled.push_back(Win(*line).enabled());
    return enabled;
  };
  Start();
  main->AddLine(main->Settings().Template, ui::Point{300, 0});
  main->AddLine(main->Settings().Template, ui::Point{500, 0});
  // Runs the posted work of the two new lines, so three lines exist before the dialogs open.
  desktop.runPending();
  TfrmLine& first = *main->Lines()[0];
  bool infoRan = false;
  // TfrmLineOption opens from the first line's context menu below; TfrmInfo then opens over it
  // from the tray, giving two modal levels.
  desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form&) {
    EXPECT_EQ(enabledLines(), (std::vector<bool>{false, false, false}));
    desktop.forms().onNextModal("TfrmInfo", [&](headless::Form& info) {
      infoRan = true;
      // The line whose dialog is open goes: its dialog ends while this window stays open.
      info.selectRow("sgrdInfo", 0);
      info.click("btnDel");
      desktop.runPending();
      // The deleted row took the first line away, leaving two, which stay disabled because
      // TfrmInfo still holds them.
      ASSERT_EQ(main->Lines().size(), 2U);
      EXPECT_EQ(enabledLines(), (std::vector<bool>{false, false}));
      // A line that comes now (a switch of the per-window sets) takes no input either.
      main->AddLine(main->Settings().Template, ui::Point{700, 0});
      EXPECT_EQ(enabledLines(), (std::vector<bool>{false, false, false}));
      info.click("btnOk");
    });
    ChooseFromTray("mnuInfo");
  });
  // The menu item is chosen when the right-click below opens the context menu.
  desktop.menus().chooseNext("mnuLineOption");
  desktop.setCursor({first.Bounds().left, first.Bounds().top + 100});
  ASSERT_EQ(desktop.press(ui::MouseButton::Right), &Win(first));
  desktop.release(ui::MouseButton::Right);
  desktop.runPending();
  EXPECT_TRUE(infoRan);
  // Both forms have ended by now, so every line, including the one added meanwhile, is enabled
  // again.
  EXPECT_EQ(desktop.forms().open(), 0);
  EXPECT_EQ(enabledLines(), (std::vector<bool>{true, true, true}));
}

TEST_F(ModalForms, AMessageBoxOverADialogGivesBackOnlyWhatTheDialogDoesNotHold) {
  Start();
  TfrmLine& line = *main->Lines()[0];
  desktop.forms().onNextModal("TfrmAbout", [&](headless::Form& about) {
    // The answer is queued before the box is shown, so showMessageBox returns at once with OK.
    desktop.messageBoxes().answer(ui::MessageResult::Ok);
    desktop.showMessageBox(ui::WarningNotice(quillo::texts::Of(ui::Language::Japanese), "x"));
    // The box has closed, yet the line stays disabled because the about dialog still holds it.
    EXPECT_FALSE(Win(line).enabled());
    about.click("Button1");
  });
  ChooseFromTray("mnuAbout");
  EXPECT_TRUE(Win(line).enabled());
}

}  // namespace
}  // namespace quillo::testing
