/*
 * Exercises IniStore, which parses raw bytes into an INI document, reads it with get, edits it
 * with set and writes it back with serialize, and also the ReadIniFile and WriteIniFile wrappers
 * over a headless file system. Read cases are table-driven: each parses one document, looks up one
 * section and key, and expects either a value or nullopt for "not found". Write cases compare
 * serialize output byte for byte, because set edits one line where it stands and keeps untouched
 * lines as they were, apart from line ends, which become CR LF. Hostile cases feed random and
 * oversized input and require a second round trip to be stable.
 */
#include "model/ini_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/headless/headless_files.h"

namespace quillo {
namespace {

using namespace std::literals;

// "k" + std::to_string(i) draws a false overlap warning from GCC 12 at -O3.
std::string Numbered(std::string_view name, int number) {
  // Appends the decimal number to the name, e.g. ("K", 31) gives "K31".
  std::string text(name);
  text += std::to_string(number);
  return text;
}

// Section and key are passed to get exactly as written, so letter case and blanks in them are part
// of the case; an expected nullopt means get must find nothing.
struct ReadCase {
  const char* what;
  std::string document;
  std::string section;
  std::string key;
  std::optional<std::string> expected;
};

// Each ReadCase in the Cases list below runs as its own parameterised test.
class IniStoreRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniStoreRead, ReadsAsTheProfileFunctionsDo) {
  const ReadCase& c = GetParam();
  const IniStore store(c.document);
  const auto value = store.get(c.section, c.key);
  // The result is copied into an owned std::string inside a std::optional, so it can be compared
  // with expected, and a missing key compares as nullopt.
  const std::optional<std::string> read =
      value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
  EXPECT_EQ(read, c.expected) << c.what;
}

// Names match in any letter case and after trimming blanks, one matching pair of quotes is
// removed, only the first '=' splits, and the first matching section and key win. For example,
// "[A] k=1 [a] k=2 j=3" asked for A/j gives nothing, because lookup stops in the first [A], which
// has no j. A UTF-8 mark is skipped only once and only at the very start of the document.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreRead,
    ::testing::Values(
        ReadCase{"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
        ReadCase{"section name in another case", "[LineCommon]\r\nLineCount=3\r\n", "LINECOMMON",
                 "LineCount", "3"},
        ReadCase{"key name in another case", "[A]\r\nHKnobPos=5\r\n", "A", "hknobpos", "5"},
        ReadCase{"blanks around name and value", "[A]\r\n  Fat \t=\t 7  \r\n", "A", "Fat", "7"},
        ReadCase{"blanks inside a value stay", "[A]\r\nk= a b \r\n", "A", "k", "a b"},
        ReadCase{"double quotes are stripped", "[A]\r\nk=\" 12 \"\r\n", "A", "k", " 12 "},
        ReadCase{"single quotes are stripped", "[A]\r\nk='x'\r\n", "A", "k", "x"},
        ReadCase{"unmatched quotes stay", "[A]\r\nk=\"x'\r\n", "A", "k", "\"x'"},
        ReadCase{"a lone quote stays", "[A]\r\nk=\"\r\n", "A", "k", "\""},
        ReadCase{"only the first '=' splits", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        ReadCase{"empty value", "[A]\r\nk=\r\n", "A", "k", ""},
        ReadCase{"missing key", "[A]\r\nk=1\r\n", "A", "j", std::nullopt},
        ReadCase{"missing section", "[A]\r\nk=1\r\n", "B", "k", std::nullopt},
        ReadCase{"key of the section above does not leak", "[A]\r\nk=1\r\n[B]\r\n", "B", "k",
                 std::nullopt},
        ReadCase{"first of two keys wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        ReadCase{"first of two sections wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "j",
                 std::nullopt},
        ReadCase{"text before the first header is in no section", "k=1\r\n[A]\r\n", "A", "k",
                 std::nullopt},
        ReadCase{"a line without '=' is no key", "[A]\r\nk\r\n", "A", "k", std::nullopt},
        ReadCase{"indented header", "  [A]  \r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"blanks inside the brackets", "[ A\t]\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"names asked for are trimmed", "[A]\r\nk=1\r\n", " A ", "\tk ", "1"},
        ReadCase{"an empty key name", "[A]\r\n =v\r\n", "A", "", "v"},
        ReadCase{"the last ']' closes the name", "[A]]\r\nk=1\r\n", "A]", "k", "1"},
        ReadCase{"text after the header's ']'", "[A] ; note\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"a header without ']' starts no section", "[A]\r\n[B\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"LF line ends", "[A]\nk=1\nj=2\n", "A", "j", "2"},
        ReadCase{"CR line ends", "[A]\rk=1\rj=2", "A", "j", "2"},
        ReadCase{"no line end at the end", "[A]\r\nk=1", "A", "k", "1"},
        ReadCase{"NUL bytes are ordinary bytes", "[A]\r\nk=1\0002\r\n"s, "A", "k", "1\0002"s},
        ReadCase{"end-of-file byte is a blank", "[A]\r\nk=1\x1a\r\n", "A", "k", "1"},
        ReadCase{"ANSI bytes kept", "[A]\r\nk=\x83\x65\x83\x58\r\n", "A", "k", "\x83\x65\x83\x58"},
        ReadCase{"a UTF-8 mark before the first header", "\xEF\xBB\xBF[General]\r\nFat=3\r\n",
                 "General", "Fat", "3"},
        ReadCase{"a UTF-8 mark before an indented header", "\xEF\xBB\xBF  [A]\nk=1\n", "A", "k",
                 "1"},
        ReadCase{"a UTF-8 mark before a key of no section", "\xEF\xBB\xBFk=1\r\n[A]\r\n", "A", "k",
                 std::nullopt},
        ReadCase{"only the very first bytes are a mark", "[A]\r\n\xEF\xBB\xBF[B]\r\nk=1\r\n", "B",
                 "k", std::nullopt},
        ReadCase{"a mark is taken once", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k",
                 std::nullopt}));

// An editor's "UTF-8 with BOM" puts EF BB BF before the first header; the section is still
// found, the mark comes back on writing, and a write goes into that section instead of adding
// a second one at the end.
TEST(IniStoreUtf8Mark, IsKeptAndTheFirstSectionIsWrittenInPlace) {
  // The mark sits directly before the first header, on the same line.
  IniStore store(
      "\xEF\xBB\xBF[General]\r\nFat=3\r\nKnobSize=15\r\n[LineCommon]\r\nLineCount=0\r\n");
  EXPECT_TRUE(store.hasUtf8Mark());
  // There are two sections, so the mark neither hides [General] nor adds an unnamed section.
  EXPECT_EQ(store.sectionCount(), 2U);
  // Fat is replaced in its line, and SaveIni goes after KnobSize, the last key of [General],
  // rather than into a new [General] at the end.
  store.set("General", "Fat", "5");
  store.set("General", "SaveIni", "1");
  const std::string written = store.serialize();
  EXPECT_EQ(written,
            "\xEF\xBB\xBF[General]\r\nFat=5\r\nKnobSize=15\r\nSaveIni=1\r\n"
            "[LineCommon]\r\nLineCount=0\r\n");
  // Parsing the written text again keeps the mark and gives the same bytes, so the mark survives
  // repeated round trips.
  const IniStore again(written);
  EXPECT_TRUE(again.hasUtf8Mark());
  EXPECT_EQ(again.serialize(), written);
  EXPECT_EQ(again.get("General", "KnobSize"), "15");

  IniStore plain("[General]\r\nFat=3\r\n");
  EXPECT_FALSE(plain.hasUtf8Mark());
  EXPECT_EQ(plain.serialize(), "[General]\r\nFat=3\r\n");
  // A document holding only the mark comes back as only the mark, with no CR LF added, unlike
  // trailing text, which gains a line end.
  EXPECT_EQ(IniStore("\xEF\xBB\xBF").serialize(), "\xEF\xBB\xBF");
}

TEST(IniStoreRead, CutsLongValuesAsTheFixedReadBufferDoes) {
  const std::string longValue(5000, '7');
  // Both values are 5000 bytes long, well beyond kMaxValueBytes.
  const IniStore store("[A]\r\nk=" + longValue + "\r\nj=\"" + longValue + "\"\r\n");
  EXPECT_EQ(store.get("A", "k")->size(), IniStore::kMaxValueBytes);
  // The quoted value comes back as kMaxValueBytes sevens with no quote character, so the opening
  // quote does not count toward the limit.
  EXPECT_EQ(*store.get("A", "j"), std::string(IniStore::kMaxValueBytes, '7'));
}

TEST(IniStoreWrite, WritesEveryLineEndAsCrLf) {
  // A lone CR, a lone LF and CR LF each end one line: "\r\r" gives two empty lines, and the
  // unterminated "tail" gains a CR LF.
  const IniStore store("; a\rb\n\n[A]\nk=1\r\n\r\rtail");
  EXPECT_EQ(store.serialize(), "; a\r\nb\r\n\r\n[A]\r\nk=1\r\n\r\n\r\ntail\r\n");
}

TEST(IniStoreWrite, ReplacesAValueWhereItStandsAndKeepsEveryOtherByte) {
  IniStore store(
      "; comment\r\n[General]\r\n  Fat = 3 \r\nKnobType=1\r\n\r\n[Other]\r\nx=\x83\x65\r\n");
  // Section and key are matched in any letter case. The line is rewritten from its trimmed name as
  // found in the document, "Fat", so the blanks go. The comment, the blank line and the high bytes
  // in [Other] come out unchanged.
  store.set("general", "FAT", "5");
  EXPECT_EQ(store.serialize(),
            "; comment\r\n[General]\r\nFat=5\r\nKnobType=1\r\n\r\n[Other]\r\nx=\x83\x65\r\n");
}

TEST(IniStoreWrite, AddsANewKeyAfterTheLastKeyOfItsSection) {
  // New keys go right after the last key line of their section, so the comment and blank line
  // after k stay between the new keys and [B]. A key added to the last section goes at the end.
  IniStore store("[A]\r\nk=1\r\n; about B\r\n\r\n[B]\r\nm=2\r\n");
  store.set("a", "j", "3");
  store.set("A", "i", "4");
  store.set("B", "n", "5");
  EXPECT_EQ(store.serialize(),
            "[A]\r\nk=1\r\nj=3\r\ni=4\r\n; about B\r\n\r\n[B]\r\nm=2\r\nn=5\r\n");
}

TEST(IniStoreWrite, AddsANewSectionAtTheEnd) {
  // The input has LF ends and no final line end. A new section is appended as a header plus its
  // key, and a later set into B still lands inside B, before [C].
  IniStore store("[A]\nk=1");
  store.set("B", "m", "2");
  store.set("C", "n", "3");
  store.set("B", "o", "4");
  EXPECT_EQ(store.serialize(), "[A]\r\nk=1\r\n[B]\r\nm=2\r\no=4\r\n[C]\r\nn=3\r\n");
}

TEST(IniStoreWrite, WritesIntoTheFirstOfTwoSectionsOfOneName) {
  // Both the replace and the add act on the first [A], the same section reads use, and the second
  // [A] keeps k=2.
  IniStore store("[A]\r\nk=1\r\n[A]\r\nk=2\r\n");
  store.set("A", "k", "9");
  store.set("A", "j", "8");
  EXPECT_EQ(store.serialize(), "[A]\r\nk=9\r\nj=8\r\n[A]\r\nk=2\r\n");
}

TEST(IniStoreWrite, ANewKeyIsReadBackAndReplacedAgain) {
  // A default-constructed store is empty. The first set creates [S] spelled as given, and a later
  // set in other letter case reuses both the section and the key, keeping "S" and "Key".
  IniStore store;
  store.set("S", "Key", "1");
  store.set("s", "KEY", "2");
  EXPECT_EQ(*store.get("S", "key"), "2");
  EXPECT_EQ(store.serialize(), "[S]\r\nKey=2\r\n");
  EXPECT_TRUE(store.hasSection("s"));
  EXPECT_EQ(store.sectionCount(), 1U);
}

TEST(IniStoreWrite, RefusesNamesAndValuesThatWouldWriteAnotherDocument) {
  IniStore store;
  // These names are empty, contain brackets, '=', a line break or NUL, or have outer blanks. Each
  // is refused as a section and as a key, and a value with a line break is refused too.
  for (const std::string_view bad :
       {""sv, "a]b"sv, "[a"sv, "a=b"sv, " a"sv, "a "sv, "a\r\nb"sv, std::string_view("a\0b", 3)}) {
    EXPECT_THROW(store.set(bad, "k", "1"), std::invalid_argument) << bad;
    EXPECT_THROW(store.set("S", bad, "1"), std::invalid_argument) << bad;
  }
  EXPECT_THROW(store.set("S", "k", "1\n2"), std::invalid_argument);
  // Every refused set throws before changing anything, so the store stays empty.
  EXPECT_EQ(store.serialize(), "");
}

// Small sections are searched in order, large ones through the hash index: both read and write
// the same way, the first of two keys of one name winning.
TEST(IniStoreWrite, SectionsOfEverySizeBehaveAlike) {
  // Each count builds a fresh store, with counts from 1 to 100 including 31, 32 and 33.
  for (const int keys : {1, 31, 32, 33, 100}) {
    // [Before] and [After] both hold k1, so a lookup that strayed out of A would return "b" or
    // "a".
    std::string text = "[Before]\r\nk1=b\r\n[A]\r\n";
    for (int i = 0; i < keys; ++i) {
      const std::string number = std::to_string(i);
      text.append("k").append(number).append("=").append(number).append("\r\n");
    }
    // K0=duplicate after the numbered keys must lose to the first k0 in every read and write.
    text += "K0=duplicate\r\n; tail\r\n[After]\r\nk1=a\r\n";
    IniStore store(text);
    for (int i = 0; i < keys; ++i) {
      EXPECT_EQ(store.get("a", Numbered("K", i)), std::to_string(i)) << keys;
    }
    EXPECT_FALSE(store.get("A", Numbered("k", keys)).has_value()) << keys;
    // Only the first k0 is replaced. The 40 new keys then grow even the one-key section to 42
    // keys.
    store.set("A", "K0", "first");
    for (int i = 0; i < 40; ++i) store.set("A", Numbered("new", i), "n");
    EXPECT_EQ(*store.get("A", "k0"), "first") << keys;
    EXPECT_EQ(*store.get("A", "NEW39"), "n") << keys;
    EXPECT_EQ(*store.get("Before", "k1"), "b") << keys;
    EXPECT_EQ(*store.get("After", "k1"), "a") << keys;
    const std::string out = store.serialize();
    // In the output, k0 keeps its place right after [A], and the new keys follow the last key
    // line, K0=duplicate, in the order they were set, still before "; tail".
    EXPECT_NE(out.find("[A]\r\nk0=first\r\n"), std::string::npos) << keys;
    EXPECT_NE(out.find("K0=duplicate\r\nnew0=n\r\n"), std::string::npos) << keys;
    EXPECT_NE(out.find("new39=n\r\n; tail\r\n[After]"), std::string::npos) << keys;
  }
}

TEST(IniStoreMove, AMovedStoreStillReadsAndWrites) {
  IniStore first("[A]\nk=1");  // short enough to live inside a string object
  IniStore second = std::move(first);
  IniStore third;
  // third is default-constructed, so the move assignment replaces an empty store.
  third = std::move(second);
  EXPECT_EQ(*third.get("A", "k"), "1");
  third.set("A", "j", "2");
  EXPECT_EQ(third.serialize(), "[A]\r\nk=1\r\nj=2\r\n");
}

// Whatever the bytes, parsing never fails, and the document written back reads the same way and
// is written back identically once its line ends are CR LF.
TEST(IniStoreHostile, AnyBytesParseAndRoundTrip) {
  // A fixed seed gives every run the same 200 inputs, so any failure can be repeated.
  std::mt19937 random(20240611);
  // The s suffix keeps the embedded NUL and the bytes after it. Odd rounds draw only from these
  // characters, which form headers, keys, quotes and line ends far more often than random bytes
  // do.
  const std::string alphabet = "[]=;\r\n \t\"'\x1a\0abcAB01$x\x83\xff"s;
  for (int round = 0; round < 200; ++round) {
    std::string bytes(static_cast<std::size_t>(random() % 2000), '\0');
    for (char& c : bytes) {
      c = round % 2 == 0 ? static_cast<char>(random() & 0xFF)
                         : alphabet[random() % alphabet.size()];
    }
    const IniStore store(bytes);
    // Only the second serialize is compared: the first one may change line ends, and its result
    // must then be a fixed point.
    const std::string once = store.serialize();
    const IniStore again(once);
    EXPECT_EQ(again.serialize(), once) << "round " << round;
    // Every lookup, including the empty section name, must agree between the two stores, so
    // normalising line ends never changes what is read.
    for (const char* section : {"a", "A", "b", ""}) {
      for (const char* key : {"a", "b", "x", "0"}) {
        EXPECT_EQ(store.get(section, key), again.get(section, key)) << "round " << round;
      }
    }
  }
}

TEST(IniStoreHostile, OverlongLinesAndManyLinesParse) {
  // A 3 MiB value, then 600,000 lines cycling through seven section names, then [Z]. All line ends
  // are already CR LF, so serialize must return every byte, including the part of the value that
  // get cuts off.
  std::string bytes = "[A]\r\nk=" + std::string(std::size_t{3} * 1024 * 1024, 'x') + "\r\n";
  for (int i = 0; i < 200000; ++i) bytes += "[S" + std::to_string(i % 7) + "]\r\nk=1\r\nnoise\r\n";
  bytes += "[Z]\r\nlast=ok\r\n";
  const IniStore store(bytes);
  EXPECT_EQ(store.get("A", "k")->size(), IniStore::kMaxValueBytes);
  EXPECT_EQ(*store.get("Z", "last"), "ok");
  EXPECT_EQ(store.serialize(), bytes);
}

// Each test gets its own fixture, so files put into files_ do not carry over between tests.
class IniFileTest : public ::testing::Test {
 protected:
  headless::Files files_;
  const std::string path_ = "C:\\Quillo\\a.ini";
};

// A missing file and a file that exists but cannot be read both yield an empty store, and status
// tells them apart.
TEST_F(IniFileTest, AMissingOrUnreadableFileReadsAsAnEmptyStore) {
  IniFile missing = ReadIniFile(files_, path_);
  EXPECT_EQ(missing.status, ui::ReadStatus::NotFound);
  EXPECT_EQ(missing.store.serialize(), "");

  files_.putFile(path_, "[A]\r\nk=1\r\n");
  files_.setUnreadable(path_, true);
  IniFile locked = ReadIniFile(files_, path_);
  EXPECT_EQ(locked.status, ui::ReadStatus::Unreadable);
  EXPECT_FALSE(locked.store.get("A", "k").has_value());
}

TEST_F(IniFileTest, AFileBeyondTheBoundIsReadOnlyUpToIt) {
  std::string bytes = "[A]\r\nfirst=1\r\n";
  // The filler ends 4 bytes short of kMaxIniFileBytes, so the bound falls right after "\r\n[B".
  // The kept text ends in a header with no ']', which starts no section.
  bytes += std::string(kMaxIniFileBytes - bytes.size() - 4, ';');
  bytes += "\r\n[B]\r\nbeyond=1\r\n";
  files_.putFile(path_, bytes);
  const IniFile file = ReadIniFile(files_, path_);
  EXPECT_EQ(file.status, ui::ReadStatus::Ok);
  // The cut is reported through truncated while status stays Ok.
  EXPECT_TRUE(file.truncated);
  EXPECT_EQ(*file.store.get("A", "first"), "1");
  EXPECT_FALSE(file.store.hasSection("B"));
}

TEST_F(IniFileTest, AFailedWriteReportsThePathAndLeavesTheFileAsItWas) {
  files_.putFile(path_, "[A]\r\nk=1\r\n");
  // A read-only file makes the replace step fail. WriteIniFile throws FileWriteError carrying the
  // path and the step, and the file keeps its old bytes.
  files_.setReadOnly(path_, true);
  IniStore store;
  store.set("A", "k", "2");
  try {
    WriteIniFile(files_, path_, store);
    FAIL() << "the write was not refused";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(std::string(error.what()), path_ + " に書き込めません");
    EXPECT_EQ(error.path(), path_);
    EXPECT_EQ(error.step(), ui::WriteStatus::CannotReplace);
  }
  EXPECT_EQ(files_.contents(path_), "[A]\r\nk=1\r\n");

  files_.setReadOnly(path_, false);
  // With the flag cleared, the same store writes, and the file then holds exactly serialize's
  // output.
  WriteIniFile(files_, path_, store);
  EXPECT_EQ(files_.contents(path_), "[A]\r\nk=2\r\n");
}

}  // namespace
}  // namespace quillo
