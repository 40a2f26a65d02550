// The tray menu's data file commands on the headless desktop: the file dialogs, the questions,
// what reaches the disk, and the lines that an import leaves on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "model/ini_store.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::MainFormTest;
namespace msg = ui::tray_messages;

// The folder the file dialogs are expected to open in.
constexpr const char* kFolder = "C:\\Quillo\\";
constexpr const char* kDataPath = "C:\\Quillo\\guides.qdf";
// The overwrite question's expected text: the file name, then the message on its own lines.
constexpr const char* kOverwriteText =
    "guides.qdf\r\nこのファイルはすでに存在します。\r\n\r\n上書きしますか？";
// The notice shown when the target cannot be replaced. It starts with the bare file name, without
// the folder.
constexpr const char* kInUseText = "guides.qdf\r\nこのファイルは他のプログラムで使用中です。";
// The question asked before an import, which removes every line.
constexpr const char* kImportText =
    "すべての線を消して、データファイルを読み込みます。\r\nよろしいですか";

// A file that an export must replace completely: more lines than the program has, and a section
// of its own.
constexpr const char* kOldFile =
    "[LineCommon]\r\nLineCount=5\r\n[Line0005]\r\nColor=99\r\n[Other]\r\nKeep=1\r\n";

// One section of the layout, as the program writes it.
std::string LineSection(int position, const std::string& keys) {
  // Valid only for positions 1 to 9. The three added zeros then make the four-digit names, such as
  // Line0001.
  return "[Line000" + std::to_string(position) + "]\r\n" + keys;
}

// Three lines in file order: red vertical at 100, blue horizontal at 200, green vertical at 300
// with its knob hidden.
const std::string kThreeLines =
    "[LineCommon]\r\nLineCount=3\r\n" +
    LineSection(1, "Color=255\r\nFat=2\r\nAspect=0\r\nX=100\r\nY=0\r\n") +
    LineSection(2, "Color=16711680\r\nFat=3\r\nAspect=1\r\nX=0\r\nY=200\r\n") +
    LineSection(3, "Color=32768\r\nFat=1\r\nAspect=0\r\nShowKnob=0\r\nX=300\r\nY=0\r\n");

// The desktop starts with no line. Each test adds lines through Add() and runs the data file
// commands through the tray menu.
class DataFileCommands : public MainFormTest {
 protected:
  DataFileCommands() {
    // No line at the start: each test makes its own.
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    Start();
  }

  // Both commands are chosen from the tray menu, so each passes through the same guards a user's
  // click would.
  void Export() { ChooseFromTray("mnuSaveToLineDat"); }
  void Import() { ChooseFromTray("mnuLoadFromLineDat"); }

  // A vertical line at x takes the template's settings with only the colour changed. The other
  // coordinate is passed as −1.
  TfrmLine* Add(std::int32_t x, ui::Color color = 0x000000FF) {
    LineSettings settings = main->Settings().Template;
    settings.Color = color;
    return main->AddLine(settings, ui::Point{x, -1});
  }

  // Line numbers in the order of main->Lines(), so a test can check both the numbering and the
  // order.
  [[nodiscard]] std::vector<std::int32_t> Numbers() const {
    std::vector<std::int32_t> numbers;
    for (const TfrmLine* line : main->Lines()) numbers.push_back(line->LineNumber());
    return numbers;
  }

  // Colours in list order. After an import, this shows the order the lines were read in.
  [[nodiscard]] std::vector<ui::Color> Colors() const {
    std::vector<ui::Color> colors;
    for (const TfrmLine* line : main->Lines()) colors.push_back(line->Settings().Color);
    return colors;
  }

  [[nodiscard]] std::string Contents(const std::string& path) {
    // A missing file reads as "<missing>", so it compares unequal to any expected content instead
    // of failing inside the helper.
    return desktop.files().contents(path).value_or("<missing>");
  }

  [[nodiscard]] const std::vector<headless::ShownMessageBox>& Boxes() {
    // Every box shown since the test began. Tests that need only the boxes of one step take the
    // difference in size.
    return desktop.messageBoxes().shown();
  }

