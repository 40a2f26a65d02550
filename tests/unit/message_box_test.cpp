/*
 * Tests the message box specs built from the program's texts, with their caption, icon, buttons
 * and the buttons that Enter and Escape pick. It also tests the headless desktop's box double,
 * which answers each box from a queue of scripted answers and records every box shown. An answer
 * is given by caption, by result, or as Enter or Escape, and Enter and Escape are resolved through
 * the box's own defaultButton and escapeButton indices. A box is validated before any answer is
 * taken. An unanswered box, or an answer that fits no button, throws UnexpectedMessageBox and is
 * logged in failures.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace ui {
// Lets gtest print results by name in failure messages; any value other than Yes or No prints as
// Ok. It lives in namespace ui so that argument-dependent lookup finds it.
inline void PrintTo(MessageResult r, std::ostream* os) {
  *os << (r == MessageResult::Yes ? "Yes" : r == MessageResult::No ? "No" : "Ok");
}
}  // namespace ui

namespace {

using ui::MessageIcon;
using ui::MessageResult;

// Used as the text of a spec and as the expected text in the recorded descriptions.
const std::string kExitQuestion =
    "Quilloを終了しますか？\r\n\r\nはい：Quilloを終了する。\r\n"
    "いいえ：線を消してQuilloは終了しない。トレイに常駐する。";

// --- The program's boxes carry its own captions, icons and buttons -------------------------------

TEST(MessageBoxSpecs, QuestionIsInformationWithYesDefaultAndNoOnEscape) {
  // ResultOf maps a button index to that button's result, so here Enter gives Yes and Escape gives
  // No.
  const ui::MessageBoxSpec q =
      ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), kExitQuestion);
  EXPECT_EQ(q.caption, "情報");
  EXPECT_EQ(q.text, kExitQuestion);
  EXPECT_EQ(q.icon, MessageIcon::Information);
  const std::vector<ui::MessageButton> buttons = {{"はい(&Y)", MessageResult::Yes},
                                                  {"いいえ(&N)", MessageResult::No}};
  EXPECT_EQ(q.buttons, buttons);
  EXPECT_EQ(ui::ResultOf(q, q.defaultButton), MessageResult::Yes);
  EXPECT_EQ(ui::ResultOf(q, q.escapeButton), MessageResult::No);
}

TEST(MessageBoxSpecs, WarningHasTheOneButtonOkForEnterAndEscape) {
  const ui::MessageBoxSpec w =
      ui::WarningNotice(quillo::texts::Of(ui::Language::Japanese),
                        "a.qdf\r\nこのファイルは他のプログラムで使用中です。");
  EXPECT_EQ(w.caption, "警告");
  EXPECT_EQ(w.icon, MessageIcon::Warning);
  EXPECT_EQ(w.text, "a.qdf\r\nこのファイルは他のプログラムで使用中です。");
  ASSERT_EQ(w.buttons.size(), 1U);
  EXPECT_EQ(w.buttons[0].caption, "OK");
  EXPECT_EQ(w.buttons[0].result, MessageResult::Ok);
  // Both indices are 0, so Enter and Escape both give Ok.
  EXPECT_EQ(w.defaultButton, 0);
  EXPECT_EQ(w.escapeButton, 0);
}

TEST(MessageBoxSpecs, ErrorBoxIsTitledQuilloWithStopIconAndAFullStop) {
  const ui::MessageBoxSpec e =
      ui::ErrorBox(quillo::texts::Of(ui::Language::Japanese), "C:\\x\\Tervo.Ini に書き込めません");
  EXPECT_EQ(e.caption, "Quillo");
  EXPECT_EQ(e.icon, MessageIcon::Stop);
  // ErrorBox passes its message through WithFullStop, which adds the ASCII full stop.
  EXPECT_EQ(e.text, "C:\\x\\Tervo.Ini に書き込めません.");
  ASSERT_EQ(e.buttons.size(), 1U);
  EXPECT_EQ(e.buttons[0].caption, "OK");
}

// A message that already ends in an ASCII "." or a Japanese "。" is left as it is, and an empty
// message stays empty.
TEST(MessageBoxSpecs, FullStopIsAddedOnlyWhereASentenceIsOpen) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"C:\\x\\Tervo.Ini に書き込めません", "C:\\x\\Tervo.Ini に書き込めません."},
      {"Access denied", "Access denied."},
      {"Done.", "Done."},
      {"タスクトレイにアイコンを登録できません。", "タスクトレイにアイコンを登録できません。"},
      {"", ""},
      // "ヂ" ends in the same UTF-8 byte as "。" (0x82) and is no full stop.
      {"ヂ", "ヂ."},
  };
  // The message is streamed so that a failure names the failing case.
  for (const auto& c : cases) EXPECT_EQ(ui::WithFullStop(c.message), c.shown) << c.message;
}

// A default spec has no buttons, and on a two-button box the indices -1 and 2 both fall outside 0
// to 1.
TEST(MessageBoxSpecs, BoxesNoOneCouldAnswerAreRefused) {
  ui::MessageBoxSpec none;
  EXPECT_THROW(ui::CheckMessageBoxSpec(none), std::invalid_argument);
  for (int bad : {-1, 2}) {
    ui::MessageBoxSpec q = ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "?");
    q.defaultButton = bad;
    EXPECT_THROW(ui::CheckMessageBoxSpec(q), std::invalid_argument) << bad;
    q = ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "?");
    q.escapeButton = bad;
    EXPECT_THROW(ui::CheckMessageBoxSpec(q), std::invalid_argument) << bad;
  }
  EXPECT_NO_THROW(
      ui::CheckMessageBoxSpec(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "?")));
}

// --- Headless boxes: scripted answers, loud failures, a record of every box ----------------------

class HeadlessMessageBox : public ::testing::Test {
 protected:
  // Goes through the ui::Toolkit interface, so showMessageBox is called the way the program calls
  // it.
  ui::Toolkit& toolkit() { return desktop; }
  headless::MessageBoxes& boxes() { return desktop.messageBoxes(); }
  headless::Desktop desktop;
};

// The five answers are taken one per box, in order. The caption gives No and the result gives Yes.
// Escape on a question gives its escape button, No, and Enter gives its default, Yes. Escape on
// the warning gives Ok, its only button.
TEST_F(HeadlessMessageBox, EachScriptedAnswerPicksItsButton) {
  boxes().answer("いいえ(&N)");
  boxes().answer(MessageResult::Yes);
  boxes().answerEscape();
  boxes().answerEnter();
  boxes().answerEscape();
  EXPECT_EQ(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "1")),
      MessageResult::No);
  EXPECT_EQ(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "2")),
      MessageResult::Yes);
  EXPECT_EQ(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "3")),
      MessageResult::No);
  EXPECT_EQ(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "4")),
      MessageResult::Yes);
  EXPECT_EQ(
      toolkit().showMessageBox(ui::WarningNotice(quillo::texts::Of(ui::Language::Japanese), "5")),
      MessageResult::Ok);
  EXPECT_EQ(boxes().pendingAnswers(), 0U);
  EXPECT_TRUE(boxes().failures().empty());
}

// With defaultButton 1 (No) and escapeButton 0 (Yes), Enter gives No and Escape gives Yes.
TEST_F(HeadlessMessageBox, EscapeAndEnterFollowTheBoxsOwnButtons) {
  // Reversed roles: the escape answer is not "the second button".
  ui::MessageBoxSpec description =
      ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "?");
  description.defaultButton = 1;
  description.escapeButton = 0;
  boxes().answerEnter();
  boxes().answerEscape();
  EXPECT_EQ(toolkit().showMessageBox(description), MessageResult::No);
  EXPECT_EQ(toolkit().showMessageBox(description), MessageResult::Yes);
}

// The record holds the description as shown, so the error box's text already carries its added
// full stop.
TEST_F(HeadlessMessageBox, RecordsEveryBoxAsShownWithItsAnswer) {
  boxes().answer("はい(&Y)");
  boxes().answer("OK");
  toolkit().showMessageBox(
      ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), kExitQuestion));
  toolkit().showMessageBox(
      ui::ErrorBox(quillo::texts::Of(ui::Language::Japanese), "C:\\x\\Tervo.Ini に書き込めません"));
  const auto& shown = boxes().shown();
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].description,
            ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), kExitQuestion));
  EXPECT_EQ(shown[0].result, MessageResult::Yes);
  EXPECT_EQ(shown[1].description.caption, "Quillo");
  EXPECT_EQ(shown[1].description.text, "C:\\x\\Tervo.Ini に書き込めません.");
  EXPECT_EQ(shown[1].description.icon, MessageIcon::Stop);
  EXPECT_EQ(shown[1].result, MessageResult::Ok);
}

// The exception message quotes the box's text. The box is still recorded, with no result, and it
// counts as a failure.
TEST_F(HeadlessMessageBox, ABoxWithNoAnswerScriptedFailsLoudly) {
  try {
    toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese),
                                               "すべての線を消します。よろしいですか"));
    FAIL() << "an unanswered box returned";
  } catch (const headless::UnexpectedMessageBox& e) {
    EXPECT_NE(std::string(e.what()).find("すべての線を消します。よろしいですか"), std::string::npos)
        << e.what();
  }
  // Recorded even where the program under test swallows the exception.
  ASSERT_EQ(boxes().failures().size(), 1U);
  ASSERT_EQ(boxes().shown().size(), 1U);
  EXPECT_FALSE(boxes().shown()[0].result.has_value());
}

// An answer fails the same way whether it is a caption or a result: the warning and the error box
// each have only an OK button.
TEST_F(HeadlessMessageBox, AnAnswerThatFitsNoButtonFailsInsteadOfGuessing) {
  boxes().answer("はい(&Y)");  // the warning has only "OK"
  boxes().answer(MessageResult::No);
  EXPECT_THROW(
      toolkit().showMessageBox(ui::WarningNotice(quillo::texts::Of(ui::Language::Japanese), "w")),
      headless::UnexpectedMessageBox);
  EXPECT_THROW(
      toolkit().showMessageBox(ui::ErrorBox(quillo::texts::Of(ui::Language::Japanese), "e")),
      headless::UnexpectedMessageBox);
  EXPECT_EQ(boxes().failures().size(), 2U);
  // A caption must match exactly, accelerator and all.
  boxes().answer("はい");
  EXPECT_THROW(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "?")),
      headless::UnexpectedMessageBox);
}

// Each box lowers the pending count by one, so the unused "OK" is still visible afterwards.
TEST_F(HeadlessMessageBox, AnswersAreTakenInOrderAndLeftoversStayVisible) {
  boxes().answer("いいえ(&N)");
  boxes().answer("はい(&Y)");
  boxes().answer("OK");
  EXPECT_EQ(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "1")),
      MessageResult::No);
  EXPECT_EQ(boxes().pendingAnswers(), 2U);
  EXPECT_EQ(
      toolkit().showMessageBox(ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), "2")),
      MessageResult::Yes);
  EXPECT_EQ(boxes().pendingAnswers(), 1U);
}

// The spec is checked before the queue is read, so the pending answer stays unused.
TEST_F(HeadlessMessageBox, AnInvalidBoxIsRefusedBeforeTakingAnAnswer) {
  boxes().answer("OK");
  EXPECT_THROW(toolkit().showMessageBox(ui::MessageBoxSpec{}), std::invalid_argument);
  EXPECT_EQ(boxes().pendingAnswers(), 1U);
}

}  // namespace
