// The per-window line sets: the handler of WM_APPHOOK, the file of each window, what never
// switches the set, writes that fail, the files left from earlier runs and handles that come
// back for other windows.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/foreground_watcher.h"
#include "app/temp_files.h"
#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model/ini_store.h"
#include "resources/texts.h"
#include "ui/controls.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::MainFormTest;

constexpr ui::WindowHandle kA = 198452;    // six digits: two spaces in its file name
constexpr ui::WindowHandle kB = 12345678;  // eight digits: none
constexpr ui::WindowHandle kC = 654322;
constexpr ui::WindowOwner kEditor{100, 101};
constexpr ui::WindowOwner kBrowser{200, 201};
constexpr const char* kTempFolder = "C:\\Quillo\\temp\\";
constexpr const char* kFileA = "C:\\Quillo\\temp\\qo_  198452.tmp";
constexpr const char* kFileB = "C:\\Quillo\\temp\\qo_12345678.tmp";
constexpr const char* kFileC = "C:\\Quillo\\temp\\qo_  654322.tmp";

// One template line at x, as a line set file holds it on the fixture's 1024 x 740 work area.
std::string TemplateSection(int position, int x) {
  char name[16];
  std::snprintf(name, sizeof name, "[Line%04d]", position);
  return std::string(name) +
         "\r\nColor=0\r\nFat=1\r\nAspect=0\r\nShowKnob=1\r\nKnobType=1\r\nKnobSize=10\r\n"
         "HKnobPosType=2\r\nHKnobPos=730\r\nVKnobPosType=2\r\nVKnobPos=1014\r\nX=" +
         std::to_string(x) + "\r\nY=0\r\n";
}

struct NameCase {
  const char* name;
  ui::WindowHandle handle;
  const char* file;
};

class TempFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TempFileNames, HandleAsPercent8dAndBack) {
  const NameCase& c = GetParam();
  EXPECT_EQ(TempFileBaseName(c.handle), c.file);
  EXPECT_EQ(HandleOfTempFile(c.file), std::optional<ui::WindowHandle>(c.handle));
  // Not a temporary file of a write.
  EXPECT_FALSE(IsUnfinishedTempFile(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Handles, TempFileNames,
    ::testing::Values(NameCase{"SixDigits", 198452, "qo_  198452.tmp"},
                      NameCase{"SevenDigits", 1234567, "qo_ 1234567.tmp"},
                      NameCase{"EightDigits", 12345678, "qo_12345678.tmp"},
                      NameCase{"TenDigits", 2147483647, "qo_2147483647.tmp"},
                      NameCase{"Zero", 0, "qo_       0.tmp"},
                      NameCase{"MinusOne", 0xFFFFFFFFU, "qo_      -1.tmp"},
                      NameCase{"SevenDigitsAndMinus", static_cast<ui::WindowHandle>(-1234567),
                               "qo_-1234567.tmp"},
                      NameCase{"Lowest", 0x80000000U, "qo_-2147483648.tmp"}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

TEST(TempFileNames, OtherSpellingsAreNotFilesOfTheProgram) {
  for (const char* name :
       {"qo_00198452.tmp", "qo_ 198452.tmp", "qo_   198452.tmp", "qo_+1234567.tmp",
        "qo_  198452.tmp.new", "qo_        .tmp", "QO_  198452.tmp", "qo_  198452.TMP",
        "qo_99999999999.tmp", "Tervo.Ini"}) {
    EXPECT_EQ(HandleOfTempFile(name), std::nullopt) << name;
    EXPECT_FALSE(IsUnfinishedTempFile(std::string(name) + ".new")) << name;
  }
}

TEST(TempFileNames, BesideTheExecutableInTheFolderTemp) {
  headless::Files files;
  files.setExeFolder("D:\\Tools\\Quillo\\");
  EXPECT_EQ(TempFileName(files, 198452), "D:\\Tools\\Quillo\\temp\\qo_  198452.tmp");
}

class PerWindow : public MainFormTest {
 protected:
  PerWindow() {
    // The per-window mode as the general settings dialog leaves it: no saved lines.
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
    windows().addWindow(kA, "Notepad", kEditor);
    windows().addWindow(kB, "MozillaWindowClass", kBrowser);
    windows().addWindow(kC, "Notepad", {100, 102});
  }

  headless::TopLevelWindows& windows() { return desktop.topLevelWindows(); }

  TfrmLine* Add(int x) { return main->AddLine(main->Settings().Template, ui::Point{x, 0}); }

  std::vector<int> Lefts() {
    std::vector<int> lefts;
    for (const TfrmLine* line : main->Lines()) lefts.push_back(line->Bounds().left);
    return lefts;
  }

  // Switches and lets the closed lines go, as the message loop would.
  void Switch(ui::WindowHandle window) {
    main->WMAppHook(window);
    desktop.runPending();
  }

  std::optional<std::string> File(const char* path) { return desktop.files().contents(path); }
};

TEST_F(PerWindow, TheModeStartsEmpty) {
  Start();
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(main->HookedAppWnd(), 0U);
}

TEST_F(PerWindow, AFirstWindowWithoutLinesOrFileWritesNothing) {
  Start();
  const int writes = desktop.files().writes();
  Switch(kA);
  EXPECT_EQ(main->HookedAppWnd(), kA);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(desktop.files().writes(), writes);
  EXPECT_TRUE(desktop.files().listFiles(kTempFolder, 10).empty());
}

TEST_F(PerWindow, EachWindowGetsBackItsOwnSet) {
  Start();
  Switch(kA);
  Add(250);
  Add(600);
  const int topmost = app.topmostRequests();

  Switch(kB);
  EXPECT_EQ(File(kFileA),
            "[LineCommon]\r\nLineCount=2\r\n" + TemplateSection(1, 250) + TemplateSection(2, 600));
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine").empty());  // closed and released
  EXPECT_EQ(main->HookedAppWnd(), kB);
  EXPECT_EQ(Tip(), "Quillo (現在 0 Line)");

  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));
  EXPECT_EQ(app.topmostRequests(), topmost + 1);  // the lines stand above the window again
  EXPECT_FALSE(File(kFileB).has_value());         // B had no lines: no file
  EXPECT_TRUE(File(kFileA).has_value());          // read, not deleted
  EXPECT_EQ(Tip(), "Quillo (現在 2 Line)");

  Switch(kB);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(app.topmostRequests(), topmost + 1);  // no file for B: nothing was raised
}

TEST_F(PerWindow, ASetThatBecameEmptyLosesItsFile) {
  Start();
  Switch(kB);
  Add(300);
  Switch(kA);
  ASSERT_TRUE(File(kFileB).has_value());
  Switch(kB);
  ASSERT_EQ(main->Lines().size(), 1U);
  main->Lines()[0]->Close();
  desktop.runPending();
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());  // no exit question in this mode
  Switch(kA);
  EXPECT_FALSE(File(kFileB).has_value());
}

TEST_F(PerWindow, ASmallerSetLeavesTheOldSectionsUnread) {
  Start();
  Switch(kA);
  Add(100);
  Add(200);
  Add(300);
  Switch(kB);
  Switch(kA);
  main->Lines()[2]->Close();
  desktop.runPending();
  Switch(kB);
  const std::string file = *File(kFileA);
  EXPECT_NE(file.find("LineCount=2\r\n"), std::string::npos);
  EXPECT_NE(file.find(TemplateSection(3, 300)), std::string::npos);  // left, never read
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{100, 200}));
}

// The lines on the screen when the mode starts belong to no window yet: the first window that
// becomes active takes them as its set, so the first switch erases nothing.
struct ModeStartCase {
  const char* name;
  const char* settings;  // the settings file at start
  bool turnOnLater;      // the mode is turned on after the start, as the general settings do
};

class PerWindowModeStart : public PerWindow, public ::testing::WithParamInterface<ModeStartCase> {};

TEST_P(PerWindowModeStart, TheLinesOnTheScreenBecomeTheSetOfTheFirstWindow) {
  const ModeStartCase& c = GetParam();
  desktop.files().putFile(testing::kSettingsPath, c.settings);
  Start();
  if (c.turnOnLater) {
    Add(500);
    GeneralSettings chosen = main->Settings();
    chosen.AppHook = true;
    chosen.SaveIni = false;
    main->Settings() = chosen;
    main->ApplyAppHook();
  }
  const std::vector<int> shown = Lefts();
  ASSERT_FALSE(shown.empty());
  Switch(kA);
  EXPECT_EQ(Lefts(), shown) << "nothing is erased";
  EXPECT_EQ(main->HookedAppWnd(), kA);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(main->ConfirmExitOnLastLine);
  Switch(kB);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_NE(File(kFileA)->find("LineCount=" + std::to_string(shown.size())), std::string::npos);
  Switch(kA);
  EXPECT_EQ(Lefts(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerWindowModeStart,
    ::testing::Values(
        // The general settings dialog turns the mode on while lines are on the screen.
        ModeStartCase{"TurnedOnWithLines", "[General]\r\nSaveIni=1\r\n", true},
        // A hand-made settings file asks for both the mode and the saved lines.
        ModeStartCase{"StartedWithSavedLines",
                      "[General]\r\nAppHook=1\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=1\r\n"
                      "[Line0001]\r\nX=500\r\n",
                      false},
        // The handler does not look at the mode: the line the start showed at the cursor.
        ModeStartCase{"ModeOff", "[General]\r\nAppHook=0\r\nSaveIni=1\r\n", false}),
    [](const ::testing::TestParamInfo<ModeStartCase>& param) { return param.param.name; });

TEST_F(PerWindow, TheFirstWindowKeepsItsOwnSetBesideTheLinesItTakes) {
  desktop.files().putFile(kFileA, "[LineCommon]\r\nLineCount=1\r\n" + TemplateSection(1, 250));
  Start();
  Add(700);
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{700, 250}));
  Switch(kB);
  EXPECT_NE(File(kFileA)->find("LineCount=2"), std::string::npos);
}

