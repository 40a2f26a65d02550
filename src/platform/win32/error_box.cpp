#include "platform/win32/error_box.h"

#include <windows.h>

#include <exception>

#include "platform/win32/text.h"
#include "platform/win32/win32_message_box.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace win32 {

void ShowErrorBox(const std::string& message, ui::Language language) noexcept {
  try {
    // The program's own box, so that its button reads "OK" whatever the system's language.
    ShowMessageBox(ui::ErrorBox(quillo::texts::Of(language), message), ::GetActiveWindow());
  } catch (...) {
    // Out of memory while reporting an error: the box itself cannot be built.
    ::MessageBoxW(nullptr, L"Error", L"Quillo", MB_OK | MB_ICONSTOP);
  }
}

void ShowCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowErrorBox(e.what(), UserInterfaceLanguage());
  } catch (...) {
    ShowErrorBox("Unknown error", UserInterfaceLanguage());
  }
}

ui::Language UserInterfaceLanguage() noexcept {
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? ui::Language::Japanese
                                                                      : ui::Language::English;
}

}  // namespace win32
