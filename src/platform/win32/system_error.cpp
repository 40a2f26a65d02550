/*
 * Throws GetLastError's code as std::system_error in the system category, with the failed call's
 * name as its text.
 */
#include "platform/win32/system_error.h"

#include <windows.h>

#include <string>
#include <system_error>

namespace win32 {

void ThrowLastError(std::string_view call) {
  const DWORD code = ::GetLastError();
  throw std::system_error(static_cast<int>(code), std::system_category(), std::string(call));
}

}  // namespace win32
