#pragma once
// The options beyond the general settings, kept in the section "Extra" of the settings file: the
// distances in a line's hint, snapping while dragging, system-wide hotkeys, the start at logon
// and the language. The defaults keep the program as it is without them, except the distances,
// which only add to the hint.

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/language.h"

namespace quillo {

// Modifier keys of a hotkey, as bits.
namespace hotkey_mod {
inline constexpr std::uint32_t Shift = 1;
inline constexpr std::uint32_t Control = 2;
inline constexpr std::uint32_t Alt = 4;
inline constexpr std::uint32_t Win = 8;
}  // namespace hotkey_mod

// A key with its modifiers; the key is the platform's virtual-key code, 0 for no hotkey.
struct Hotkey {
  std::uint32_t key = 0;
  std::uint32_t modifiers = 0;
  [[nodiscard]] constexpr bool empty() const { return key == 0; }
  friend bool operator==(const Hotkey&, const Hotkey&) = default;
};

// Whether a hotkey may be held system-wide: it holds Ctrl, Alt or Win, or is a function key (F1
// to F24). A letter alone, or with Shift only, would take that key away from every program.
[[nodiscard]] constexpr bool UsableHotkey(const Hotkey& hotkey) {
  constexpr std::uint32_t kF1 = 0x70;
  constexpr std::uint32_t kF24 = 0x87;
  if (hotkey.empty()) return false;
  if ((hotkey.modifiers & (hotkey_mod::Control | hotkey_mod::Alt | hotkey_mod::Win)) != 0) {
    return true;
  }
  return hotkey.key >= kF1 && hotkey.key <= kF24;
}

// What each hotkey does, and its place in ExtraSettings::Hotkeys.
enum class HotkeyAction : std::uint8_t {
  ShowHide,       // every line hidden, or shown again (as "最小化" and its restore)
  AddVertical,    // a vertical line at the cursor
  AddHorizontal,  // a horizontal line at the cursor
  Lock,           // the lock on or off
};
inline constexpr std::size_t kHotkeyActions = 4;

// The language the program speaks: the user interface's (Japanese where it is Japanese, English
// otherwise), or one the user chose.
enum class LanguageChoice : std::uint8_t { Automatic = 0, Japanese = 1, English = 2 };

[[nodiscard]] constexpr ui::Language ResolveLanguage(LanguageChoice choice,
                                                     ui::Language userInterface) {
  switch (choice) {
    case LanguageChoice::Japanese:
      return ui::Language::Japanese;
    case LanguageChoice::English:
      return ui::Language::English;
    case LanguageChoice::Automatic:
      break;
  }
  return userInterface;
}

struct ExtraSettings {
  bool ShowDistances = true;  // a line's hint also reads the distances to its neighbours
  bool SnapLines = false;     // a dragged line snaps to edges near it (Alt drags freely)
  std::array<Hotkey, kHotkeyActions> Hotkeys{};  // by HotkeyAction; none by default
  bool StartAtLogon = false;                     // the per-user run entry for the executable
  LanguageChoice Language = LanguageChoice::Automatic;

  [[nodiscard]] const Hotkey& hotkey(HotkeyAction action) const {
    return Hotkeys[static_cast<std::size_t>(action)];
  }
  [[nodiscard]] Hotkey& hotkey(HotkeyAction action) {
    return Hotkeys[static_cast<std::size_t>(action)];
  }
  friend bool operator==(const ExtraSettings&, const ExtraSettings&) = default;
};

}  // namespace quillo
