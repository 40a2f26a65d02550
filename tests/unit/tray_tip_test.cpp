#include "widgets/tray_tip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quillo::AnsiLength;
using quillo::CutToAnsiBytes;

TEST(TrayTipTest, AnsiLengthCountsShiftJisBytes) {
  struct Case {
    std::string text;
    std::size_t bytes;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"Quillo", 6},
      {"あ", 2},                // hiragana
      {"ロック", 6},            // katakana
      {"現在", 4},              // kanji
      {"ｸｲﾙ", 3},               // half-width katakana U+FF78.. take one byte each
      {"\xEF\xBD\xA1", 1},      // U+FF61, the first half-width character
      {"\xEF\xBE\x9F", 1},      // U+FF9F, the last
      {"\xEF\xBD\xA0", 2},      // U+FF60, just before them
      {"\xEF\xBF\xA0", 2},      // U+FFE0, just after them
      {"Ｑ", 2},                // full-width Latin
      {"é", 2},                 // other non-ASCII characters count two
      {"\xF0\x9F\x98\x80", 2},  // outside the BMP
      {"Quillo (現在 3 Line)", 20},
      {"\xFF", 2},      // a stray byte: a replacement character
      {"\xE7\x8F", 4},  // a cut sequence: two stray bytes
      {"\xC0\xAF", 4},  // an overlong form is two stray bytes
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiLength(c.text), c.bytes) << c.text;
}

TEST(TrayTipTest, CutKeepsWholeCharactersOnly) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"abcdef", 4, "abcd"},
      {"ab現在", 3, "ab"},  // the kanji's second byte would be the fourth
      {"ab現在", 4, "ab現"},
      {"ab現在", 5, "ab現"},
      {"ab現在", 6, "ab現在"},
      {"aｱｲ", 2, "aｱ"},
      {"現", 1, ""},
      {"abc", 0, ""},
      {"a\xFF"
       "b",
       3, "a\xFF"},  // a stray byte counts two but is never split from itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutToAnsiBytes(c.text, c.max), c.kept) << c.text << " to " << c.max;
    EXPECT_LE(AnsiLength(CutToAnsiBytes(c.text, c.max)), c.max);
  }
}

}  // namespace
