/*
 * Checks that texts::HotkeyName turns a key code and a modifier mask into the text a user would
 * type: the modifiers in the order Ctrl, Alt, Shift, Win, each followed by "+", then the key's
 * name, with a code-based fallback for keys that have no fixed name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/extra_settings.h"
#include "resources/texts.h"

namespace quillo {
namespace {

namespace mod = hotkey_mod;

TEST(HotkeyNames, CombinationsReadAsTheUserTypesThem) {
  // One expectation: a key code, a mask built from hotkey_mod flags, and the exact text expected.
  struct Case {
    std::uint32_t key;
    std::uint32_t modifiers;
    const char* name;
  };
  // An empty mask, as with F12, gives the key name alone with no leading plus.
  const std::vector<Case> cases = {
      {'G', mod::Control | mod::Alt, "Ctrl+Alt+G"},
      {'A', mod::Shift, "Shift+A"},
      {'Z', mod::Win, "Win+Z"},
      {'7', mod::Control | mod::Alt | mod::Shift | mod::Win, "Ctrl+Alt+Shift+Win+7"},
      {'0', mod::Alt, "Alt+0"},
      {0x70, mod::Control, "Ctrl+F1"},
      {0x7B, 0, "F12"},
      {0x87, mod::Shift, "Shift+F24"},
      {0x25, mod::Control | mod::Alt, "Ctrl+Alt+Left"},
      {0x26, mod::Control, "Ctrl+Up"},
      {0x27, mod::Control, "Ctrl+Right"},
      {0x28, mod::Control, "Ctrl+Down"},
      {0x20, mod::Control | mod::Shift, "Ctrl+Shift+Space"},
      {0x0D, mod::Alt, "Alt+Enter"},
      {0x1B, mod::Shift, "Shift+Esc"},
      {0x09, mod::Win, "Win+Tab"},
      {0x08, mod::Control, "Ctrl+Backspace"},
      {0x2D, mod::Control, "Ctrl+Insert"},
      {0x2E, mod::Control | mod::Alt, "Ctrl+Alt+Delete"},
      {0x24, mod::Alt, "Alt+Home"},
      {0x23, mod::Alt, "Alt+End"},
      {0x21, mod::Control, "Ctrl+PageUp"},
      {0x22, mod::Control, "Ctrl+PageDown"},
      {0x2C, mod::Control, "Ctrl+PrintScreen"},
      {0x13, mod::Control, "Ctrl+Pause"},
      {0x60, mod::Control, "Ctrl+Num 0"},
      {0x69, mod::Control, "Ctrl+Num 9"},
      {0x6B, mod::Control, "Ctrl+Num +"},
      {0x6F, mod::Control, "Ctrl+Num /"},
      {0xBC, mod::Control, "Ctrl+,"},
      {0xBD, mod::Control, "Ctrl+-"},
      {0xBE, mod::Control, "Ctrl+."},
      {0xBA, mod::Control, "Ctrl+キー 0xBA"},  // differs between keyboard layouts
      {0x5B, 0, "キー 0x5B"},
  };
  for (const Case& c : cases) {
    // Streaming the key and the modifiers shows which inputs gave the wrong text.
    EXPECT_EQ(texts::HotkeyName(c.key, c.modifiers), c.name) << c.key << " " << c.modifiers;
  }
}

}  // namespace
}  // namespace quillo
