#pragma once
// The program's message boxes: the toolkit's box with the program's captions and buttons in the
// language of `texts`. They keep the toolkit's namespace, beside the box they fill in.

#include <string>

#include "resources/texts.h"
#include "ui/message_box.h"

namespace ui {

// A question with the caption "情報" and the information icon: "はい(&Y)" (Yes) is the default,
// "いいえ(&N)" (No) answers Escape and the close box.
[[nodiscard]] MessageBoxSpec YesNoQuestion(const quillo::texts::Texts& texts, std::string text);

// A warning with the caption "警告", the warning icon and the one button "OK".
[[nodiscard]] MessageBoxSpec WarningNotice(const quillo::texts::Texts& texts, std::string text);

// The settings could not be saved as the program ends: the message with a full stop, then the
// choice "再試行(&R)" (try again, the default), "保存せずに終了(&E)" (end without saving) and
// "キャンセル" (stay; Escape and the close box). The caption "Quillo" and the stop icon.
[[nodiscard]] MessageBoxSpec ExitSaveFailed(const quillo::texts::Texts& texts,
                                            const std::string& message);

// The box of the top-level error handler: the caption "Quillo", the stop icon, the one button "OK"
// and the message with a full stop after it (WithFullStop), in the form font of `texts`.
[[nodiscard]] MessageBoxSpec ErrorBox(const quillo::texts::Texts& texts,
                                      const std::string& message);

}  // namespace ui
