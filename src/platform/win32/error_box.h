#pragma once
// The program's top-level error handler: whatever error no command caught is shown in a stop box
// titled with the program's name, and the program keeps running.

#include <string>

#include "ui/language.h"

namespace win32 {

// The box in the form font of the language the message is in.
void ShowErrorBox(const std::string& message, ui::Language language) noexcept;

// Only inside a catch block: shows the exception being handled, as an error of the language of
// the user's interface (the error may come before the program has read its choice).
void ShowCurrentException() noexcept;

// The language of the user's interface: Japanese where its primary language is Japanese (under
// Wine, where the locale's messages category is), English otherwise.
[[nodiscard]] ui::Language UserInterfaceLanguage() noexcept;

}  // namespace win32