TEST_F(PerWindow, TurningTheModeOnAgainGivesTheLinesToTheNextWindow) {
  Start();
  Switch(kA);
  Add(250);
  main->Settings().AppHook = false;
  main->ApplyAppHook();
  // The window the lines were shown for has gone while the mode was off; they are not its set
  // any more.
  windows().destroyWindow(kA);
  main->Settings().AppHook = true;
  main->ApplyAppHook();
  EXPECT_EQ(main->HookedAppWnd(), 0U);
  Switch(kB);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
  EXPECT_EQ(main->HookedAppWnd(), kB);
}

TEST_F(PerWindow, TurningTheModeOnAgainKeepsTheSetOfTheWindowStillThere) {
  Start();
  Switch(kA);
  Add(250);
  main->Settings().AppHook = false;
  main->ApplyAppHook();
  main->Settings().AppHook = true;
  main->ApplyAppHook();
  EXPECT_EQ(main->HookedAppWnd(), kA);
  Switch(kB);
  EXPECT_TRUE(main->Lines().empty());
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
}

TEST_F(PerWindow, ALineShownBeforeTheFirstSwitchStaysWhenTheWindowIsNoWindow) {
  Start();
  Add(250);
  windows().destroyWindow(kA);
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
  Switch(kB);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
  EXPECT_EQ(main->HookedAppWnd(), kB);
}

// A file held by another program for a moment (a backup, a sync) cannot be read: the set is
// not on the screen, and the file stays as it is until it can be read again.
class PerWindowUnreadable : public PerWindow {
 protected:
  const std::string kKept = "[LineCommon]\r\nLineCount=1\r\n" + TemplateSection(1, 250);

  void StartInAWithItsFileHeld() {
    desktop.files().putFile(kFileA, kKept);
    Start();
    desktop.files().setUnreadable(kFileA, true);
    desktop.messageBoxes().answer(ui::MessageResult::Ok);
    Switch(kA);
  }
  [[nodiscard]] std::size_t Notices() {
    std::size_t count = 0;
    for (const headless::ShownMessageBox& box : desktop.messageBoxes().shown()) {
      if (box.description.text.find(kFileA) != std::string::npos) ++count;
    }
    return count;
  }
};

TEST_F(PerWindowUnreadable, TheFileIsNeitherDeletedNorOverwrittenAndTheUserIsToldOnce) {
  StartInAWithItsFileHeld();
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(main->HookedAppWnd(), kA);
  EXPECT_EQ(Notices(), 1U);
  Switch(kB);  // an empty screen would delete a file; not this one
  Switch(kA);  // still held: nothing new to tell
  Switch(kB);
  EXPECT_EQ(Notices(), 1U);
  EXPECT_EQ(File(kFileA), kKept);
  desktop.files().setUnreadable(kFileA, false);
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
}

TEST_F(PerWindowUnreadable, LinesAddedMeanwhileJoinTheSetOnceItCanBeRead) {
  StartInAWithItsFileHeld();
  Add(600);
  desktop.files().setUnreadable(kFileA, false);
  Switch(kB);
  EXPECT_NE(File(kFileA)->find("LineCount=2"), std::string::npos);
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));
}

TEST_F(PerWindowUnreadable, LinesAddedWhileTheFileIsStillHeldStayOnTheScreen) {
  StartInAWithItsFileHeld();
  Add(600);
  EXPECT_THROW(main->WMAppHook(kB), std::runtime_error);
  desktop.runPending();
  EXPECT_EQ(Lefts(), (std::vector<int>{600}));
  EXPECT_EQ(main->HookedAppWnd(), kA);
  desktop.files().setUnreadable(kFileA, false);
  EXPECT_EQ(File(kFileA), kKept);
  Switch(kB);
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));
}

