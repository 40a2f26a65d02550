#pragma once
// Failures of the window system's calls, reported with the system's own description.

#include <string_view>

namespace win32 {

// Throws std::system_error for GetLastError(), naming the call that failed.
[[noreturn]] void ThrowLastError(std::string_view call);

}  // namespace win32