  // While the next box or dialog is open: the tray icon ignores the mouse, a right press on it
  // opens no menu, and the lines take no input.
  std::function<void()> CheckTrayIconDisabled(int& checks) {
    // The returned check runs while a box or dialog is open. It raises the count so a test can
    // prove the check really ran, and it sends a right-button press to the icon to show that no
    // menu opens.
    return [this, &checks] {
      EXPECT_FALSE(main->TrayIcon1().Enabled());
      for (TfrmLine* line : main->Lines()) EXPECT_FALSE(Win(*line).enabled());
      const std::size_t popups = desktop.menus().popups().size();
      desktop.tray().notify(main->TrayIcon1().IconID(), msg::kRightDown);
      EXPECT_EQ(desktop.menus().popups().size(), popups) << "a menu opened";
      ++checks;
    };
  }

  // Each test must use every scripted answer and leave both guards switched back on. A failed or
  // cancelled write must leave no temporary file behind.
  void TearDown() override {
    EXPECT_EQ(desktop.messageBoxes().pendingAnswers(), 0U) << "a scripted answer was not used";
    EXPECT_EQ(desktop.fileDialogs().pendingAnswers(), 0U) << "a scripted file was not used";
    if (main) {
      EXPECT_TRUE(main->TrayIcon1().Enabled()) << "the tray icon is enabled again";
      EXPECT_TRUE(main->ConfirmExitOnLastLine);
    }
    EXPECT_EQ(desktop.files().temporaryFiles(), std::vector<std::string>{})
        << "no temporary file is left";
  }
};

TEST_F(DataFileCommands, BothMenuItemsAreEnabled) {
  EXPECT_TRUE(Item("mnuSaveToLineDat").enabled());
  EXPECT_TRUE(Item("mnuLoadFromLineDat").enabled());
}

// The export dialog is cancelled before anything is asked. The import asks its question before its
// dialog, so Yes is queued first. Both dialogs must share the filter, extension and folder,
// differing only in kind.
TEST_F(DataFileCommands, DialogsOpenInTheProgramsFolderWithTheDataFileFilter) {
  desktop.fileDialogs().cancelNext();
  Export();
  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  desktop.fileDialogs().cancelNext();
  Import();

  const auto& dialogs = desktop.fileDialogs().shown();
  ASSERT_EQ(dialogs.size(), 2U);
  const ui::FileDialogSpec save{ui::FileDialogKind::Save, "Quillo DATA files (*.qdf)|*.qdf", "qdf",
                                kFolder};
  ui::FileDialogSpec open = save;
  open.kind = ui::FileDialogKind::Open;
  EXPECT_TRUE(dialogs[0].description == save);
  EXPECT_TRUE(dialogs[1].description == open);
}

TEST_F(DataFileCommands, ExportWritesTheLineSetAloneInListOrder) {
  TfrmLine* first = Add(300, 0x000000FF);
  Add(500, 0x00FF0000);
  LineSettings hidden = main->Settings().Template;
  hidden.ShowKnob = false;
  hidden.Aspect = aspect::Horizontal;
  main->AddLine(hidden, ui::Point{-1, 250});
  first->Close();  // the list order, not the numbers, decides the sections
  desktop.runPending();

  desktop.fileDialogs().chooseNext(kDataPath);
  Export();

  EXPECT_TRUE(Boxes().empty()) << "nothing is reported on success";
  const IniStore written(Contents(kDataPath));
  EXPECT_FALSE(written.hasSection("General"));
  EXPECT_EQ(written.sectionCount(), 3U);
  const std::string text = Contents(kDataPath);
  // rfind from position 0 is a prefix test: the file must begin with the count and then the first
  // section.
  EXPECT_EQ(text.rfind("[LineCommon]\r\nLineCount=2\r\n[Line0001]\r\nColor=16711680\r\n", 0), 0U)
      << text;
  EXPECT_EQ(written.get("Line0001", "X"), "500");
  EXPECT_EQ(written.get("Line0002", "Aspect"), "1");
  EXPECT_EQ(written.get("Line0002", "ShowKnob"), "0");
  EXPECT_EQ(written.get("Line0002", "Y"), "250");
}

