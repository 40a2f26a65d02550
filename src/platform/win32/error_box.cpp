#include "platform/win32/error_box.h"

#include <windows.h>

#include <exception>

#include "platform/win32/text.h"
#include "ui/message_box.h"

namespace win32 {

void ShowErrorBox(const std::string& message) noexcept {
  try {
    const ui::MessageBoxSpec box = ui::ErrorBox(message);
    ::MessageBoxW(::GetActiveWindow(), Widen(box.text).c_str(), Widen(box.caption).c_str(),
                  MB_OK | MB_ICONSTOP);
  } catch (...) {
    // Out of memory while reporting an error: the box itself cannot be built.
    ::MessageBoxW(nullptr, L"Error", L"Quillo", MB_OK | MB_ICONSTOP);
  }
}

void ShowCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  } catch (...) {
    ShowErrorBox("Unknown error");
  }
}

}  // namespace win32
