// The encodings of the program's text files: UTF-16 turned into the code page 932 bytes the INI
// store keeps and back, the byte-order marks, and files that are no text of their encoding.

#include "model/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/settings_file.h"
#include "platform/headless/headless_files.h"

namespace quillo {
namespace {

constexpr ui::Rect kWorkArea{0, 0, 1280, 800};
const std::vector<ui::Monitor> kOneMonitor =
    ui::SingleMonitor({kWorkArea.right, kWorkArea.bottom}, kWorkArea);
constexpr const char* kPath = "C:\\Quillo\\Tervo.Ini";

// UTF-16 with its mark, from UTF-16 code units.
std::string Utf16(std::u16string_view text, bool bigEndian = false) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

struct CharacterCase {
  std::u16string character;
  std::string ansi;  // code page 932 bytes
};

TEST(TextEncoding, UnicodeCharactersBecomeTheirCodePage932Bytes) {
  const std::vector<CharacterCase> cases = {
      {u"A", "A"},
      {std::u16string(1, u'\0'), std::string(1, '\0')},
      {u"\u3042", "\x82\xA0"},  // HIRAGANA LETTER A
      {u"\u7DDA", "\x90\xFC"},  // a kanji
      {u"\u30BD", "\x83\x5C"},  // its trail byte is a backslash
      {u"\uFF71", "\xB1"},      // half-width katakana: one byte
      {u"\u2252", "\x81\xE0"},  // in two places of the code page: the lower one
      {u"\u2160", "\x87\x54"},  // the NEC special characters before the IBM extensions
      {u"\u2170", "\xFA\x40"},  // the IBM extensions before the NEC-selected ones
      {u"\u7E8A", "\xFA\x5C"},  // likewise for a kanji
      {u"\u20AC", "?"},         // no such character in the code page
      {u"\U0001F600", "?"},     // beyond the basic plane: one '?' for the pair
  };
  for (const CharacterCase& c : cases) {
    for (const bool bigEndian : {false, true}) {
      const DecodedText text = DecodeFileText(Utf16(c.character, bigEndian));
      EXPECT_EQ(text.encoding, bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le);
      EXPECT_EQ(text.ansi, c.ansi) << "U+" << std::hex << static_cast<int>(c.character[0]);
    }
    if (c.ansi != "?") {
      EXPECT_EQ(EncodeFileText(c.ansi, TextEncoding::Utf16Le), Utf16(c.character))
          << "U+" << std::hex << static_cast<int>(c.character[0]);
      EXPECT_EQ(EncodeFileText(c.ansi, TextEncoding::Utf16Be), Utf16(c.character, true));
    }
  }
}

struct FileCase {
  const char* name;
  std::string bytes;
  bool truncated;
  TextEncoding encoding;
  std::optional<std::string> ansi;
};

TEST(TextEncoding, TheFilesStartAnnouncesItsEncoding) {
  const std::vector<FileCase> cases = {
      {"ANSI", "[General]\r\nLockUse=1\r\n\x90\xFC", false, TextEncoding::Ansi,
       "[General]\r\nLockUse=1\r\n\x90\xFC"},
      {"UTF-8 with its mark, kept as bytes", "\xEF\xBB\xBF[A]\r\n", false, TextEncoding::Ansi,
       "\xEF\xBB\xBF[A]\r\n"},
      {"empty", "", false, TextEncoding::Ansi, ""},
      {"UTF-16 LE", Utf16(u"[General]\r\nLockUse=1\r\n"), false, TextEncoding::Utf16Le,
       "[General]\r\nLockUse=1\r\n"},
      {"UTF-16 BE", Utf16(u"[General]\r\nLockUse=1\r\n", true), false, TextEncoding::Utf16Be,
       "[General]\r\nLockUse=1\r\n"},
      {"UTF-16 LE, the mark alone", "\xFF\xFE", false, TextEncoding::Utf16Le, ""},
      {"UTF-16 without a mark is bytes", std::string("[\0A\0]\0", 6), false, TextEncoding::Ansi,
       std::string("[\0A\0]\0", 6)},
      {"UTF-16 of an odd length", Utf16(u"[A]") + "x", false, TextEncoding::Utf16Le, std::nullopt},
      {"a high surrogate alone", Utf16(u"[A]\xD800[B]"), false, TextEncoding::Utf16Le,
       std::nullopt},
      {"a low surrogate alone", Utf16(u"[A]\xDC00"), false, TextEncoding::Utf16Le, std::nullopt},
      {"a high surrogate at the end", Utf16(u"[A]\xD83D"), false, TextEncoding::Utf16Le,
       std::nullopt},
      {"cut in a code unit", Utf16(u"[A]") + "x", true, TextEncoding::Utf16Le, "[A]"},
      {"cut in a surrogate pair", Utf16(u"[A]\xD83D"), true, TextEncoding::Utf16Le, "[A]"},
  };
  for (const FileCase& c : cases) {
    const DecodedText text = DecodeFileText(c.bytes, c.truncated);
    EXPECT_EQ(text.encoding, c.encoding) << c.name;
    EXPECT_EQ(text.ansi, c.ansi) << c.name;
  }
}

TEST(TextEncoding, AnsiBytesStayAsTheyAreAndOddBytesBecomeAMiddleDot) {
  const std::string bytes = "a\x90\xFC\xB1\x81\x20\x85\x40\xFF\x81";
  EXPECT_EQ(EncodeFileText(bytes, TextEncoding::Ansi), bytes);
  // A lead byte without a trail byte, a pair that stands for nothing and a byte that stands
  // for nothing each give one U+30FB; the byte after a lone lead byte is read on its own.
  EXPECT_EQ(EncodeFileText(bytes, TextEncoding::Utf16Le),
            Utf16(u"a\u7DDA\uFF71\u30FB \u30FB\uF8F3\u30FB"));
}

TEST(TextEncoding, EveryCharacterOfTheCodePageComesBackAsItWent) {
  std::string ansi;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      ansi = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string wide = EncodeFileText(ansi, TextEncoding::Utf16Le);
      if (wide == Utf16(u"\u30FB")) continue;  // no character there
      const std::optional<std::string> back = DecodeFileText(wide).ansi;
      ASSERT_TRUE(back.has_value());
      // A character with two places in the code page comes back in the one the platform
      // writes, which stands for the same character.
      EXPECT_EQ(EncodeFileText(*back, TextEncoding::Utf16Le), wide) << lead << " " << trail;
    }
  }
}

