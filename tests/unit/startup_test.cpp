/*
 * Drives the whole program against a headless desktop and checks what a start, an exit and the end
 * of a session do to the lines, the tray icon and the settings file. Each test arranges `desktop`
 * first (files, scripted message-box answers, refusals), then calls `Start()` and reads the state
 * through `main`, `app` and `desktop`. A second `Start()` needs a `Stop()` in between, and it sees
 * the same `desktop` files, so a restart tests what was really written. Message-box answers and
 * `duringNext` callbacks must be queued before the call that opens the box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "main_form_fixture.h"
#include "resources/texts.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::kSettingsPath;
using testing::MainFormTest;

class Startup : public MainFormTest {};

// Starting with no settings file gives the defaults: one line, the knob shown and the lock off.
TEST_F(Startup, FirstStartInAnEmptyFolderShowsOneTemplateLineAtTheCursor) {
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  TfrmLine& line = *main->Lines()[0];
  EXPECT_EQ(line.LineNumber(), 1);
  // The rect is left, top, right, bottom, so the width is 411 − 400 = 11. Where the knob is hidden
  // the width is 1, and the saved defaults are Fat=1 and KnobSize=10.
  EXPECT_EQ(line.Bounds(), (ui::Rect{400, 0, 411, 740}));
  EXPECT_EQ(line.Settings().Aspect, 0);
  EXPECT_EQ(line.Settings().Color, 0U);
  EXPECT_EQ(line.Settings().Fat, 1);
  EXPECT_TRUE(line.Settings().ShowKnob);
  EXPECT_EQ(line.Settings().KnobType, knob_type::Triangular);
  // 740 − 10 = 730, so the knob sits against the line's bottom edge.
  EXPECT_EQ(line.Settings().HKnobPos, 730);  // the knob at the bottom
  EXPECT_EQ(Win(line).pixel({0, 100}), ui::Color{0});
  EXPECT_EQ(Win(line).pixel({3, 730}), ui::Color{0});
  EXPECT_TRUE(main->TrayIcon1().Registered());
  // The tip carries the count of lines on the screen, here 1.
  EXPECT_EQ(Tip(), "Quillo (現在 1 Line)");
  EXPECT_FALSE(app.taskbarButton());
  EXPECT_FALSE(Item("mnuLock").checked());
  EXPECT_TRUE(Item("mnuAllEraseLine").enabled());
}

TEST_F(Startup, CloseWritesGeneralThenTheLinesAndARestartRestoresThem) {
  Start();
  main->AddLine(main->Settings().Template, ui::Point{250, 0});
  main->Close();
  EXPECT_TRUE(app.terminated());
  const auto saved = desktop.files().contents(kSettingsPath);
  ASSERT_TRUE(saved.has_value());
  // `rfind(..., 0) == 0` is a starts-with test. It pins the order of the keys, with [General]
  // first, then [LineCommon] with the count, and only then the line sections.
  EXPECT_EQ(saved->rfind("[General]\r\nAppHook=0\r\nZeroStart=0\r\nSaveIni=1\r\nZeroIni=0\r\n"
                         "LockUse=0\r\nNewLineColor=0\r\nFat=1\r\nShowKnob=1\r\nKnobType=1\r\n"
                         "KnobSize=10\r\nHKnobPosType=2\r\nVKnobPosType=2\r\n[LineCommon]\r\n"
                         "LineCount=2\r\n[Line0001]\r\n",
                         0),
            0U);
  // The added line is the second section and keeps the X=250 it was added at.
  EXPECT_NE(saved->find("[Line0002]\r\nColor=0\r\nFat=1\r\nAspect=0\r\nShowKnob=1\r\nKnobType=1\r\n"
                        "KnobSize=10\r\nHKnobPosType=2\r\nHKnobPos=730\r\nVKnobPosType=2\r\n"
                        "VKnobPos=1014\r\nX=250\r\nY=0\r\n"),
            std::string::npos);
  Stop();

  // The cursor is moved away, so the left edges of 400 and 250 below must come from the file, not
  // from the cursor.
  desktop.setCursor({900, 10});
  Start();
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->Lines()[0]->Bounds().left, 400);
  EXPECT_EQ(main->Lines()[1]->Bounds().left, 250);
}

TEST_F(Startup, LockAndAHiddenKnobSurviveARestart) {
  Start();
  ChooseFromTray("mnuLock");
  EXPECT_TRUE(main->Settings().LockUse);
  LineSettings hidden = main->Settings().Template;
  hidden.ShowKnob = false;
  main->AddLine(hidden, ui::Point{600, 0});
  main->Close();
  Stop();
  Start();
  EXPECT_TRUE(main->Settings().LockUse);
  EXPECT_TRUE(Item("mnuLock").checked());
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_FALSE(main->Lines()[1]->Settings().ShowKnob);
  // Without the knob only the line itself is left: a width of Fat, which is 1.
  EXPECT_EQ(main->Lines()[1]->Bounds().width(), 1);
}

// A save that fails as the program ends lets the user choose: try again, end without saving, or
// stay. Either way the old file is whole until a save succeeds.
struct FailedExitSave {
  // The name becomes the test's suffix, so it may only hold characters gtest accepts in test
  // names.
  const char* name;
  ui::MessageResult choice;
  // Whether the program should have ended after the answer.
  bool terminated;
  // True when the file should hold the new two-line run at the end, false when it should still be
  // `old`, byte for byte.
  bool savedAfterAll;
};

class StartupFailedExitSave : public Startup,
                              public ::testing::WithParamInterface<FailedExitSave> {};

TEST_P(StartupFailedExitSave, OffersAChoiceAndKeepsTheOldFileWhole) {
  const FailedExitSave& c = GetParam();
  const std::string old =
      "[General]\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nX=10\r\n";
  desktop.files().putFile(kSettingsPath, old);
  Start();
  main->AddLine(main->Settings().Template, ui::Point{700, 0});
  // A read-only file makes the save at exit fail, which brings up the three-button box.
  desktop.files().setReadOnly(kSettingsPath, true);
  if (c.choice == ui::MessageResult::Retry) {
    // The user makes the file writable again before trying once more.
    desktop.messageBoxes().duringNext(
        [this] { desktop.files().setReadOnly(kSettingsPath, false); });
  }
  desktop.messageBoxes().answer(c.choice);
  main->Close();
  // The last box shown is the one about the failed save.
  const headless::ShownMessageBox& box = desktop.messageBoxes().shown().back();
  EXPECT_EQ(box.description.caption, "Quillo");
  // Only the first line of the text is compared. If the text holds no "\r\n", `find` gives npos
  // and `substr` takes the whole text.
  EXPECT_EQ(box.description.text.substr(0, box.description.text.find("\r\n")),
            "C:\\Quillo\\Tervo.Ini に書き込めません.");
  ASSERT_EQ(box.description.buttons.size(), 3U);
  EXPECT_EQ(box.description.buttons[0].caption, "再試行(&R)");
  EXPECT_EQ(box.description.buttons[1].caption, "保存せずに終了(&E)");
  EXPECT_EQ(box.description.buttons[2].caption, "キャンセル");
  // Escape maps to index 2, the third button, so it acts like the Cancel choice.
  EXPECT_EQ(box.description.escapeButton, 2);
  EXPECT_EQ(app.terminated(), c.terminated);
  EXPECT_TRUE(app.errors().empty());
  if (c.savedAfterAll) {
    EXPECT_NE(desktop.files().contents(kSettingsPath)->find("LineCount=2"), std::string::npos);
  } else {
    // Comparing the optional with a string checks both that the file exists and that nothing of it
    // changed.
    EXPECT_EQ(desktop.files().contents(kSettingsPath), old);
  }
  // After Retry or Ignore the program is gone, so only the Cancel case goes on to a second exit.
  if (c.terminated) return;
  // Staying keeps every line; once the file can be written again, the next exit saves them.
  EXPECT_EQ(main->Lines().size(), 2U);
  desktop.files().setReadOnly(kSettingsPath, false);
  main->Close();
  EXPECT_TRUE(app.terminated());
  EXPECT_NE(desktop.files().contents(kSettingsPath)->find("LineCount=2"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StartupFailedExitSave,
    ::testing::Values(FailedExitSave{"TryAgain", ui::MessageResult::Retry, true, true},
                      FailedExitSave{"EndWithoutSaving", ui::MessageResult::Ignore, true, false},
                      FailedExitSave{"Stay", ui::MessageResult::Cancel, false, false}),
    [](const ::testing::TestParamInfo<FailedExitSave>& param) { return param.param.name; });

// --- The end of the session (log off, shut down) -------------------------------------------

class SessionEnd : public MainFormTest {
 protected:
  // Two lines, one of them moved, and the lock on: a run that differs from the file.
  void ChangeTheRun() {
    // This adds a second line at x = 250, next to the template line made at the start.
    main->AddLine(main->Settings().Template, ui::Point{250, 0});
    // This moves the first line from its start position to x = 320, so the saved X shows the
    // current position rather than the start one.
    main->Lines()[0]->SetPosition(ui::Point{320, 0});
    ChooseFromTray("mnuLock");
  }
  // The placeholder lets a missing file show up plainly in failure messages and in comparisons.
  [[nodiscard]] std::string Saved() {
    return desktop.files().contents(kSettingsPath).value_or("<no file>");
  }
  void ExpectTheRunSaved() {
    const std::string saved = Saved();
    EXPECT_NE(saved.find("LockUse=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[LineCommon]\r\nLineCount=2\r\n"), std::string::npos) << saved;
    // X=320 directly before [Line0002] shows that the moved line is still saved first.
    EXPECT_NE(saved.find("VKnobPos=1014\r\nX=320\r\nY=0\r\n[Line0002]"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("VKnobPos=1014\r\nX=250\r\nY=0\r\n"), std::string::npos) << saved;
  }
};

TEST_F(SessionEnd, SavesTheRunAsAnExitDoes) {
  Start();
  ChangeTheRun();
  // Ending the session both saves and ends the program, with no call to `Close`.
  app.endSession();
  EXPECT_TRUE(app.terminated());
  ExpectTheRunSaved();
  // The same file an exit writes.
  const std::string atSessionEnd = Saved();
  // With the file deleted, any save done by `Close` would show up as a new file.
  desktop.files().deleteFile(kSettingsPath);
  main->Close();
  EXPECT_EQ(Saved(), "<no file>") << "saved once: the session's end has written it";
  // The file written at the end of the session is put back, to prove a restart restores the run
  // from it.
  desktop.files().putFile(kSettingsPath, atSessionEnd);
  Stop();
  Start();
  EXPECT_TRUE(main->Settings().LockUse);
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->Lines()[0]->Bounds().left, 320);
  EXPECT_EQ(main->Lines()[1]->Bounds().left, 250);
}

TEST_F(SessionEnd, SavesOnceWhenToldTwiceOrAfterAnExit) {
  Start();
  ChangeTheRun();
  app.endSession();
  const std::string first = Saved();
  // A change made after the first save must not reach the file when the session end is signalled
  // again.
  main->AddLine(main->Settings().Template, ui::Point{600, 0});
  app.endSession();
  EXPECT_EQ(Saved(), first);

  // An exit has saved, and the session ends before the program has gone.
  desktop.files().deleteFile(kSettingsPath);
  // A fresh start is needed to test an exit that comes before the session end.
  Stop();
  Start();
  main->Close();
  const std::string atExit = Saved();
  main->AddLine(main->Settings().Template, ui::Point{700, 0});
  app.endSession();
  EXPECT_EQ(Saved(), atExit);
  // Once the main form has gone, the end of the session finds nothing to do.
  desktop.files().deleteFile(kSettingsPath);
  Stop();
  // After `Stop` there is no main form, and the call must write nothing.
  app.endSession();
  EXPECT_EQ(Saved(), "<no file>");
}

TEST_F(SessionEnd, UnderAnOpenMessageBoxSavesTheLinesOnTheScreen) {
  Start();
  ChangeTheRun();
  // The question before erasing every line is open when the session ends.
  desktop.messageBoxes().duringNext([this] { app.endSession(); });
  // Answering No keeps the lines, so both lines of `ChangeTheRun` should be in the file.
  desktop.messageBoxes().answer(ui::MessageResult::No);
  main->mnuAllEraseLineClick();
  ExpectTheRunSaved();
  EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(SessionEnd, AFailedSaveShowsNothingAndLeavesTheOldFileWhole) {
  const std::string old =
      "[General]\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nX=10\r\n";
  desktop.files().putFile(kSettingsPath, old);
  Start();
  ChangeTheRun();
  // The save at the session end fails on the read-only file.
  desktop.files().setReadOnly(kSettingsPath, true);
  app.endSession();
  // A box would hold the end of the session up, and nobody would answer it.
  EXPECT_EQ(app.errors(), std::vector<std::string>{});
  // No box may appear: nobody would be left to answer it, and it would hold the session end up.
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(app.terminated());
  EXPECT_EQ(Saved(), old);
}

TEST_F(SessionEnd, AnUnreadableSettingsFileIsLeftAloneAsAtAnExit) {
  desktop.files().putFile(kSettingsPath, "[General]\r\nLockUse=1\r\n");
  // Reading fails at start, and the warning is answered with Ok.
  desktop.files().setUnreadable(kSettingsPath, true);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Start();
  // The file is readable again by the session end, yet it must not be overwritten, because its
  // contents were never loaded.
  desktop.files().setUnreadable(kSettingsPath, false);
  app.endSession();
  EXPECT_EQ(Saved(), "[General]\r\nLockUse=1\r\n");
}

struct RuleCase {
  const char* name;
  // The keys placed after "[General]\r\n", each ending in "\r\n".
  const char* general;
  // Whether the file also holds one saved line at X=100.
  bool savedLine;
  // The number of lines expected on the screen after the start.
  std::size_t lines;
};

class StartupRules : public MainFormTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(StartupRules, OnlySaveIniAndZeroIniDecide) {
  const RuleCase& c = GetParam();
  std::string file = std::string("[General]\r\n") + c.general;
  if (c.savedLine) file += "[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nX=100\r\n";
  desktop.files().putFile(kSettingsPath, file);
  Start();
  EXPECT_EQ(main->Lines().size(), c.lines);
  // The erase-all item is enabled only when at least one line exists.
  EXPECT_EQ(Item("mnuAllEraseLine").enabled(), c.lines > 0);
}

// In these cases SaveIni=0 gives no lines, with or without a saved line. With SaveIni=1, a saved
// line is restored, and otherwise ZeroIni=1 gives no line and anything else gives one new line.
INSTANTIATE_TEST_SUITE_P(
    Combinations, StartupRules,
    ::testing::Values(RuleCase{"SavedLinesRestored", "SaveIni=1\r\n", true, 1},
                      RuleCase{"NoneSavedGivesANewLine", "SaveIni=1\r\nZeroIni=0\r\n", false, 1},
                      RuleCase{"NoneSavedAndZeroIni", "SaveIni=1\r\nZeroIni=1\r\n", false, 0},
                      RuleCase{"ZeroIniWithSavedLines", "SaveIni=1\r\nZeroIni=1\r\n", true, 1},
                      RuleCase{"NoSaveIniIgnoresLines", "SaveIni=0\r\n", true, 0},
                      RuleCase{"NoSaveIniNoZeroIni", "SaveIni=0\r\nZeroIni=0\r\n", false, 0},
                      RuleCase{"ZeroStartAndSaveIniRestores", "ZeroStart=1\r\nSaveIni=1\r\n", true,
                               1}),
    [](const ::testing::TestParamInfo<RuleCase>& param) { return std::string(param.param.name); });

TEST_F(Startup, ASaveCutShortLeavesNoTemporaryFileAfterTheNextStartAndTheUsersFilesStay) {
  const std::string settings = "[General]\r\nLockUse=1\r\n[LineCommon]\r\nLineCount=1\r\n";
  // A leftover temporary file, cut off in the middle of a section name, as if a save had stopped
  // half way.
  const std::string unfinished = "C:\\Quillo\\" + ui::TemporaryFileName(0x51c, 0x1f);
  desktop.files().putFile(kSettingsPath, settings);
  desktop.files().putFile(unfinished, "[General]\r\nLockUse=0\r\n[LineCo");
  // The user's own files, named as the program's temporary files once were, or nearly as now.
  const std::vector<std::string> users = {
      std::string(kSettingsPath) + ".new", "C:\\Quillo\\notes.qdf.new",
      "C:\\Quillo\\~quillo-51c-01f.tmp", "C:\\Quillo\\~quillo-51c-1f.tmp.txt",
      "C:\\Quillo\\~Quillo-51c-1f.tmp"};
  // Each of these names is near the temporary file's name but not the same, so each must keep its
  // bytes.
  for (const std::string& path : users) desktop.files().putFile(path, "mine");
  Start();
  // The start removes only the exact leftover name.
  EXPECT_FALSE(desktop.files().fileExists(unfinished));
  for (const std::string& path : users) EXPECT_EQ(desktop.files().contents(path), "mine") << path;
  EXPECT_EQ(desktop.files().contents(kSettingsPath), settings);
  // LockUse=1 can only come from the complete settings file, since the cut file says 0.
  EXPECT_TRUE(main->Settings().LockUse) << "the whole file was read, not the cut one";
  EXPECT_EQ(main->Lines().size(), 1U);
}

TEST_F(Startup, ASecondStartEndsQuietlyAndTouchesNothing) {
  desktop.files().putFile(kSettingsPath, "[General]\r\nLockUse=1\r\n");
  // Another instance's save may be writing this one.
  const std::string writing = "C:\\Quillo\\" + ui::TemporaryFileName(0x51c, 0x1f);
  desktop.files().putFile(writing, "[General]\r\n");
  // Holding the instance mutex first makes `RunProgram` behave as a second instance.
  const auto first = app.acquireInstance(kInstanceMutexName);
  ASSERT_NE(first, nullptr);
  bool loopRan = false;
  const int code = RunProgram(desktop, app, [&] { loopRan = true; });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(loopRan);
  // The second instance only activates the window of the main form's class already running.
  EXPECT_EQ(app.activatedClasses(), std::vector<std::string>{"TfrmTervoMain"});
  EXPECT_TRUE(desktop.windows().empty());
  EXPECT_TRUE(desktop.tray().icons().empty());
  // Zero reads and writes show that the second start never looked at the settings file.
  EXPECT_EQ(desktop.files().reads(), 0);
  EXPECT_EQ(desktop.files().writes(), 0);
  // Unlike at a first start, the temporary file stays, since it may belong to the running
  // instance's save.
  EXPECT_TRUE(desktop.files().fileExists(writing));
}

TEST_F(Startup, TheFirstStartSetsUpTheApplicationAndRunsTheLoop) {
  bool loopRan = false;
  // The callback stands in for the message loop, so the checks inside it see the program while it
  // runs.
  const int code = RunProgram(desktop, app, [&] {
    loopRan = true;
    EXPECT_EQ(app.title(), "Quillo");
    EXPECT_TRUE(app.hasIcon());
    EXPECT_EQ(desktop.hintDelay(), 100U);
    EXPECT_TRUE(app.mutexes().held("hTervoInst"));
    EXPECT_EQ(desktop.windowsOfClass("TfrmTervoMain").size(), 1U);
    // The main form exists but stays hidden; only the line windows are visible.
    EXPECT_FALSE(desktop.windowsOfClass("TfrmTervoMain")[0]->visible());
    EXPECT_EQ(desktop.windowsOfClass("TfrmLine").size(), 1U);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(loopRan);
  EXPECT_FALSE(app.mutexes().held("hTervoInst"));  // released at the end
  EXPECT_TRUE(desktop.tray().icons().empty());     // the icon goes with the program
}

// Three saved lines at x = 100, 200 and 300.
std::string ThreeSavedLines() {
  // The "000" prefix makes the section names right only for single-digit numbers. For example, i =
  // 2 gives "[Line0002]\r\nX=200\r\n".
  std::string file = "[General]\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=3\r\n";
  for (int i = 1; i <= 3; ++i) {
    file += "[Line000" + std::to_string(i) + "]\r\nX=" + std::to_string(100 * i) + "\r\n";
  }
  return file;
}

TEST_F(Startup, TheShellHearsOfTheIconOnceWithTheCountOfTheRestoredLines) {
  desktop.files().putFile(kSettingsPath, ThreeSavedLines());
  Start();
  // Exactly one call: the icon is added once, with the count already known, instead of being added
  // and then modified.
  ASSERT_EQ(desktop.tray().calls().size(), 1U);
  EXPECT_EQ(desktop.tray().calls()[0].op, headless::TrayOp::Add);
  EXPECT_EQ(desktop.tray().calls()[0].data.tip, "Quillo (現在 3 Line)");
}

struct LineFailureCase {
  const char* name;
  // A count of lines allowed to be created before the refusals start.
  int skip;   // lines created before the refusals
  int count;  // lines refused
  std::vector<std::int32_t> lefts;
  // gtest prints the parameter through this function, so failure messages show the case name
  // instead of raw bytes.
  friend void PrintTo(const LineFailureCase& c, std::ostream* os) { *os << c.name; }
};

class StartupLineFailures : public MainFormTest,
                            public ::testing::WithParamInterface<LineFailureCase> {};

TEST_P(StartupLineFailures, AreShownOnceAndTheProgramRunsOnWithTheOtherLines) {
  const LineFailureCase& c = GetParam();
  desktop.files().putFile(kSettingsPath, ThreeSavedLines());
  // From the `skip`-th line window on, `count` creations are refused.
  desktop.refuseWindows("TfrmLine", c.skip, c.count);
  Start();
  // A single error is reported even where two windows are refused.
  EXPECT_EQ(app.errors(), std::vector<std::string>{"CreateWindowEx failed: TfrmLine"});
  std::vector<std::int32_t> lefts;
  std::vector<std::int32_t> numbers;
  for (TfrmLine* line : main->Lines()) {
    lefts.push_back(line->Bounds().left);
    numbers.push_back(line->LineNumber());
    EXPECT_TRUE(Win(*line).visible());
  }
  EXPECT_EQ(lefts, c.lefts);
  // This builds the numbers 1 to n. The lines left on the screen are numbered without gaps, so in
  // the TheSecond case the lines at 100 and 300 become 1 and 2.
  std::vector<std::int32_t> expectedNumbers(c.lefts.size());
  for (std::size_t i = 0; i < expectedNumbers.size(); ++i) {
    expectedNumbers[i] = static_cast<std::int32_t>(i) + 1;
  }
  EXPECT_EQ(numbers, expectedNumbers);
  EXPECT_EQ(desktop.windowsOfClass("TfrmLine").size(), c.lefts.size());
  EXPECT_FALSE(app.terminated());
  EXPECT_TRUE(main->TrayIcon1().Registered());
  EXPECT_EQ(Tip(), quillo::texts::Of(ui::Language::Japanese).CountTip(c.lefts.size()));
  EXPECT_TRUE(Item("mnuAllEraseLine").enabled());
  // The program is fully there: the tray menu works and an exit saves what is on the screen.
  ChooseFromTray("mnuAddLine");
  EXPECT_EQ(Tip(), quillo::texts::Of(ui::Language::Japanese).CountTip(c.lefts.size() + 1));
  main->Close();
  EXPECT_TRUE(app.terminated());
  // The exit saves the restored lines plus the added one.
  EXPECT_NE(desktop.files()
                .contents(kSettingsPath)
                ->find("LineCount=" + std::to_string(c.lefts.size() + 1)),
            std::string::npos);
}

// The three saved lines are at 100, 200 and 300. Refusing index 0 leaves 200 and 300, and skipping
// one and refusing two leaves only 100.
INSTANTIATE_TEST_SUITE_P(Refusals, StartupLineFailures,
                         ::testing::Values(LineFailureCase{"TheFirst", 0, 1, {200, 300}},
                                           LineFailureCase{"TheSecond", 1, 1, {100, 300}},
                                           LineFailureCase{"TheLastTwo", 1, 2, {100}}),
                         [](const ::testing::TestParamInfo<LineFailureCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(Startup, ARefusedTrayIconIsShownOnceAndComesLaterWithTheRightTip) {
  desktop.files().putFile(kSettingsPath, ThreeSavedLines());
  // The tray's first Add call is scripted to fail.
  desktop.tray().scriptAdd(ui::ShellResult::Failed);
  Start();
  // The failure is reported once, and the start goes on without the icon.
  EXPECT_EQ(app.errors(), std::vector<std::string>{"タスクトレイにアイコンを登録できません。"});
  EXPECT_EQ(main->Lines().size(), 3U);
  EXPECT_FALSE(app.terminated());
  // Even without a tray icon the program adds no taskbar button.
  EXPECT_FALSE(app.taskbarButton());
  EXPECT_TRUE(Item("mnuAllEraseLine").enabled());
  EXPECT_FALSE(main->TrayIcon1().Registered());
  // After the retry interval the icon is added again, this time with the count of the restored
  // lines.
  desktop.advance(kAddRetryMs);
  EXPECT_TRUE(main->TrayIcon1().Registered());
  EXPECT_EQ(Tip(), "Quillo (現在 3 Line)");
  // The successful retry adds no second error.
  EXPECT_EQ(app.errors().size(), 1U);
}

TEST_F(Startup, ATipTheShellRefusesAfterTheStartIsRightWithTheNextChange) {
  desktop.files().putFile(kSettingsPath, ThreeSavedLines());
  Start();
  desktop.tray().scriptModify(ui::ShellResult::Failed);
  // The failed Modify surfaces as an exception thrown from the menu action.
  EXPECT_THROW(ChooseFromTray("mnuAddLine"), std::runtime_error);
  EXPECT_EQ(main->Lines().size(), 4U);  // the line is there; only its count did not arrive
  ChooseFromTray("mnuAddLine");
  // The next change sends the current count, so the tip catches up from 3 to 5.
  EXPECT_EQ(Tip(), "Quillo (現在 5 Line)");
}

TEST_F(Startup, AnotherProgramBecomingActiveKeepsTheLinesOnTop) {
  Start();
  const int before = app.topmostRequests();
  app.deactivate();
  // Each deactivation asks exactly once more to keep the lines topmost.
  EXPECT_EQ(app.topmostRequests(), before + 1);
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// A settings file that cannot be read brings a warning at start, and the file is never written
// over.
TEST_F(Startup, AnUnreadableSettingsFileIsReportedAndNeverOverwritten) {
  const std::string old = "[General]\r\nLockUse=1\r\n";
  desktop.files().putFile(testing::kSettingsPath, old);
  desktop.files().setUnreadable(testing::kSettingsPath, true);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Start();
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[0].description;
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(box.text.rfind("C:\\Quillo\\Tervo.Ini を読み込めません。", 0), 0U);
  // Nothing of the file was read, so the start falls back to the defaults.
  EXPECT_EQ(main->Lines().size(), 1U);  // the defaults: one new line
  main->Close();
  EXPECT_TRUE(app.terminated());
  // Readability is restored only for the check, so the comparison sees the real bytes.
  desktop.files().setUnreadable(testing::kSettingsPath, false);
  EXPECT_EQ(desktop.files().contents(testing::kSettingsPath), old);
}

// A file in UTF-16 that is no UTF-16 text: its length is odd, or a surrogate has no partner.
class StartupNoText : public MainFormTest, public ::testing::WithParamInterface<std::string> {};

// A settings file that is not valid UTF-16 is reported at start, and the exit leaves it as it was.
TEST_P(StartupNoText, IsReportedAndNeverOverwritten) {
  const std::string& old = GetParam();
  desktop.files().putFile(testing::kSettingsPath, old);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Start();
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[0].description;
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(box.text.rfind("C:\\Quillo\\Tervo.Ini を読み込めません。", 0), 0U);
  // LockUse stays off: nothing of the broken file is used.
  EXPECT_FALSE(main->Settings().LockUse);
  main->Close();
  EXPECT_TRUE(app.terminated());
  EXPECT_EQ(desktop.files().contents(testing::kSettingsPath), old);
}

// The explicit lengths of 43 and 44 are needed because the strings hold zero bytes, where a plain
// literal would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Utf16, StartupNoText,
    // "[General]\r\nLockUse=1" and one byte more in UTF-16 LE; the same in UTF-16 BE with a high
    // surrogate at its end.
    ::testing::Values(std::string("\xFF\xFE[\0G\0e\0n\0e\0r\0a\0l\0]\0\r\0\n\0L\0o\0c\0k\0U\0s\0e\0"
                                  "=\0"
                                  "1\0"
                                  "x",
                                  43),
                      std::string("\xFE\xFF\0[\0G\0e\0n\0e\0r\0a\0l\0]\0\r\0\n\0L\0o\0c\0k\0U\0s\0e"
                                  "\0=\0"
                                  "1\xD8\0",
                                  44)));

// A settings file larger than the read limit is reported, its beginning is used, and the exit
// leaves it as it was.
TEST_F(Startup, ASettingsFileTooLargeToReadWholeIsReportedAndNeverOverwritten) {
  // A valid start, then more than the program reads: a later section it never saw.
  std::string old = "[General]\r\nLockUse=1\r\n[Padding]\r\n";
  while (old.size() <= kMaxIniFileBytes) old += "Key=" + std::string(100, 'x') + "\r\n";
  // The [Later] section lies past the limit, so it is never read; rewriting the file would lose
  // it.
  old += "[Later]\r\nKept=1\r\n";
  desktop.files().putFile(testing::kSettingsPath, old);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Start();
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[0].description;
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(box.text.rfind("C:\\Quillo\\Tervo.Ini は大きすぎます。", 0), 0U);
  // Because the part that was read counts, LockUse=1 from its start applies.
  EXPECT_TRUE(main->Settings().LockUse);  // the start that was read counts
  main->Close();
  EXPECT_TRUE(app.terminated());
  // The exit keeps the oversized file byte for byte, including the section the program never saw.
  EXPECT_EQ(desktop.files().contents(testing::kSettingsPath), old);
}

}  // namespace
}  // namespace quillo
