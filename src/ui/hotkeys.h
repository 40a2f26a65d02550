#pragma once
// System-wide hotkeys: a key with its modifiers that reaches the program whichever program the
// user works in. A combination belongs to one program at a time; the platform refuses it to a
// second one.

#include <cstdint>

namespace ui {

// Modifier keys of a hotkey, as bits.
namespace hotkey_modifiers {
inline constexpr std::uint32_t Shift = 1;
inline constexpr std::uint32_t Control = 2;
inline constexpr std::uint32_t Alt = 4;
inline constexpr std::uint32_t Win = 8;
inline constexpr std::uint32_t All = Shift | Control | Alt | Win;
}  // namespace hotkey_modifiers

// How the platform answered a registration.
enum class HotkeyResult : std::uint8_t {
  Registered,
  Taken,    // another program (or another registration of this one) holds the combination
  Refused,  // the platform would not take it for another reason
};

// A pressed hotkey, on the user-interface thread.
class HotkeyEvents {
 public:
  HotkeyEvents() = default;
  HotkeyEvents(const HotkeyEvents&) = delete;
  HotkeyEvents& operator=(const HotkeyEvents&) = delete;

  virtual void onHotkey(std::int32_t id) = 0;

 protected:
  ~HotkeyEvents() = default;
};

// The program's hotkeys, each under an identifier of its choosing. Destroying the object
// releases every hotkey it still holds.
class Hotkeys {
 public:
  Hotkeys() = default;
  Hotkeys(const Hotkeys&) = delete;
  Hotkeys& operator=(const Hotkeys&) = delete;
  virtual ~Hotkeys() = default;

  // Holds the key (the platform's virtual-key code) with the modifiers (hotkey_modifiers bits)
  // under the identifier, in place of what the identifier held before. A key held down repeats
  // no press. A combination that is not registered is not held at all.
  virtual HotkeyResult add(std::int32_t id, std::uint32_t key, std::uint32_t modifiers) = 0;
  // Lets go of the identifier's combination; an identifier that holds nothing is passed over.
  virtual void remove(std::int32_t id) = 0;
};

}  // namespace ui
