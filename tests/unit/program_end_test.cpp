// How the program ends without losing what the user made: a close that another program asks for,
// an exit or the end of the session from inside a box the start shows, and the settings written
// a few seconds after each change, so that a crash or a kill loses at most those seconds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "model/ini_store.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::kSettingsPath;
using testing::MainFormTest;

constexpr const char* kThreeLines =
    "[General]\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=3\r\n[Line0001]\r\nX=100\r\n"
    "[Line0002]\r\nX=200\r\n[Line0003]\r\nX=300\r\n";

class ProgramEnd : public MainFormTest {
 protected:
  [[nodiscard]] std::string Saved() {
    return desktop.files().contents(kSettingsPath).value_or("<no file>");
  }
  // A click on the line gives it the keyboard focus, as on the platform.
  void Click(TfrmLine& line) {
    const ui::Rect b = line.Bounds();
    desktop.setCursor({b.left, b.top + 300});
    desktop.press(ui::MouseButton::Left);
    desktop.release(ui::MouseButton::Left);
  }
  [[nodiscard]] static bool HasLineCount(const std::string& file, int count) {
    return file.find("[LineCommon]\r\nLineCount=" + std::to_string(count) + "\r\n") !=
           std::string::npos;
  }
};

// --- A close from outside ------------------------------------------------------------------

// An installer, an updater or "taskkill" without /F asks every top-level window of the program
// to close. Whichever window hears it first, the program ends as its "終了" does, with the lines
// saved, and no exit question is asked.
struct OutsideCloseCase {
  const char* name;
  std::function<void(TfrmMain&)> close;
};

class ProgramEndFromOutside : public ProgramEnd,
                              public ::testing::WithParamInterface<OutsideCloseCase> {};

TEST_P(ProgramEndFromOutside, SavesEveryLineAndEnds) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  main->Lines()[1]->SetPosition(ui::Point{250, 0});
  GetParam().close(*main);
  desktop.runPending();
  EXPECT_TRUE(app.terminated());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty()) << "no exit question";
  const std::string saved = Saved();
  EXPECT_TRUE(HasLineCount(saved, 3)) << saved;
  EXPECT_NE(saved.find("X=250\r\n"), std::string::npos) << saved;
  EXPECT_EQ(main->Lines().size(), 3U);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ProgramEndFromOutside,
    ::testing::Values(
        OutsideCloseCase{
            "OneLine",
            [](TfrmMain& main) {
              static_cast<headless::Window&>(main.Lines()[0]->Window()).closeFromOutside();
            }},
        // The lines one after the other, the last line first, as a tool's enumeration may.
        OutsideCloseCase{"EveryLineThenTheMainForm",
                         [](TfrmMain& main) {
                           const std::vector<TfrmLine*> lines = main.Lines();
                           for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
                             static_cast<headless::Window&>((*it)->Window()).closeFromOutside();
                           }
                           static_cast<headless::Window&>(main.Window()).closeFromOutside();
                         }},
        OutsideCloseCase{"TheMainFormFirst",
                         [](TfrmMain& main) {
                           static_cast<headless::Window&>(main.Window()).closeFromOutside();
                           for (TfrmLine* line : std::vector<TfrmLine*>(main.Lines())) {
                             static_cast<headless::Window&>(line->Window()).closeFromOutside();
                           }
                         }}),
    [](const ::testing::TestParamInfo<OutsideCloseCase>& param) { return param.param.name; });

TEST_F(ProgramEnd, TheUsersOwnCloseOfALineStillErasesIt) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  // The line's menu and Alt+F4 close it as the user's own action.
  Win(*main->Lines()[0]).close();
  desktop.runPending();
  EXPECT_EQ(main->Lines().size(), 2U);
  EXPECT_FALSE(app.terminated());
}

TEST_F(ProgramEnd, AnOutsideCloseWhoseSaveFailsLetsTheUserChoose) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  desktop.files().setReadOnly(kSettingsPath, true);
  desktop.messageBoxes().answer(ui::MessageResult::Cancel);
  Win(*main->Lines()[0]).closeFromOutside();
  desktop.runPending();
  EXPECT_FALSE(app.terminated());
  EXPECT_EQ(main->Lines().size(), 3U);  // staying keeps every line
  desktop.messageBoxes().answer(ui::MessageResult::Ignore);
  Win(*main->Lines()[2]).closeFromOutside();
  EXPECT_TRUE(app.terminated());
  EXPECT_EQ(Saved(), kThreeLines);
}

// --- The guard of a settings file that was not read whole ------------------------------------

// The guard holds from the moment the file is read: an exit or the end of the session from inside
// one of the boxes the start shows leaves the file as it was.
struct GuardCase {
  const char* name;
  std::function<void(headless::Desktop&)> prepare;  // a file the start cannot read whole
  bool endSession;                                  // else the exit of the tray menu
};