TEST(TextEncoding, AUtf16SettingsFileIsReadAndWrittenBackInUtf16) {
  const std::u16string text =
      u"; \u8A2D\u5B9A\r\n[General]\r\nLockUse=1\r\nSaveIni=1\r\n[LineCommon]\r\nLineCount=2\r\n"
      u"[Line0001]\r\nX=300\r\n[Line0002]\r\nAspect=1\r\nY=200\r\n";
  for (const bool bigEndian : {false, true}) {
    headless::Files files;
    files.putFile(kPath, Utf16(text, bigEndian));
    const StartupSettings startup = ReadSettings(files, kOneMonitor);
    EXPECT_EQ(startup.fileStatus, ui::ReadStatus::Ok);
    EXPECT_TRUE(startup.general.LockUse);
    ASSERT_EQ(startup.lines.size(), 2U);
    EXPECT_EQ(startup.lines[0].position.x, 300);
    EXPECT_EQ(startup.lines[1].position.y, 200);

    SaveSettings(files, startup.general, startup.lines, startup.fileEncoding);
    const std::string ansi = BuildSettings(startup.general, startup.lines).serialize();
    EXPECT_EQ(files.contents(kPath),
              EncodeFileText(ansi, bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le));
    EXPECT_EQ(files.contents(kPath)->substr(0, 4),
              bigEndian ? std::string("\xFE\xFF\0[", 4) : std::string("\xFF\xFE[\0", 4));
  }
}

TEST(TextEncoding, AnAnsiSettingsFileIsWrittenBackAsBytes) {
  headless::Files files;
  files.putFile(kPath, "[General]\r\nLockUse=1\r\n");
  const StartupSettings startup = ReadSettings(files, kOneMonitor);
  SaveSettings(files, startup.general, startup.lines, startup.fileEncoding);
  EXPECT_EQ(files.contents(kPath), BuildSettings(startup.general, startup.lines).serialize());
}

TEST(TextEncoding, AUtf16LineSetKeepsItsEncodingWhenItIsWrittenInto) {
  headless::Files files;
  const std::string path = "C:\\Quillo\\temp\\qo_  198452.tmp";
  files.putFile(path, Utf16(u"[Mine]\r\nNote=\u7DDA\r\n[LineCommon]\r\nLineCount=1\r\n", true));
  const LoadedLineSet loaded = LoadLineSetFile(files, path, LineSettings{}, kOneMonitor);
  ASSERT_EQ(loaded.lines.size(), 1U);
  SaveLineSetFile(files, path, loaded.lines, false);
  const DecodedText text = DecodeFileText(*files.contents(path));
  EXPECT_EQ(text.encoding, TextEncoding::Utf16Be);
  ASSERT_TRUE(text.ansi.has_value());
  EXPECT_EQ(text.ansi->rfind("[Mine]\r\nNote=\x90\xFC\r\n[LineCommon]\r\nLineCount=1\r\n", 0), 0U);
}

}  // namespace
}  // namespace quillo