// An export writes the data file and nothing else: the user's own files beside it stay as they
// are, whatever their names, also one that bears the name the write would have taken.
TEST_F(DataFileCommands, ExportTouchesNoOtherFileOfItsFolder) {
  Add(300);
  // The name the export's temporary file would take. A file already there must survive, so the
  // write has to pick a different name.
  const std::string inTheWay = desktop.files().nextTemporaryPath(kDataPath);
  const std::vector<std::string> others = {"C:\\Quillo\\notes.qdf.new",
                                           "C:\\Quillo\\OTHER.QDF.New",
                                           "C:\\Quillo\\old.qdf",
                                           "C:\\Quillo\\Tervo.Ini.new",
                                           "C:\\Quillo\\notes.new",
                                           "C:\\Quillo\\qdf.new",
                                           "C:\\Quillo\\sub\\inner.qdf.new",
                                           inTheWay};
  for (const std::string& path : others) desktop.files().putFile(path, "kept");
  std::vector<std::string> expected = desktop.files().paths();

  desktop.fileDialogs().chooseNext(kDataPath);
  Export();
  EXPECT_NE(Contents(kDataPath).find("LineCount=1"), std::string::npos);
  for (const std::string& path : others) EXPECT_EQ(Contents(path), "kept") << path;
  expected.emplace_back(kDataPath);
  std::sort(expected.begin(), expected.end());
  // Only the data file is new: the disk's list of paths must equal the earlier list plus that one
  // file.
  EXPECT_EQ(desktop.files().paths(), expected);
  // The file in the way is removed before TearDown checks for leftover temporary files.
  desktop.files().deleteFile(inTheWay);
}

