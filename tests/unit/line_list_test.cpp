/*
 * Tests the main form's list of line windows: how lines are numbered and placed, the tray tip and
 * erase-all menu item that follow the count, the exit question when the last line closes, erasing
 * every line from the tray, and loading a line set. Each test drives a headless desktop through
 * the MainFormTest fixture. Message box answers and shell results are queued before the action
 * that uses them, and they are used in the order they were queued. After closing a line, tests
 * call desktop.runPending() before checking the outcome.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "resources/texts.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::MainFormTest;

class LineList : public MainFormTest {
 protected:
  LineList() {
    // Start with no lines: a settings file that restores nothing and makes none.
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    // Start() comes after putFile so that the form starts from this settings file.
    Start();
  }

  // Uses the settings' Template; with no point the cursor places the line, which on this desktop
  // gives a left edge of 400.
  TfrmLine* Add(std::optional<ui::Point> at = std::nullopt) {
    return main->AddLine(main->Settings().Template, at);
  }

  // Numbers come in the order main->Lines() holds the windows, so the expected vectors also check
  // that order.
  std::vector<std::int32_t> Numbers() {
    std::vector<std::int32_t> numbers;
    for (const TfrmLine* line : main->Lines()) numbers.push_back(line->LineNumber());
    return numbers;
  }
};

TEST_F(LineList, FirstLineIsNumberOneAndTheCountDisplayFollows) {
  EXPECT_EQ(Tip(), "Quillo");
  EXPECT_FALSE(Item("mnuAllEraseLine").enabled());
  TfrmLine* line = Add();
  EXPECT_EQ(line->LineNumber(), 1);
  EXPECT_EQ(Tip(), "Quillo (現在 1 Line)");
  EXPECT_TRUE(Item("mnuAllEraseLine").enabled());
  EXPECT_EQ(main->FindLine(1), line);
  EXPECT_EQ(main->FindLine(2), nullptr);
}

TEST_F(LineList, NumbersAreOneAboveTheHighestInUse) {
  Add();
  Add();
  TfrmLine* third = Add();
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2, 3}));
  third->Close();
  desktop.runPending();
  EXPECT_EQ(Add()->LineNumber(), 3);  // the highest number is free again
  main->FindLine(2)->Close();
  desktop.runPending();
  EXPECT_EQ(Add()->LineNumber(), 4);  // a gap stays a gap
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(Tip(), "Quillo (現在 3 Line)");
}

TEST_F(LineList, PointPlacesTheLineOrTheCursorDoes) {
  TfrmLine* atCursor = Add(std::nullopt);
  EXPECT_EQ(atCursor->Bounds().left, 400);
  TfrmLine* placed = Add(ui::Point{250, 80});
  EXPECT_EQ(placed->Bounds().left, 250);
  // The point's y of 80 is not used for the top; the window starts at the work area's top of 0.
  EXPECT_EQ(placed->Bounds().top, 0);
  // A negative coordinate is a position like any other.
  TfrmLine* far = Add(ui::Point{-5000, 99999});
  EXPECT_EQ(far->Bounds().left, -5000);
  TfrmLine* offScreen = Add(ui::Point{99999, 0});
  EXPECT_EQ(offScreen->Bounds().left, 99999);
}

TEST_F(LineList, LastLineAsksWhetherToExitAndNoKeepsTheProgramInTheTray) {
  TfrmLine* line = Add();
  // The answer is queued before Close, because the question is asked while the close runs.
  desktop.messageBoxes().answer(ui::MessageResult::No);
  line->Close();
  desktop.runPending();
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[0].description;
  EXPECT_EQ(box.caption, "情報");
  EXPECT_EQ(box.text,
            "Quilloを終了しますか？\r\n\r\nはい：Quilloを終了する。\r\nいいえ：線を消してQuilloは"
            "終了しない。トレイに常駐する。");
  EXPECT_EQ(box.icon, ui::MessageIcon::Information);
  ASSERT_EQ(box.buttons.size(), 2U);
  EXPECT_EQ(box.buttons[0].caption, "はい(&Y)");
  EXPECT_EQ(box.buttons[1].caption, "いいえ(&N)");
  // Enter picks Yes (button 0) and Escape picks No (button 1).
  EXPECT_EQ(box.defaultButton, 0);
  EXPECT_EQ(box.escapeButton, 1);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(Tip(), "Quillo (現在 0 Line)");
  EXPECT_FALSE(Item("mnuAllEraseLine").enabled());
  EXPECT_FALSE(app.terminated());
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine").empty());
}

TEST_F(LineList, YesToTheExitQuestionSavesAndEnds) {
  Add();
  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  main->Lines()[0]->Close();
  desktop.runPending();
  EXPECT_TRUE(app.terminated());
  const auto saved = desktop.files().contents(testing::kSettingsPath);
  ASSERT_TRUE(saved.has_value());
  // The line is removed before the settings are saved, so the file records a count of 0.
  EXPECT_NE(saved->find("[LineCommon]\r\nLineCount=0\r\n"), std::string::npos);
}

TEST_F(LineList, NoQuestionInThePerWindowModeOrWhileLinesRemain) {
  Add();
  Add();
  main->Lines()[0]->Close();  // one is left: no question
  desktop.runPending();
  // With AppHook set, closing the last line asks nothing either.
  main->Settings().AppHook = true;
  main->Lines()[0]->Close();
  desktop.runPending();
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(main->Lines().empty());
}

TEST_F(LineList, RemovingAnUnknownNumberChangesNothingButStillRefreshes) {
  Add();
  // No line has number 42, yet the tip is still rebuilt, so it reads the same count as before.
  main->RemoveLine(42);
  EXPECT_EQ(main->Lines().size(), 1U);
  EXPECT_EQ(Tip(), "Quillo (現在 1 Line)");
}

TEST_F(LineList, EraseAllFromTheTrayAsksOnceAndClosesLastToFirst) {
  Add();
  Add();
  Add();
  desktop.messageBoxes().answer(ui::MessageResult::No);
  // The first erase is answered No and keeps all three lines; only the second erase, answered Yes,
  // closes them.
  ChooseFromTray("mnuAllEraseLine");
  EXPECT_EQ(main->Lines().size(), 3U);

  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  ChooseFromTray("mnuAllEraseLine");
  desktop.runPending();
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 2U);
  EXPECT_EQ(desktop.messageBoxes().shown()[1].description.text,
            "すべての線を消します。よろしいですか");
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(Tip(), "Quillo (現在 0 Line)");
  EXPECT_FALSE(app.terminated());
  // Erasing all suppresses the exit question for the last line, and the flag is back on once the
  // command ends.
  EXPECT_TRUE(main->ConfirmExitOnLastLine);
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine").empty());
}

TEST_F(LineList, ALineSetAddsItsLinesAndTellsTheShellTheCountOnce) {
  const std::string path = "C:\\Quillo\\set.qdf";
  desktop.files().putFile(path,
                          "[LineCommon]\r\nLineCount=3\r\n[Line0001]\r\nX=100\r\n"
                          "[Line0002]\r\nX=200\r\n[Line0003]\r\nX=300\r\n");
  // Clearing first means calls() counts only this load's shell calls: one for three lines.
  desktop.tray().clearCalls();
  main->LoadLineSet(path);
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(Tip(), "Quillo (現在 3 Line)");
  EXPECT_EQ(desktop.tray().calls().size(), 1U);

  // A line the window system refuses ends the load; the lines before it are counted.
  desktop.refuseWindows("TfrmLine", 1);
  EXPECT_THROW(main->LoadLineSet(path), std::runtime_error);
  // These are the three lines from the first load plus the one the second load made before the
  // refusal.
  EXPECT_EQ(main->Lines().size(), 4U);
  EXPECT_EQ(Tip(), "Quillo (現在 4 Line)");
}

class EraseAllWithAFailingClose : public LineList,
                                  public ::testing::WithParamInterface<ui::MessageResult> {};

TEST_P(EraseAllWithAFailingClose, ReportsThatLineKeepsItAndErasesTheOthers) {
  Add(ui::Point{100, 0});
  Add(ui::Point{200, 0});
  Add(ui::Point{300, 0});
  // Line 3 goes; the shell refuses the count that line 2's removal sends, so line 2's close fails.
  desktop.tray().scriptModify(ui::ShellResult::Ok);
  desktop.tray().scriptModify(ui::ShellResult::Failed);
  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  // This answers the failure report; the test runs once with each answer.
  desktop.messageBoxes().answer(GetParam());
  ChooseFromTray("mnuAllEraseLine");
  desktop.runPending();

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 2U);
  const ui::MessageBoxSpec& box = desktop.messageBoxes().shown()[1].description;
  EXPECT_EQ(box.text, "線の削除に失敗しました。\r\nNo: 2\r\n処理を続行します。");
  EXPECT_EQ(box.caption, "情報");
  EXPECT_EQ(box.icon, ui::MessageIcon::Information);
  ASSERT_EQ(box.buttons.size(), 2U);
  EXPECT_EQ(box.buttons[0].caption, "はい(&Y)");
  EXPECT_EQ(box.buttons[1].caption, "いいえ(&N)");

  EXPECT_EQ(Numbers(), std::vector<std::int32_t>{2});
  ASSERT_EQ(desktop.windowsOfClass("TfrmLine").size(), 1U);
  EXPECT_TRUE(desktop.windowsOfClass("TfrmLine")[0]->visible());
  EXPECT_EQ(main->Lines()[0]->Bounds().left, 200);
  EXPECT_EQ(Tip(), "Quillo (現在 1 Line)");
  EXPECT_TRUE(Item("mnuAllEraseLine").enabled());
  EXPECT_TRUE(main->ConfirmExitOnLastLine);
  EXPECT_FALSE(app.terminated());
  EXPECT_TRUE(app.errors().empty());

  // The line that stayed is an ordinary line: erasing it later asks whether to exit.
  desktop.messageBoxes().answer(ui::MessageResult::No);
  main->Lines()[0]->Close();
  desktop.runPending();
  // The third box is the exit question, because erasing this line is an ordinary close of the last
  // line.
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 3U);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(Tip(), "Quillo (現在 0 Line)");
}

INSTANTIATE_TEST_SUITE_P(EitherAnswer, EraseAllWithAFailingClose,
                         ::testing::Values(ui::MessageResult::Yes, ui::MessageResult::No));

TEST_F(LineList, EraseAllTurnsTheExitQuestionBackOnWhenAnErrorEndsIt) {
  Add();
  Add();
  // The report of the failed close cannot be shown either: the error ends the command.
  desktop.tray().scriptModify(ui::ShellResult::Failed);
  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  // Only the confirmation has a queued answer, so the headless desktop throws when the failure
  // report is shown.
  EXPECT_THROW(main->mnuAllEraseLineClick(), headless::UnexpectedMessageBox);
  EXPECT_EQ(desktop.messageBoxes().failures().size(), 1U);
  // The flag is turned back on even though an exception ended the command.
  EXPECT_TRUE(main->ConfirmExitOnLastLine);
  EXPECT_EQ(main->Lines().size(), 2U);
}

}  // namespace
}  // namespace quillo
