#pragma once
// The program block: one instance per logon, the application's settings, the main form and the
// message loop.

#include <functional>

#include "ui/application.h"
#include "ui/toolkit.h"

namespace quillo {

inline constexpr const char* kInstanceMutexName = "hTervoInst";
inline constexpr unsigned kHintDelayMs = 100;

// Runs the program and returns its exit code. `runMessageLoop` returns once the main form has
// closed (the application was told to terminate).
int RunProgram(ui::Toolkit& toolkit, ui::Application& application,
               const std::function<void()>& runMessageLoop);

}  // namespace quillo