// Each case queues answers that stop the command at one step. The file must keep its old contents,
// no write may happen, and the same line windows must remain.
TEST_F(DataFileCommands, CancellingAnyStepChangesNothing) {
  Add(300);
  Add(500);
  desktop.files().putFile(kDataPath, kOldFile);
  const std::vector<TfrmLine*> before = main->Lines();
  struct Case {
    const char* name;
    std::function<void()> script;
    std::function<void()> command;
    std::size_t dialogs;  // file dialogs shown
  };
  const std::vector<Case> cases = {
      {"export, file dialog cancelled", [this] { desktop.fileDialogs().cancelNext(); },
       [this] { Export(); }, 1},
      {"export, overwrite answered No",
       [this] {
         desktop.fileDialogs().chooseNext(kDataPath);
         desktop.messageBoxes().answer("いいえ(&N)");
       },
       [this] { Export(); }, 1},
      {"export, overwrite answered Escape",
       [this] {
         desktop.fileDialogs().chooseNext(kDataPath);
         desktop.messageBoxes().answerEscape();
       },
       [this] { Export(); }, 1},
      {"import, question answered No", [this] { desktop.messageBoxes().answer("いいえ(&N)"); },
       [this] { Import(); }, 0},
      {"import, question answered Escape", [this] { desktop.messageBoxes().answerEscape(); },
       [this] { Import(); }, 0},
      {"import, file dialog cancelled",
       [this] {
         desktop.messageBoxes().answer("はい(&Y)");
         desktop.fileDialogs().cancelNext();
       },
       [this] { Import(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts are taken before each case, because the desktop's records build up across the
    // loop.
    const std::size_t dialogs = desktop.fileDialogs().shown().size();
    const int writes = desktop.files().writes();
    c.script();
    c.command();
    desktop.runPending();
    // An import refused at its question shows no dialog, which proves the question comes first.
    EXPECT_EQ(desktop.fileDialogs().shown().size() - dialogs, c.dialogs);
    EXPECT_EQ(desktop.files().writes(), writes) << "nothing written";
    EXPECT_EQ(Contents(kDataPath), kOldFile);
    EXPECT_EQ(main->Lines(), before) << "the same line windows";
    EXPECT_TRUE(main->TrayIcon1().Enabled());
  }
}

TEST_F(DataFileCommands, OverwriteQuestionNamesTheFileAndYesReplacesItWhole) {
  Add(300);
  desktop.files().putFile(kDataPath, kOldFile);
  desktop.fileDialogs().chooseNext(kDataPath);
  // Enter picks the default button, index 0, which is Yes.
  desktop.messageBoxes().answerEnter();  // the default button: Yes
  Export();

  ASSERT_EQ(Boxes().size(), 1U);
  const ui::MessageBoxSpec& question = Boxes()[0].description;
  EXPECT_EQ(question.caption, "情報");
  EXPECT_EQ(question.text, kOverwriteText);
  EXPECT_EQ(question.icon, ui::MessageIcon::Information);
  ASSERT_EQ(question.buttons.size(), 2U);
  EXPECT_EQ(question.buttons[0].caption, "はい(&Y)");
  EXPECT_EQ(question.buttons[1].caption, "いいえ(&N)");
  EXPECT_EQ(question.defaultButton, 0);
  EXPECT_EQ(question.escapeButton, 1);

  const IniStore written(Contents(kDataPath));
  EXPECT_EQ(written.get("LineCommon", "LineCount"), "1");
  EXPECT_FALSE(written.hasSection("Line0005"));
  EXPECT_FALSE(written.hasSection("Other"));
  // Only LineCommon and Line0001 are left. The old Line0005 and the foreign Other section are
  // gone, not merged.
  EXPECT_EQ(written.sectionCount(), 2U);
}

// Each case queues Yes for the overwrite question and OK for the notice, so exactly two boxes
// appear. In every case the old file stays byte for byte and no temporary file is left.
TEST_F(DataFileCommands, TargetThatCannotBeReplacedIsReportedAndLeftAlone) {
  Add(300);
  struct Case {
    const char* name;
    std::function<void(headless::Files&)> lock;
    std::function<void(headless::Files&)> unlock;
  };
  const std::vector<Case> cases = {
      {"read-only attribute", [](headless::Files& f) { f.setReadOnly(kDataPath, true); },
       [](headless::Files& f) { f.setReadOnly(kDataPath, false); }},
      {"held open by another program", [](headless::Files& f) { f.holdOpen(kDataPath, true); },
       [](headless::Files& f) { f.holdOpen(kDataPath, false); }},
      // Another program takes the file between the question and the move.
      {"the move refused", [](headless::Files& f) { f.refuseReplaces(1); },
       [](headless::Files&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.files().putFile(kDataPath, kOldFile);
    c.lock(desktop.files());
    const std::size_t boxes = Boxes().size();
    desktop.fileDialogs().chooseNext(kDataPath);
    desktop.messageBoxes().answer("はい(&Y)");
    desktop.messageBoxes().answer("OK");
    Export();
    // The lock is released before the checks, so the next case starts from a writable file.
    c.unlock(desktop.files());

    ASSERT_EQ(Boxes().size() - boxes, 2U);
    const ui::MessageBoxSpec& notice = Boxes().back().description;
    EXPECT_EQ(notice.caption, "警告");
    EXPECT_EQ(notice.text, kInUseText);
    EXPECT_EQ(notice.icon, ui::MessageIcon::Warning);
    ASSERT_EQ(notice.buttons.size(), 1U);
    EXPECT_EQ(notice.buttons[0].caption, "OK");
    EXPECT_EQ(Contents(kDataPath), kOldFile);
    EXPECT_EQ(desktop.files().temporaryFiles(), std::vector<std::string>{});
  }
}

// These faults are not reported in a box. They leave Export as a FileWriteError that names the
// path and the failed step. The guards must still switch the icon back on.
TEST_F(DataFileCommands, FailedWriteReachesTheErrorHandlerAndKeepsTheOldFileWhole) {
  Add(300);
  struct Case {
    const char* name;
    std::function<void(headless::Files&)> fault;
    ui::WriteStatus step;
  };
  const std::vector<Case> cases = {
      {"read-only folder", [](headless::Files& f) { f.setFolderReadOnly(kFolder, true); },
       ui::WriteStatus::CannotCreate},
      {"full disk", [](headless::Files& f) { f.setFreeSpace(8); }, ui::WriteStatus::CannotWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.files().putFile(kDataPath, kOldFile);
    c.fault(desktop.files());
    desktop.fileDialogs().chooseNext(kDataPath);
    desktop.messageBoxes().answer("はい(&Y)");
    try {
      Export();
      ADD_FAILURE() << "the write did not fail";
    } catch (const FileWriteError& error) {
      EXPECT_STREQ(error.what(), "C:\\Quillo\\guides.qdf に書き込めません");
      EXPECT_EQ(error.step(), c.step);
    }
    // Both faults are cleared after every case, whichever one was set.
    desktop.files().setFolderReadOnly(kFolder, false);
    desktop.files().setFreeSpace(std::nullopt);
    EXPECT_EQ(Contents(kDataPath), kOldFile);
    EXPECT_TRUE(main->TrayIcon1().Enabled()) << "enabled again after the error";
    EXPECT_EQ(main->Lines().size(), 1U);
  }
}

// Four checks run: the export's dialog and overwrite question, then the import's question and
// dialog.
TEST_F(DataFileCommands, TrayIconIgnoresTheMouseWhileTheCommandsRun) {
  Add(300);
  desktop.files().putFile(kDataPath, kOldFile);
  int checks = 0;
  desktop.fileDialogs().duringNext(CheckTrayIconDisabled(checks));
  desktop.fileDialogs().chooseNext(kDataPath);
  desktop.messageBoxes().duringNext(CheckTrayIconDisabled(checks));
  desktop.messageBoxes().answer("はい(&Y)");
  Export();
  EXPECT_TRUE(main->TrayIcon1().Enabled());

  desktop.messageBoxes().duringNext(CheckTrayIconDisabled(checks));
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().duringNext(CheckTrayIconDisabled(checks));
  desktop.fileDialogs().chooseNext(kDataPath);
  Import();
  EXPECT_EQ(checks, 4);
  EXPECT_TRUE(main->TrayIcon1().Enabled());

  // A box no one answers throws out of the command: the icon is enabled all the same.
  desktop.fileDialogs().chooseNext(kDataPath);
  // The earlier export left the file in place, so the overwrite question appears with no answer
  // queued, and the headless desktop throws.
  EXPECT_THROW(Export(), headless::UnexpectedMessageBox);
  EXPECT_TRUE(main->TrayIcon1().Enabled());
  desktop.messageBoxes().answer("はい(&Y)");
  // The Yes is used by the import question, but the dialog has no scripted file, so the throw
  // comes from the dialog.
  EXPECT_THROW(Import(), headless::UnexpectedFileDialog);
  EXPECT_TRUE(main->TrayIcon1().Enabled());
}

// Lines numbered 2 and 3 are on the screen before the import. Afterwards the numbers restart at 1
// in file order. Removing the last old line must not ask the exit question or end the program.
TEST_F(DataFileCommands, ImportReplacesTheLinesInFileOrderNumberedAfreshWithoutTheExitQuestion) {
  Add(600);
  Add(650);
  Add(700);
  main->FindLine(1)->Close();  // numbers 2 and 3 left
  desktop.runPending();
  desktop.files().putFile(kDataPath, kThreeLines);
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().chooseNext(kDataPath);
  Import();
  desktop.runPending();

  ASSERT_EQ(Boxes().size(), 1U) << "the question before import, and no exit question";
  const ui::MessageBoxSpec& question = Boxes()[0].description;
  EXPECT_EQ(question.caption, "情報");
  EXPECT_EQ(question.text, kImportText);
  EXPECT_EQ(question.icon, ui::MessageIcon::Information);
  EXPECT_EQ(question.defaultButton, 0);
  EXPECT_EQ(question.escapeButton, 1);

  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(Colors(), (std::vector<ui::Color>{0x0000FF, 0xFF0000, 0x008000}));
  EXPECT_EQ(desktop.windowsOfClass("TfrmLine").size(), 3U) << "the old windows are gone";
  EXPECT_EQ(main->Lines()[0]->Bounds().left, 100);
  EXPECT_EQ(main->Lines()[1]->Bounds().top, 200);
  EXPECT_FALSE(main->Lines()[2]->Settings().ShowKnob);
  // The first line's section has no ShowKnob key, so it takes the template's value.
  EXPECT_TRUE(main->Lines()[0]->Settings().ShowKnob) << "the template's knob";
  EXPECT_EQ(Tip(), "Quillo (現在 3 Line)");
  EXPECT_TRUE(main->ConfirmExitOnLastLine);
  EXPECT_FALSE(app.terminated());
}

// A file with no LineCommon section counts as an empty set: every line is removed and nothing more
// is reported. The program keeps running with no line.
TEST_F(DataFileCommands, ImportOfAFileWithoutALineSetLeavesNoLine) {
  desktop.files().putFile("C:\\Quillo\\notes.txt", "Some text\r\n[Section]\r\nKey=1\r\n");
  Add(300);
  Add(400);
  const std::size_t boxes = Boxes().size();
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().chooseNext("C:\\Quillo\\notes.txt");
  Import();
  desktop.runPending();
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine").empty());
  EXPECT_EQ(Boxes().size() - boxes, 1U) << "nothing but the question";
  EXPECT_EQ(Tip(), "Quillo (現在 0 Line)");
  EXPECT_FALSE(app.terminated());
}

// A file that cannot be read is no line set to replace the lines with: they stay, and the user
// is told which file it was.
struct UnreadableImport {
  const char* name;
  std::function<void(headless::Files&, const std::string&)> prepare;
};

class DataFileImportUnreadable : public DataFileCommands,
                                 public ::testing::WithParamInterface<UnreadableImport> {};

// OK is queued for the warning. The two lines, their windows, the tip and the disk must all stay
// as they were.
TEST_P(DataFileImportUnreadable, KeepsEveryLineAndNamesTheFile) {
  const std::string path = "C:\\Quillo\\set.qdf";
  GetParam().prepare(desktop.files(), path);
  Add(300);
  Add(400);
  const int writes = desktop.files().writes();
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().chooseNext(path);
  desktop.messageBoxes().answer("OK");
  Import();
  desktop.runPending();
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_EQ(main->Lines()[0]->Bounds().left, 300);
  EXPECT_EQ(main->Lines()[1]->Bounds().left, 400);
  EXPECT_EQ(desktop.windowsOfClass("TfrmLine").size(), 2U);
  const headless::ShownMessageBox& warning = Boxes().back();
  EXPECT_EQ(warning.description.caption, "警告");
  EXPECT_EQ(warning.description.text, path + " を読み込めません。\r\n線はそのまま残します。");
  EXPECT_EQ(Tip(), "Quillo (現在 2 Line)");
  EXPECT_EQ(desktop.files().writes(), writes);
}

// Each case is named after its name field in the test output.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileImportUnreadable,
    ::testing::Values(
        // The open dialog does not require the name to exist.
        UnreadableImport{"MissingName", [](headless::Files&, const std::string&) {}},
        // Another program holds it, or the drive went away after the dialog.
        UnreadableImport{"HeldByAnotherProgram",
                         [](headless::Files& files, const std::string& path) {
                           files.putFile(path, "[LineCommon]\r\nLineCount=1\r\n");
                           files.setUnreadable(path, true);
                         }},
        // A byte-order mark of UTF-16 followed by an odd number of bytes: no text.
        UnreadableImport{"Utf16ThatIsNoText",
                         [](headless::Files& files, const std::string& path) {
                           // Five bytes: the two-byte mark leaves three, an odd count.
                           files.putFile(path, std::string("\xFF\xFE[\0L", 5));
                         }},
        // Longer than a file is read: only its start would come back.
        UnreadableImport{"LongerThanIsRead",
                         [](headless::Files& files, const std::string& path) {
                           // The padding alone is kMaxIniFileBytes long, so the whole file exceeds
                           // that limit.
                           files.putFile(path, "[LineCommon]\r\nLineCount=1\r\n" +
                                                   std::string(kMaxIniFileBytes, ';'));
                         }}),
    [](const ::testing::TestParamInfo<UnreadableImport>& param) { return param.param.name; });

// The settings file holds a General section as well as the three lines. Only the lines are taken:
// the settings stay equal, and the lock item stays unchecked despite LockUse=1.
TEST_F(DataFileCommands, SettingsFileImportsItsLinesAndNotItsGeneralSection) {
  desktop.files().putFile(
      testing::kSettingsPath,
      "[General]\r\nLockUse=1\r\nShowKnob=0\r\nNewLineColor=255\r\n" + kThreeLines);
  const GeneralSettings before = main->Settings();
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().chooseNext(testing::kSettingsPath);
  Import();
  EXPECT_EQ(Colors(), (std::vector<ui::Color>{0x0000FF, 0xFF0000, 0x008000}));
  EXPECT_TRUE(main->Settings() == before) << "the general settings are not imported";
  EXPECT_FALSE(Item("mnuLock").checked());
}

TEST_F(DataFileCommands, RoundTripsKeepTheLinesTheirHiddenKnobsAndAnEmptySet) {
  // An empty export: the count and nothing else.
  desktop.fileDialogs().chooseNext(kDataPath);
  Export();
  EXPECT_EQ(Contents(kDataPath), "[LineCommon]\r\nLineCount=0\r\n");
  Add(300);
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().chooseNext(kDataPath);
  Import();
  EXPECT_TRUE(main->Lines().empty());
  // The only box is the import question. The one line was removed without the exit question.
  EXPECT_EQ(Boxes().size(), 1U) << "no exit question";

  // Lines with and without a knob, out and back in.
  Add(300, 0x0000FF);
  LineSettings hidden = main->Settings().Template;
  hidden.ShowKnob = false;
  hidden.Aspect = aspect::Horizontal;
  hidden.Color = 0x00FF00;
  main->AddLine(hidden, ui::Point{-1, 320});
  // The lines as stored before the export. After the round trip they must compare equal, hidden
  // knob included.
  const std::vector<StoredLine> exported = main->CurrentLines();
  desktop.fileDialogs().chooseNext(kDataPath);
  desktop.messageBoxes().answer("はい(&Y)");  // the empty file is there
  Export();
  desktop.messageBoxes().answer("はい(&Y)");
  desktop.fileDialogs().chooseNext(kDataPath);
  Import();
  EXPECT_EQ(main->CurrentLines(), exported);
  ASSERT_EQ(main->Lines().size(), 2U);
  EXPECT_FALSE(main->Lines()[1]->Settings().ShowKnob);
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace quillo
