#pragma once
// The languages the program speaks. The platform tells which one the user's interface is in
// (Toolkit::userInterfaceLanguage): Japanese where it is Japanese, English otherwise.

#include <cstdint>

namespace ui {

enum class Language : std::uint8_t { Japanese, English };

}  // namespace ui
