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
      {"71", {'G', 0}},
      {"3953", {0x71, 0xF}},  // all four modifiers and F2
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

}  // namespace
}  // namespace quillo
