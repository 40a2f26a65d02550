#pragma once
// The program's top-level error handler: whatever error no command caught is shown in a stop box
// titled with the program's name, and the program keeps running.

#include <string>

namespace win32 {

void ShowErrorBox(const std::string& message) noexcept;

// Only inside a catch block: shows the exception being handled.
void ShowCurrentException() noexcept;

}  // namespace win32