TEST_F(PerWindow, AnEmptyScreenBeforeTheFirstSwitchDeletesTheFileOfHandleZero) {
  Start();
  const std::string zero = std::string(kTempFolder) + "qo_       0.tmp";
  desktop.files().putFile(zero, "[LineCommon]\r\nLineCount=1\r\n");
  Switch(kA);
  EXPECT_FALSE(desktop.files().fileExists(zero));
}

// What never switches the set; the window is registered under that class in another program.
struct IgnoredCase {
  const char* name;
  const char* className;  // null: the handle alone decides
  enum Handle { Zero, Current, AppWindow, MainForm, LineWindow, Other } handle;
  bool switches;
};

class PerWindowIgnores : public PerWindow, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(PerWindowIgnores, ChangesNothing) {
  const IgnoredCase& c = GetParam();
  Start();
  Switch(kA);
  Add(250);
  ui::WindowHandle target = 0;
  switch (c.handle) {
    case IgnoredCase::Zero:
      target = 0;
      break;
    case IgnoredCase::Current:
      target = kA;
      break;
    case IgnoredCase::AppWindow:
      target = app.windowHandle();
      break;
    case IgnoredCase::MainForm:
      target = main->Window().windowHandle();
      break;
    case IgnoredCase::LineWindow:
      target = main->Lines()[0]->Window().windowHandle();
      break;
    case IgnoredCase::Other:
      target = 777778;
      windows().addWindow(target, c.className, {300, 301});
      break;
  }
  const int writes = desktop.files().writes();
  Switch(target);
  if (c.switches) {
    EXPECT_EQ(main->HookedAppWnd(), target);
    EXPECT_TRUE(main->Lines().empty());
    EXPECT_TRUE(File(kFileA).has_value());
  } else {
    EXPECT_EQ(main->HookedAppWnd(), kA);
    EXPECT_EQ(Lefts(), std::vector<int>{250});
    EXPECT_EQ(desktop.files().writes(), writes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PerWindowIgnores,
    ::testing::Values(IgnoredCase{"HandleZero", nullptr, IgnoredCase::Zero, false},
                      IgnoredCase{"TheCurrentWindow", nullptr, IgnoredCase::Current, false},
                      IgnoredCase{"TheApplicationWindow", nullptr, IgnoredCase::AppWindow, false},
                      IgnoredCase{"TheMainForm", nullptr, IgnoredCase::MainForm, false},
                      IgnoredCase{"ALineWindow", nullptr, IgnoredCase::LineWindow, false},
                      IgnoredCase{"TaskBar", "Shell_TrayWnd", IgnoredCase::Other, false},
                      IgnoredCase{"TfrmLine", "TfrmLine", IgnoredCase::Other, false},
                      IgnoredCase{"TfrmLineOption", "TfrmLineOption", IgnoredCase::Other, false},
                      IgnoredCase{"TfrmGeneralOption", "TfrmGeneralOption", IgnoredCase::Other,
                                  false},
                      IgnoredCase{"TfrmInfo", "TfrmInfo", IgnoredCase::Other, false},
                      IgnoredCase{"TfrmMain", "TfrmMain", IgnoredCase::Other, false},
                      IgnoredCase{"TfrmHookWnd", "TfrmHookWnd", IgnoredCase::Other, false},
                      // Exact names only: another case or a longer name is another class.
                      IgnoredCase{"TaskBarInLowerCase", "shell_traywnd", IgnoredCase::Other, true},
                      IgnoredCase{"LongerName", "TfrmLineX", IgnoredCase::Other, true},
                      IgnoredCase{"TheVersionBox", "TfrmAbout", IgnoredCase::Other, true}),
    [](const ::testing::TestParamInfo<IgnoredCase>& param) {
      return std::string(param.param.name);
    });

// A set that cannot be put away: the message names the file, the lines and the window stay, and
// no part of a file is left.
struct FaultCase {
  const char* name;
  void (*apply)(headless::Files& files);
  void (*mend)(headless::Files& files);
};

class PerWindowWriteFaults : public PerWindow, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PerWindowWriteFaults, KeepTheLinesAndTheWindow) {
  const FaultCase& c = GetParam();
  Start();
  Switch(kA);
  Add(250);
  Add(600);
  headless::Files& files = desktop.files();
  c.apply(files);
  try {
    main->WMAppHook(kB);
    FAIL() << "the write should have failed";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(std::string(error.what()),
              quillo::texts::Of(ui::Language::Japanese).CannotWriteFile(kFileA));
    EXPECT_EQ(std::string(error.what()), "C:\\Quillo\\temp\\qo_  198452.tmp に書き込めません");
  }
  desktop.runPending();
  EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));
  for (TfrmLine* line : main->Lines()) EXPECT_TRUE(line->Window().visible());
  EXPECT_EQ(main->HookedAppWnd(), kA);
  EXPECT_TRUE(main->ConfirmExitOnLastLine);
  EXPECT_FALSE(files.fileExists(kFileA));
  EXPECT_EQ(files.temporaryFiles(), std::vector<std::string>{});

  // The next message tries again.
  c.mend(files);
  Switch(kB);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_NE(File(kFileA)->find("LineCount=2"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PerWindowWriteFaults,
    ::testing::Values(
        FaultCase{"TempMissingAndCannotBeCreated",
                  [](headless::Files& f) {
                    f.removeFolder(kTempFolder);
                    f.setFolderReadOnly("C:\\Quillo\\", true);
                  },
                  [](headless::Files& f) { f.setFolderReadOnly("C:\\Quillo\\", false); }},
        FaultCase{"TempReadOnly",
                  [](headless::Files& f) { f.setFolderReadOnly(kTempFolder, true); },
                  [](headless::Files& f) { f.setFolderReadOnly(kTempFolder, false); }},
        FaultCase{"DiskFull", [](headless::Files& f) { f.setFreeSpace(100); },
                  [](headless::Files& f) { f.setFreeSpace(std::nullopt); }},
        FaultCase{"ReplaceRefused", [](headless::Files& f) { f.refuseReplaces(1); },
                  [](headless::Files& /*f*/) {}}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

TEST_F(PerWindow, AFailedWriteLeavesTheOldFileWhole) {
  Start();
  Switch(kA);
  Add(250);
  Switch(kB);
  const std::string old = *File(kFileA);
  Switch(kA);
  Add(600);
  desktop.files().setReadOnly(kFileA, true);
  EXPECT_THROW(main->WMAppHook(kB), FileWriteError);
  EXPECT_EQ(File(kFileA), old);
  EXPECT_EQ(main->Lines().size(), 2U);
}

TEST_F(PerWindow, AMissingTempFolderIsCreatedWhenTheModeStarts) {
  desktop.files().removeFolder(kTempFolder);
  Start();
  EXPECT_TRUE(desktop.files().folderExists(kTempFolder));
  Switch(kA);
  Add(250);
  Switch(kB);
  EXPECT_TRUE(File(kFileA).has_value());
}

TEST_F(PerWindow, WithoutTheModeNoFolderIsCreated) {
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=0\r\n");
  desktop.files().removeFolder(kTempFolder);
  Start();
  EXPECT_FALSE(desktop.files().folderExists(kTempFolder));
}

TEST_F(PerWindow, FilesOfWindowsThatAreGoneAreRemovedAtStart) {
  const std::string set = "[LineCommon]\r\nLineCount=1\r\n" + TemplateSection(1, 321);
  const std::string gone = std::string(kTempFolder) + "qo_  777777.tmp";
  const std::string other = std::string(kTempFolder) + "qo_00777777.tmp";
  const std::string notes = std::string(kTempFolder) + "notes.txt";
  desktop.files().putFile(kFileA, set);
  desktop.files().putFile(gone, set);
  desktop.files().putFile(other, set);
  desktop.files().putFile(notes, "mine");
  Start();
  EXPECT_FALSE(desktop.files().fileExists(gone));
  EXPECT_TRUE(desktop.files().fileExists(kFileA));  // A is still there
  EXPECT_TRUE(desktop.files().fileExists(other));   // not a name the program writes
  EXPECT_TRUE(desktop.files().fileExists(notes));
  Switch(kA);
  EXPECT_EQ(Lefts(), std::vector<int>{321});
}

TEST_F(PerWindow, WritesCutShortByTheEndOfARunAreRemovedAtStart) {
  // The power went while the program put sets away: A's file is whole, beside its unfinished
  // successor, and a gone window's first file never got past its temporary one. Files of other
  // names stay, also those named like the program's files with an ending of their own.
  const std::string set = "[LineCommon]\r\nLineCount=1\r\n" + TemplateSection(1, 321);
  const std::string unfinishedA = std::string(kTempFolder) + ui::TemporaryFileName(0x2a0, 7);
  const std::string unfinishedGone = std::string(kTempFolder) + ui::TemporaryFileName(0x2a0, 8);
  const std::string notes = std::string(kTempFolder) + "notes.txt.new";
  const std::string other = std::string(kTempFolder) + "qo_  198452.tmp.new";
  desktop.files().putFile(kFileA, set);
  desktop.files().putFile(unfinishedA, "[LineCommon]\r\nLineCount=2\r\n[Line0001]\r\nX=");
  desktop.files().putFile(unfinishedGone, "[LineCo");
  desktop.files().putFile(notes, "mine");
  desktop.files().putFile(other, "not a name the program writes");
  Start();
  EXPECT_FALSE(desktop.files().fileExists(unfinishedA));
  EXPECT_FALSE(desktop.files().fileExists(unfinishedGone));
  EXPECT_EQ(File(kFileA), set);
  EXPECT_TRUE(desktop.files().fileExists(notes));
  EXPECT_TRUE(desktop.files().fileExists(other));
  Switch(kA);
  EXPECT_EQ(Lefts(), std::vector<int>{321});
}

TEST_F(PerWindow, AHandleThatComesBackForAnotherWindowBringsNoLines) {
  Start();
  Switch(kA);
  Add(250);
  Switch(kB);
  ASSERT_TRUE(File(kFileA).has_value());
  // A closes; a window of another program receives the same handle value later.
  windows().destroyWindow(kA);
  windows().addWindow(kA, "Notepad", {300, 301});
  Switch(kA);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_FALSE(File(kFileA).has_value());
}

TEST_F(PerWindow, AWindowThatWentWhileCurrentTakesItsSetWithIt) {
  Start();
  Switch(kA);
  Add(250);
  windows().destroyWindow(kA);
  Switch(kB);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_FALSE(File(kFileA).has_value());
  windows().addWindow(kA, "Notepad", kEditor);
  Switch(kA);
  EXPECT_TRUE(main->Lines().empty());
}

TEST_F(PerWindow, AGoneWindowsFileIsRemovedAtTheNextSwitch) {
  Start();
  Switch(kA);
  Add(250);
  Switch(kB);
  windows().destroyWindow(kA);
  Switch(kC);
  EXPECT_FALSE(File(kFileA).has_value());
}

TEST_F(PerWindow, ExitDoesNotPutTheSetAway) {
  Start();
  Switch(kA);
  Add(250);
  main->Close();
  EXPECT_TRUE(app.terminated());
  EXPECT_FALSE(File(kFileA).has_value());
  EXPECT_TRUE(desktop.files().listFiles(kTempFolder, 10).empty());
}

TEST_F(PerWindow, ASwitchWhileALinesMenuIsOpenLeavesTheLineUntilItsHandlerEnds) {
  Start();
  Switch(kA);
  TfrmLine* line = Add(250);
  const ui::WindowHandle handle = line->Window().windowHandle();
  bool aliveInside = false;
  desktop.menus().duringNext([&] {
    Switch(kB);  // the switch runs inside the menu's loop, releases included
    aliveInside = desktop.windowOfHandle(handle) != nullptr;
  });
  desktop.menus().chooseNext("mnuAddLine");
  desktop.setCursor({250, 300});
  ASSERT_NE(desktop.press(ui::MouseButton::Right), nullptr);
  desktop.release(ui::MouseButton::Right);
  EXPECT_TRUE(aliveInside);
  desktop.runPending();
  EXPECT_EQ(desktop.windowOfHandle(handle), nullptr);  // released once its handler returned
  EXPECT_EQ(main->HookedAppWnd(), kB);
  EXPECT_NE(File(kFileA)->find("LineCount=1"), std::string::npos);
  // The menu's command ran after the switch, for B.
  EXPECT_EQ(main->Lines().size(), 1U);
}

TEST_F(PerWindow, AMessageDuringASwitchWaitsForItsEnd) {
  // B's file asks for more lines than a file may create: loading it warns in a modal box, and a
  // message for C arrives while the box is open.
  desktop.files().putFile(kFileB, "[LineCommon]\r\nLineCount=1001\r\n");
  Start();
  desktop.messageBoxes().duringNext([&] {
    main->WMAppHook(kC);
    EXPECT_EQ(main->HookedAppWnd(), kB);  // not yet
  });
  desktop.messageBoxes().answer(ui::MessageResult::Ok);
  Switch(kB);
  EXPECT_EQ(main->HookedAppWnd(), kC);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_NE(File(kFileB)->find("LineCount=1000"), std::string::npos);
  EXPECT_FALSE(File(kFileC).has_value());
}

// The information window open over a switch lists the set of the window switched to, written
// once for the whole switch, and its rows name that set's lines, though their numbers start at 1
// again.
TEST_F(PerWindow, AnOpenInformationWindowListsTheSetOfTheWindowSwitchedTo) {
  Start();
  Switch(kB);
  Add(100);
  Add(200);
  Add(300);
  Switch(kA);
  Add(250);
  Add(600);
  const auto blueLefts = [this] {
    std::vector<int> lefts;
    for (const TfrmLine* line : main->Lines()) {
      if (line->PaintColor() == kSelectedLineColor) lefts.push_back(line->Bounds().left);
    }
    return lefts;
  };
  bool ran = false;
  desktop.forms().onNextModal("TfrmInfo", [&](headless::Form& info) {
    ran = true;
    auto& grid = info.bind<ui::ListView>("sgrdInfo");
    info.selectRow("sgrdInfo", 1);
    ASSERT_EQ(blueLefts(), std::vector<int>{600});
    const int updates = info.updates("sgrdInfo");
    Switch(kB);
    EXPECT_EQ(grid.rows(),
              (std::vector<std::vector<std::string>>{
                  {"1", "縦", "100", ""}, {"2", "縦", "200", ""}, {"3", "縦", "300", ""}}));
    EXPECT_EQ(info.updates("sgrdInfo") - updates, 2);  // the rows once, the selection once
    EXPECT_EQ(grid.selected(), 0);
    EXPECT_TRUE(blueLefts().empty());
    EXPECT_TRUE(info.control("btnDel").enabled());
    info.selectRow("sgrdInfo", 2);
    EXPECT_EQ(blueLefts(), std::vector<int>{300});
    info.click("btnDel");
    desktop.runPending();
    EXPECT_EQ(Lefts(), (std::vector<int>{100, 200}));
    Switch(kA);
    EXPECT_EQ(grid.rows(), (std::vector<std::vector<std::string>>{{"1", "縦", "250", ""},
                                                                  {"2", "縦", "600", ""}}));
    EXPECT_TRUE(blueLefts().empty());
    info.click("btnOk");
  });
  ChooseFromTray("mnuInfo");
  EXPECT_TRUE(ran);
  EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));  // A's set is whole
  Switch(kB);
  EXPECT_EQ(Lefts(), (std::vector<int>{100, 200}));
}

// A switch that fails while it brings the set back still leaves the table listing the lines it
// showed.
TEST_F(PerWindow, AnOpenInformationWindowListsWhatAFailedSwitchLeftOnTheScreen) {
  Start();
  Switch(kB);
  Add(100);
  Add(200);
  Switch(kA);
  Add(250);
  bool ran = false;
  desktop.forms().onNextModal("TfrmInfo", [&](headless::Form& info) {
    ran = true;
    desktop.refuseWindows("TfrmLine", 1);  // B's second line cannot be created
    EXPECT_ANY_THROW(main->WMAppHook(kB));
    desktop.runPending();
    EXPECT_EQ(Lefts(), std::vector<int>{100});
    EXPECT_EQ(info.bind<ui::ListView>("sgrdInfo").rows(),
              (std::vector<std::vector<std::string>>{{"1", "縦", "100", ""}}));
    EXPECT_EQ(info.bind<ui::ListView>("sgrdInfo").selected(), 0);
    EXPECT_FALSE(info.control("btnDel").enabled());
    info.click("btnOk");
  });
  ChooseFromTray("mnuInfo");
  EXPECT_TRUE(ran);
}

// Turning the mode off makes the set on the screen the lines of no window; turned on again, now
// or at a later start that restores the lines of the last run, they are shown once.
TEST_F(PerWindow, TurningTheModeOffAndOnShowsTheSetOnce) {
  Start();
  Switch(kA);
  Add(250);
  Add(600);
  Switch(kB);
  Switch(kA);  // A's set is back on the screen; its file stays
  ASSERT_TRUE(File(kFileA).has_value());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    main->Settings().AppHook = false;
    main->ApplyAppHook();
    EXPECT_EQ(Lefts(), (std::vector<int>{250, 600})) << "the lines stay on the screen";
    main->Settings().AppHook = true;
    main->ApplyAppHook();
    Switch(kA);
    EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));
    Switch(kB);
    EXPECT_NE(File(kFileA)->find("LineCount=2\r\n"), std::string::npos);
    Switch(kA);
    EXPECT_EQ(Lefts(), (std::vector<int>{250, 600}));
  }
}

