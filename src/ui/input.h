#pragma once
// Mouse and keyboard vocabulary shared by the toolkit and the behaviour.

#include <cstdint>

namespace ui {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool left = false;  // buttons held during the event
  bool right = false;
  bool middle = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// Virtual key codes of the keys the program reacts to (the platform's own values).
namespace keys {
inline constexpr int Return = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int F4 = 0x73;
}  // namespace keys

enum class CursorKind : std::uint8_t { Arrow, HSplit, VSplit, SizeAll };

// What a window answers to the platform's hit test.
enum class HitTest : std::uint8_t {
  Default,  // the platform's own answer: the whole shape is client area
  Nowhere,  // the window takes no mouse input; presses on it are swallowed
};

}  // namespace ui
