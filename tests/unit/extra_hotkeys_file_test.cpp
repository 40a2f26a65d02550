#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/extra_settings.h"
#include "model/ini_store.h"
#include "model/settings_file.h"

namespace quillo {
namespace {

namespace mod = hotkey_mod;

TEST(ExtraHotkeysInTheSettingsFile, ValuesAreModifiersAboveAKeyAndAnythingElseIsNoHotkey) {
  struct Case {
    const char* value;
    Hotkey hotkey;
  };
  const std::vector<Case> cases = {
      {"1607", {'G', mod::Control | mod::Alt}},  // 6 << 8 | 0x47
      {"2119", {'G', mod::Win}},
      {"115", {0x73, 0}},     // F4 alone: a function key needs no modifier
      {"3953", {0x71, 0xF}},  // all four modifiers and F2
      // A letter alone, or with Shift alone, would take the letter from every program.
      {"71", {}},
      {"86", {}},
      {"327", {}},
      {"0", {}},
      {"", {}},
      {"-1607", {}},
      {"4096", {}},  // a fifth modifier bit
      {"65607", {}},
      {"abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const IniStore store("[Extra]\r\nHotkeyAddHorizontal=" + std::string(c.value) + "\r\n");
    const ExtraSettings extra = ReadExtraSettings(store);
    EXPECT_EQ(extra.hotkey(HotkeyAction::AddHorizontal), c.hotkey);
    EXPECT_TRUE(extra.hotkey(HotkeyAction::Lock).empty());
    EXPECT_TRUE(extra.hotkey(HotkeyAction::ShowHide).empty());
  }
}

// A combination given to two commands in the file belongs to the first: the later one goes
// without, and no start warns of it again.
TEST(ExtraHotkeysInTheSettingsFile, ACombinationGivenTwiceBelongsToTheFirstCommand) {
  const IniStore store(
      "[Extra]\r\nHotkeyShowHide=1607\r\nHotkeyAddVertical=1608\r\nHotkeyLock=1607\r\n");
  const ExtraSettings extra = ReadExtraSettings(store);
  EXPECT_EQ(extra.hotkey(HotkeyAction::ShowHide), (Hotkey{'G', mod::Control | mod::Alt}));
  EXPECT_EQ(extra.hotkey(HotkeyAction::AddVertical), (Hotkey{'H', mod::Control | mod::Alt}));
  EXPECT_TRUE(extra.hotkey(HotkeyAction::Lock).empty());
}

}  // namespace
}  // namespace quillo