// The mode turned off with "終了時の状態を復元する", the lines saved at the exit, and the mode
// turned on again in the file for the next start: A's set comes back once.
TEST_F(PerWindow, TheModeTurnedOffAndOnAcrossARestartShowsTheSetOnce) {
  Start();
  Switch(kA);
  Add(250);
  Switch(kB);
  Switch(kA);
  GeneralSettings chosen = main->Settings();
  chosen.AppHook = false;
  chosen.SaveIni = true;
  main->Settings() = chosen;
  main->ApplyAppHook();
  main->Close();
  Stop();
  std::string file = *File(testing::kSettingsPath);
  file.replace(file.find("AppHook=0"), 9, "AppHook=1");
  desktop.files().putFile(testing::kSettingsPath, file);
  Start();
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
}

// With the mode and the saved lines both asked for, an exit keeps the set in the settings file:
// the window's own file goes, so the next start does not show it twice.
TEST_F(PerWindow, AnExitThatSavesTheLinesKeepsTheSetInOnePlace) {
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=1\r\n");
  Start();
  Switch(kA);
  main->EraseAllLines();  // the line the start showed at the cursor
  Add(250);
  Switch(kB);
  Switch(kA);
  main->Close();
  Stop();
  EXPECT_FALSE(File(kFileA).has_value());
  Start();
  Switch(kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
}

// A switch that failed is tried again while its window stays in front, and its failure is told
// once rather than at every try.
TEST_F(PerWindow, TheWatcherTriesAFailedSwitchAgain) {
  Start();
  auto activate = [this](ui::WindowHandle window) {
    windows().activate(window);
    desktop.advance(ForegroundWatcher::kSettleMs);
  };
  activate(kA);
  ASSERT_EQ(main->HookedAppWnd(), kA);
  Add(250);
  desktop.files().setFolderReadOnly(kTempFolder, true);
  EXPECT_THROW(activate(kB), FileWriteError);
  EXPECT_EQ(main->HookedAppWnd(), kA);
  // The next tries fail quietly: the user has heard of it.
  desktop.advance(ForegroundWatcher::kRetryMs * 3);
  EXPECT_EQ(main->HookedAppWnd(), kA);
  EXPECT_EQ(Lefts(), (std::vector<int>{250}));
  // The user is in the program's own window meanwhile (the box that told the failure): B is
  // still the window the user was in last.
  activate(main->Lines()[0]->Window().windowHandle());
  desktop.files().setFolderReadOnly(kTempFolder, false);
  desktop.advance(ForegroundWatcher::kRetryMs);
  EXPECT_EQ(main->HookedAppWnd(), kB);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_NE(File(kFileA)->find("LineCount=1"), std::string::npos);
  // Done: nothing more is tried.
  const int writes = desktop.files().writes();
  desktop.advance(ForegroundWatcher::kRetryMs * 3);
  EXPECT_EQ(desktop.files().writes(), writes);
}

// One copy running in two logon sessions at once: window handles of one session name no window
// of the other, so each instance keeps, cleans and adopts only its own session's files.
TEST_F(PerWindow, TwoSessionsOfOneCopyKeepTheirFilesApart) {
  const std::string otherSessionsFile = std::string(kTempFolder) + "qo_  777777.tmp";
  desktop.files().putFile(otherSessionsFile, "[LineCommon]\r\nLineCount=0\r\n");
  // Session 1's instance of this copy runs and holds the folder "temp".
  auto machine = std::make_shared<headless::MutexTable>();
  headless::Application firstSession(std::make_shared<headless::MutexTable>(), machine, 1);
  const std::unique_ptr<ui::InstanceLock> first =
      firstSession.acquireAcrossSessions(TempFolderLockName(desktop.files().exeFolder()));
  ASSERT_NE(first, nullptr);
  headless::Application secondSession(std::make_shared<headless::MutexTable>(), machine, 2);
  main = std::make_unique<TfrmMain>(desktop, secondSession, *registry);
  main->FormCreate();
  desktop.runPending();
  EXPECT_TRUE(File(otherSessionsFile.c_str()).has_value()) << "another session's file stays";
  Switch(kA);
  Add(250);
  Switch(kB);
  EXPECT_FALSE(File(kFileA).has_value());
  EXPECT_TRUE(File("C:\\Quillo\\temp\\session-2\\qo_  198452.tmp").has_value());
  Stop();
}

TEST_F(PerWindow, OneSessionAloneKeepsItsFilesInTheFolderTemp) {
  Start();
  Switch(kA);
  Add(250);
  Switch(kB);
  EXPECT_TRUE(File(kFileA).has_value());
  for (const std::string& path : desktop.files().paths()) {
    EXPECT_EQ(path.find("session-"), std::string::npos) << path;
  }
}

TEST(TempFolderLocks, OneNamePerFolderWhateverItsCaseAndNoSeparator) {
  EXPECT_EQ(TempFolderLockName("C:\\Tools\\Quillo\\"), TempFolderLockName("c:\\TOOLS\\quillo\\"));
  EXPECT_NE(TempFolderLockName("C:\\Tools\\Quillo\\"), TempFolderLockName("D:\\Quillo\\"));
  EXPECT_EQ(TempFolderLockName("C:\\Quillo\\").find('\\'), std::string::npos);
}

}  // namespace
}  // namespace quillo