class ProgramEndGuard : public ProgramEnd, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ProgramEndGuard, HoldsWhileTheStartsBoxesAreOpen) {
  const GuardCase& c = GetParam();
  c.prepare(desktop);
  const std::optional<std::string> before = desktop.files().contents(kSettingsPath);
  // A hotkey another program holds: its box comes before the one about the file.
  desktop.hotkeys().holdByOtherProgram({'G', ui::hotkey_modifiers::Control});
  desktop.messageBoxes().duringNext([this, &c] {
    if (c.endSession) {
      app.endSession();
    } else {
      main->Close();
    }
  });
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Start();
  desktop.files().setUnreadable(kSettingsPath, false);
  EXPECT_TRUE(app.terminated());
  EXPECT_EQ(desktop.files().contents(kSettingsPath), before);
}

std::string TooLargeWithAHotkey() {
  std::string file = "[General]\r\nLockUse=1\r\n[Extra]\r\nHotkeyLock=583\r\n[Padding]\r\n";
  while (file.size() <= kMaxIniFileBytes) file += "Key=" + std::string(100, 'x') + "\r\n";
  return file + "[Later]\r\nKept=1\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramEndGuard,
    ::testing::Values(GuardCase{"TooLargeExit",
                                [](headless::Desktop& d) {
                                  d.files().putFile(kSettingsPath, TooLargeWithAHotkey());
                                },
                                false},
                      GuardCase{"TooLargeSessionEnd",
                                [](headless::Desktop& d) {
                                  d.files().putFile(kSettingsPath, TooLargeWithAHotkey());
                                },
                                true}),
    [](const ::testing::TestParamInfo<GuardCase>& param) { return param.param.name; });

// --- The settings written soon after a change ------------------------------------------------

TEST_F(ProgramEnd, AChangeIsWrittenAFewSecondsAfterItAsTheExitWouldWriteIt) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  const int writes = desktop.files().writes();
  main->AddLine(main->Settings().Template, ui::Point{640, 0});
  desktop.advance(TfrmMain::kAutosaveMs - 1);
  EXPECT_EQ(desktop.files().writes(), writes) << "not before the wait is over";
  desktop.advance(1);
  EXPECT_EQ(desktop.files().writes(), writes + 1);
  const std::string autosaved = Saved();
  EXPECT_TRUE(HasLineCount(autosaved, 4)) << autosaved;
  // The program is killed now: the next start shows the line. An exit would have written the
  // same bytes.
  main->Close();
  EXPECT_EQ(Saved(), autosaved);
}

TEST_F(ProgramEnd, ChangesCloseTogetherAreWrittenOnceAfterTheLast) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  const int writes = desktop.files().writes();
  TfrmLine& line = *main->Lines()[0];
  Click(line);
  for (int step = 0; step < 5; ++step) {
    ASSERT_EQ(desktop.keyDown(0x27 /* VK_RIGHT */), &Win(line));
    desktop.advance(TfrmMain::kAutosaveMs / 2);
  }
  EXPECT_EQ(desktop.files().writes(), writes);
  desktop.advance(TfrmMain::kAutosaveMs);
  EXPECT_EQ(desktop.files().writes(), writes + 1);
  EXPECT_NE(Saved().find("X=105\r\n"), std::string::npos) << Saved();
}

TEST_F(ProgramEnd, NothingIsWrittenWhileNothingChanged) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  const int writes = desktop.files().writes();
  desktop.advance(60000);
  EXPECT_EQ(desktop.files().writes(), writes);
  // A drag that ends where it began changes nothing either.
  Click(*main->Lines()[0]);
  desktop.advance(TfrmMain::kAutosaveMs * 2);
  EXPECT_EQ(desktop.files().writes(), writes);
  EXPECT_EQ(desktop.runningTimers(), 0U);
}

TEST_F(ProgramEnd, AFailedWriteIsToldOnceAndTheExitStillTries) {
  desktop.files().putFile(kSettingsPath, kThreeLines);
  Start();
  desktop.files().setReadOnly(kSettingsPath, true);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  main->AddLine(main->Settings().Template, ui::Point{640, 0});
  desktop.advance(TfrmMain::kAutosaveMs);
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].description.caption, "警告");
  EXPECT_EQ(desktop.messageBoxes().shown()[0].description.text.rfind(
                "C:\\Quillo\\Tervo.Ini に書き込めません\r\n", 0),
            0U);
  main->AddLine(main->Settings().Template, ui::Point{700, 0});
  desktop.advance(TfrmMain::kAutosaveMs);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1U) << "told once per run";
  EXPECT_EQ(Saved(), kThreeLines);
  desktop.files().setReadOnly(kSettingsPath, false);
  main->Close();
  EXPECT_TRUE(app.terminated());
  EXPECT_TRUE(HasLineCount(Saved(), 5)) << Saved();
}

TEST_F(ProgramEnd, AFileThatWasNotReadWholeIsNeverAutosaved) {
  desktop.files().putFile(kSettingsPath, "[General]\r\nLockUse=1\r\n");
  desktop.files().setUnreadable(kSettingsPath, true);
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Start();
  desktop.files().setUnreadable(kSettingsPath, false);
  main->AddLine(main->Settings().Template, ui::Point{640, 0});
  desktop.advance(TfrmMain::kAutosaveMs * 2);
  EXPECT_EQ(Saved(), "[General]\r\nLockUse=1\r\n");
}

}  // namespace
}  // namespace quillo
