// A command run inside another leaves the outer command's guards as it found them: the exit
// question stays off and the tray icon paused when they were so before the inner command ran.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/command_guards.h"
#include "app/data_file_commands.h"
#include "main_form_fixture.h"

namespace quillo {
namespace {

using testing::MainFormTest;

// This file holds one line, enough for an import to replace whatever lines are on the screen.
constexpr const char* kDataPath = "C:\\Quillo\\guides.qdf";
constexpr const char* kOneLine =
    "[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nColor=255\r\nFat=2\r\nAspect=0\r\nX=100\r\nY="
    "0\r\n";

// Every command below is run through the same main form. The settings file and the data file are
// put on the headless disk before Start(), so both exist when the form starts.
class CommandGuards : public MainFormTest {
 public:
  CommandGuards() {
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    desktop.files().putFile(kDataPath, kOneLine);
    Start();
  }

  // The Yes answer is queued before the command runs, because the headless desktop answers message
  // boxes from that queue. The data file is queued for the open dialog. runPending then runs the
  // work the import left queued.
  void Import() {
    desktop.messageBoxes().answer("はい(&Y)");
    desktop.fileDialogs().chooseNext(kDataPath);
    LoadFromLineDat(desktop, *main);
    desktop.runPending();
  }

  // Erasing all lines asks a question first, so Yes is queued for it before the menu item's click
  // handler is called.
  void EraseAll() {
    desktop.messageBoxes().answer("はい(&Y)");
    Item("mnuAllEraseLine").onClick()();
    desktop.runPending();
  }

  // The options dialog is modal. The handler registered beforehand presses Cancel as soon as it
  // opens, so the click returns.
  void Options() {
    desktop.forms().onNextModal([](headless::Form& form) { form.click("btnCancel"); });
    Item("mnuGeneralOption").onClick()();
    desktop.runPending();
  }
};

// Each case sets the state an outer command would have left, runs one command inside it, and then
// checks that both the exit question and the tray icon are exactly as they were. Each command's
// guard must restore what it found, not simply switch everything back on.
TEST_F(CommandGuards, AnInnerCommandLeavesTheOuterStateAsItWas) {
  struct Case {
    const char* name;
    bool exitQuestion;  // as the outer command left it
    bool trayIcon;
    std::function<void(CommandGuards&)> command;
  };
  const Case cases[] = {
      {"import, exit question on, tray icon on", true, true, &CommandGuards::Import},
      {"import while a switch holds the exit question off", false, true, &CommandGuards::Import},
      {"import while a dialog holds the tray icon", true, false, &CommandGuards::Import},
      {"import with both held", false, false, &CommandGuards::Import},
      {"erase all while a switch holds the exit question off", false, true,
       &CommandGuards::EraseAll},
      {"erase all, exit question on", true, true, &CommandGuards::EraseAll},
      {"options while a dialog holds the tray icon", true, false, &CommandGuards::Options},
      {"options, tray icon on", true, true, &CommandGuards::Options},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main->ConfirmExitOnLastLine = c.exitQuestion;
    main->TrayIcon1().SetEnabled(c.trayIcon);
    c.command(*this);
    EXPECT_EQ(main->ConfirmExitOnLastLine, c.exitQuestion);
    EXPECT_EQ(main->TrayIcon1().Enabled(), c.trayIcon);
  }
  // Both flags are set back on after the loop, so the form ends the test in its normal state.
  main->ConfirmExitOnLastLine = true;
  main->TrayIcon1().SetEnabled(true);
  // Every queued Yes must have been taken. This shows that each command did reach its question.
  EXPECT_EQ(desktop.messageBoxes().pendingAnswers(), 0U) << "a scripted answer was not used";
}

// Guards are nested here directly. The inner guard finds the state already off, so on leaving it
// must put back off, which keeps the outer guard in force until its own scope ends.
TEST_F(CommandGuards, NestedGuardsGiveBackTheStateEachFound) {
  struct Case {
    const char* name;
    bool before;
  };
  // The "off before" case shows that a guard never switches on something that was off before the
  // outer guard began.
  for (const Case& c : {Case{"on before", true}, Case{"off before", false}}) {
    SCOPED_TRACE(c.name);
    bool exitQuestion = c.before;
    main->TrayIcon1().SetEnabled(c.before);
    {
      // ExitQuestionOff acts on the bool it is given, so the test can watch a local variable
      // rather than the form's field.
      const ExitQuestionOff outerQuestion(exitQuestion);
      const TrayIconPaused outerIcon(main->TrayIcon1());
      {
        const ExitQuestionOff innerQuestion(exitQuestion);
        const TrayIconPaused innerIcon(main->TrayIcon1());
        EXPECT_FALSE(exitQuestion);
        EXPECT_FALSE(main->TrayIcon1().Enabled());
      }
      EXPECT_FALSE(exitQuestion) << "the outer command still holds the question off";
      EXPECT_FALSE(main->TrayIcon1().Enabled()) << "the outer command still holds the icon";
    }
    EXPECT_EQ(exitQuestion, c.before);
    EXPECT_EQ(main->TrayIcon1().Enabled(), c.before);
  }
  // The icon is switched back on, because the "off before" case leaves it disabled.
  main->TrayIcon1().SetEnabled(true);
}

}  // namespace
}  // namespace quillo
