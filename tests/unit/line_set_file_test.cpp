/*
 * Tests for writing a set of lines into an INI store and reading it back. SaveLineSet writes a
 * LineCommon section with LineCount and then one section per line. LoadLineSet reads no more lines
 * than that count or a bound. Each missing key is filled from a fixed default or from the template
 * it is given, and each position is checked against the monitors. ParseIniInteger decides which
 * value texts count as numbers. LoadLineSetFile and SaveLineSetFile do the same through an
 * in-memory file system, and the shared fixtures RedLine and kRedLineFile are one line and its
 * exact file text.
 */
#include "model/line_set_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model_printers.h"
#include "monitor_layouts.h"
#include "platform/headless/headless_files.h"
#include "ui_printers.h"

namespace quillo {

namespace {

using namespace std::literals;

// The work area covers the whole monitor, so nothing is cut off at its left or top edges.
constexpr ui::Rect kWorkArea{0, 0, 1024, 740};
// The monitor is exactly the size of the work area, so the work area's right and bottom edges are
// also the monitor's far edges.
const std::vector<ui::Monitor> kOneMonitor =
    ui::SingleMonitor({kWorkArea.right, kWorkArea.bottom}, kWorkArea);

// A template unlike the built-in one in every field, so that a default taken from it shows.
LineSettings OddTemplate() {
  // The default tests run with both this template and LineSettings{}. A key that follows the
  // template then shows up as a different value in each run, while a key with a fixed default
  // gives the same value in both.
  LineSettings t;
  t.Color = 0x123456;
  t.Fat = 7;
  t.Aspect = aspect::Horizontal;
  t.ShowKnob = false;
  t.KnobType = knob_type::Rectangular;
  t.KnobSize = 15;
  t.HKnobPosType = knob_pos::Start;
  t.HKnobPos = 33;
  t.VKnobPosType = knob_pos::Free;
  t.VKnobPos = 44;
  return t;
}

// One red line: vertical at x = 300, a free triangular medium knob 400 pixels below the
// window's top.
StoredLine RedLine() {
  StoredLine l;
  l.settings.Color = 0x000000FF;
  l.settings.Fat = 1;
  l.settings.Aspect = aspect::Vertical;
  l.settings.ShowKnob = true;
  l.settings.KnobType = knob_type::Triangular;
  l.settings.KnobSize = 10;
  l.settings.HKnobPosType = knob_pos::Free;
  l.settings.HKnobPos = 400;
  l.settings.VKnobPosType = knob_pos::End;
  // 1014 is the value CompleteTemplate gives for a 1024x740 work area with knob size 10, as
  // line_settings_test shows.
  l.settings.VKnobPos = 1014;
  // y is 0 and x is 300, both inside kOneMonitor, so this vertical line loads in place and not at
  // the cursor.
  l.position = {300, 0};
  return l;
}

// These are the exact bytes SaveLineSet writes for {RedLine()}. Lines end in CRLF, keys come in a
// fixed order, and the colour, enums and bool are written as decimal integers, such as Color=255
// for 0x000000FF and ShowKnob=1 for true.
const char* const kRedLineFile =
    "[LineCommon]\r\n"
    "LineCount=1\r\n"
    "[Line0001]\r\n"
    "Color=255\r\n"
    "Fat=1\r\n"
    "Aspect=0\r\n"
    "ShowKnob=1\r\n"
    "KnobType=1\r\n"
    "KnobSize=10\r\n"
    "HKnobPosType=1\r\n"
    "HKnobPos=400\r\n"
    "VKnobPosType=2\r\n"
    "VKnobPos=1014\r\n"
    "X=300\r\n"
    "Y=0\r\n";

// Each copy gets x equal to its index, so any section can be identified by its X. For example,
// Numbered(3) writes X=0, X=1 and X=2 into Line0001, Line0002 and Line0003.
std::vector<StoredLine> Numbered(std::size_t count) {
  std::vector<StoredLine> lines(count, RedLine());
  for (std::size_t i = 0; i < count; ++i) lines[i].position.x = static_cast<std::int32_t>(i);
  return lines;
}

TEST(SaveLineSet, WritesTheWorkedExampleByteForByte) {
  IniStore store;
  const std::vector<StoredLine> lines{RedLine()};
  SaveLineSet(store, lines);
  EXPECT_EQ(store.serialize(), kRedLineFile);
}

TEST(LoadLineSet, ReadsTheWorkedExampleBack) {
  // Every key is present in the text, so nothing is taken from the odd template. requested holds
  // the LineCount that was read.
  const LoadedLineSet loaded = LoadLineSet(IniStore(kRedLineFile), OddTemplate(), kOneMonitor);
  EXPECT_EQ(loaded.lines, std::vector<StoredLine>{RedLine()});
  EXPECT_EQ(loaded.requested, 1);
  EXPECT_FALSE(loaded.tooMany());
}

// Extreme values must survive the write-then-parse path unchanged: an all-ones colour, negative
// knob offsets and the int32 limits.
TEST(SaveLineSet, RoundTripsValuesAtTheEndsOfTheirRanges) {
  std::vector<StoredLine> lines = Numbered(3);
  lines[0].settings.Color = 0xFFFFFFFF;
  lines[0].settings.HKnobPos = -5;
  lines[1].settings.Fat = std::numeric_limits<std::int32_t>::max();
  lines[1].settings.VKnobPos = std::numeric_limits<std::int32_t>::min();
  lines[2].settings.ShowKnob = false;
  lines[2].settings.Aspect = aspect::Horizontal;
  // A horizontal line is placed by y. 740 is the work area's bottom edge, which is the last
  // position kept, so this line still loads in place.
  lines[2].position = {-20, 740};
  IniStore store;
  SaveLineSet(store, lines);
  // Negative numbers are written in decimal with a minus sign, and a false bool is written as 0.
  EXPECT_EQ(*store.get("Line0001", "HKnobPos"), "-5");
  EXPECT_EQ(*store.get("Line0003", "ShowKnob"), "0");
  EXPECT_EQ(LoadLineSet(IniStore(store.serialize()), OddTemplate(), kOneMonitor).lines, lines);
}

// Numbers are padded with zeros to four digits. Wider numbers are written out in full and never
// cut short.
TEST(LineSectionName, PadsToFourDigitsAndGrowsBeyond) {
  EXPECT_EQ(LineSectionName(1), "Line0001");
  EXPECT_EQ(LineSectionName(42), "Line0042");
  EXPECT_EQ(LineSectionName(9999), "Line9999");
  EXPECT_EQ(LineSectionName(10000), "Line10000");
  EXPECT_EQ(LineSectionName(123456), "Line123456");
}

// The loader is given a monitor 20000 pixels wide so that each vertical line at x 0..9999 falls on
// it. The last argument raises the bound to 10000 so that all the lines are read.
TEST(SaveLineSet, StoresThe10000thLineInSectionLine10000) {
  IniStore store;
  SaveLineSet(store, Numbered(10000));
  EXPECT_EQ(*store.get("LineCommon", "LineCount"), "10000");
  EXPECT_EQ(*store.get("Line9999", "X"), "9998");
  EXPECT_EQ(*store.get("Line10000", "X"), "9999");
  EXPECT_FALSE(store.hasSection("Line10001"));
  const LoadedLineSet loaded =
      LoadLineSet(store, OddTemplate(), ui::SingleMonitor({20000, 740}, {0, 0, 20000, 740}), 10000);
  ASSERT_EQ(loaded.lines.size(), 10000U);
  EXPECT_EQ(loaded.lines.back().position.x, 9999);
}

// An empty set still writes the LineCommon section with LineCount=0, and loading it gives no lines
// and no tooMany.
TEST(SaveLineSet, AnEmptySetWritesCountZeroAndLoadsNothing) {
  IniStore store;
  SaveLineSet(store, {});
  EXPECT_EQ(store.serialize(), "[LineCommon]\r\nLineCount=0\r\n");
  const LoadedLineSet loaded = LoadLineSet(store, OddTemplate(), kOneMonitor);
  EXPECT_TRUE(loaded.lines.empty());
  EXPECT_FALSE(loaded.tooMany());
}

// Saving three lines over five leaves the old Line0004 and Line0005 sections as they were. Only
// sections 1 to 3 and LineCount are rewritten, and loading goes by the count, so the two leftover
// sections are ignored.
TEST(SaveLineSet, KeepsSectionsOfALargerEarlierSet) {
  IniStore store;
  SaveLineSet(store, Numbered(5));
  const std::string line4 = "[Line0004]\r\nColor=255\r\nFat=1\r\nAspect=0\r\nShowKnob=1\r\n";
  SaveLineSet(store, std::vector<StoredLine>(3, RedLine()));
  const std::string text = store.serialize();
  EXPECT_NE(text.find(line4), std::string::npos);
  EXPECT_EQ(*store.get("Line0005", "X"), "4");
  EXPECT_EQ(*store.get("Line0002", "X"), "300");
  EXPECT_EQ(*store.get("LineCommon", "LineCount"), "3");
  EXPECT_EQ(LoadLineSet(store, OddTemplate(), kOneMonitor).lines.size(), 3U);
}

// expect changes the written line into what loading must give once key is removed, using the
// template where that key defaults from it.
struct MissingKeyCase {
  const char* key;
  void (*expect)(StoredLine& line, const LineSettings& templ);  // puts the default in place
};

class LoadLineSetDefaults : public ::testing::TestWithParam<MissingKeyCase> {};

// A section with every key but one, all of them unlike their defaults: the missing one takes
// its default, the others stay as written.
TEST_P(LoadLineSetDefaults, AMissingKeyTakesItsDefault) {
  StoredLine written;
  // Each written value differs from its fixed default, so a key that was left in place can be told
  // apart from one that took its default.
  written.settings = {0x00ABCDEF,     9,   aspect::Horizontal, true, knob_type::Round, 5,
                      knob_pos::Free, 123, knob_pos::Start,    321};
  written.position = {77, 88};
  IniStore full;
  SaveLineSet(full, std::vector<StoredLine>{written});
  std::string text = full.serialize();
  const std::string line = std::string(GetParam().key) + "=";
  // The search includes the leading CRLF so that only a key at the start of a line matches. For
  // example, "X=" does not match inside "HKnobPos=".
  const std::size_t at = text.find("\r\n" + line);
  ASSERT_NE(at, std::string::npos);
  // The erase starts after the CRLF and runs up to the next CRLF, which it includes. For
  // "\r\nFat=9\r\n", it removes "Fat=9\r\n", which is 7 bytes, or 5 plus 2.
  text.erase(at + 2, text.find("\r\n", at + 2) - at);

  for (const LineSettings& templ : {OddTemplate(), LineSettings{}}) {
    StoredLine expected = written;
    GetParam().expect(expected, templ);
    EXPECT_EQ(LoadLineSet(IniStore(text), templ, kOneMonitor).lines,
              std::vector<StoredLine>{expected});
  }
}

// Color, Fat and Aspect fall back to fixed values whatever the template holds, while the knob
// fields come from the template. A missing X becomes -1 without moving the line to the cursor,
// because a horizontal line is placed by y.
INSTANTIATE_TEST_SUITE_P(
    Keys, LoadLineSetDefaults,
    ::testing::Values(
        MissingKeyCase{"Color", [](StoredLine& l, const LineSettings&) { l.settings.Color = 0; }},
        MissingKeyCase{"Fat", [](StoredLine& l, const LineSettings&) { l.settings.Fat = 1; }},
        MissingKeyCase{"Aspect", [](StoredLine& l, const LineSettings&) { l.settings.Aspect = 0; }},
        MissingKeyCase{
            "ShowKnob",
            [](StoredLine& l, const LineSettings& tp) { l.settings.ShowKnob = tp.ShowKnob; }},
        MissingKeyCase{
            "KnobType",
            [](StoredLine& l, const LineSettings& tp) { l.settings.KnobType = tp.KnobType; }},
        MissingKeyCase{
            "KnobSize",
            [](StoredLine& l, const LineSettings& tp) { l.settings.KnobSize = tp.KnobSize; }},
        MissingKeyCase{"HKnobPosType",
                       [](StoredLine& l, const LineSettings& tp) {
                         l.settings.HKnobPosType = tp.HKnobPosType;
                       }},
        MissingKeyCase{
            "HKnobPos",
            [](StoredLine& l, const LineSettings& tp) { l.settings.HKnobPos = tp.HKnobPos; }},
        MissingKeyCase{"VKnobPosType",
                       [](StoredLine& l, const LineSettings& tp) {
                         l.settings.VKnobPosType = tp.VKnobPosType;
                       }},
        MissingKeyCase{
            "VKnobPos",
            [](StoredLine& l, const LineSettings& tp) { l.settings.VKnobPos = tp.VKnobPos; }},
        MissingKeyCase{"X", [](StoredLine& l, const LineSettings&) { l.position.x = -1; }},
        // The horizontal line without its Y is placed by no monitor: at the cursor.
        MissingKeyCase{"Y",
                       [](StoredLine& l, const LineSettings&) {
                         // -1 lies on no monitor, so this horizontal line goes to the cursor.
                         l.position.y = -1;
                         l.atCursor = true;
                       }}),
    [](const auto& test) { return std::string(test.param.key); });

TEST(LoadLineSet, AMissingSectionGivesABlackThinVerticalLineWithTheTemplatesKnob) {
  const LineSettings templ = OddTemplate();
  const LoadedLineSet loaded = LoadLineSet(
      IniStore("[LineCommon]\r\nLineCount=2\r\n[Line0002]\r\nX=5\r\n"), templ, kOneMonitor);
  ASSERT_EQ(loaded.lines.size(), 2U);
  LineSettings expected = templ;
  expected.Color = 0;
  expected.Fat = 1;
  expected.Aspect = aspect::Vertical;
  // A section that is missing takes every default. Its position is (-1, -1), and the vertical line
  // goes to the cursor because x = -1 is on no monitor.
  EXPECT_EQ(loaded.lines[0], (StoredLine{expected, {-1, -1}, true}));
  // Only X is given. 5 lies on the monitor, so this vertical line stays in place, and its y
  // remains the default -1.
  EXPECT_EQ(loaded.lines[1], (StoredLine{expected, {5, -1}, false}));
}

// Section and key names match whatever their case.
TEST(LoadLineSet, MatchesNamesWithoutRegardToCase) {
  const LoadedLineSet loaded = LoadLineSet(
      IniStore("[linecommon]\r\nlinecount=1\r\n[LINE0001]\r\ncolor=255\r\nshowKNOB=0\r\nx=9\r\n"),
      LineSettings{}, kOneMonitor);
  ASSERT_EQ(loaded.lines.size(), 1U);
  EXPECT_EQ(loaded.lines[0].settings.Color, 255U);
  EXPECT_FALSE(loaded.lines[0].settings.ShowKnob);
  EXPECT_EQ(loaded.lines[0].position.x, 9);
}

struct IntegerCase {
  std::string text;
  std::optional<std::int32_t> value;
};

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

// The whole string must parse; otherwise the result is nullopt. The failing text is printed next
// to a failure.
TEST_P(IniInteger, ParsesTheWholeValueOrNothing) {
  EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().value) << "\"" << GetParam().text << "\"";
}

// Decimal numbers take an optional sign and leading zeros and must fit in int32. Hex, written with
// 0x, 0X or $, is read as a 32-bit pattern, so $FFFFFFFF gives -1. A sign before a hex prefix,
// spaces, trailing text, non-ASCII bytes and an embedded NUL are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Forms, IniInteger,
    ::testing::Values(IntegerCase{"255", 255}, IntegerCase{"-5", -5}, IntegerCase{"+7", 7},
                      IntegerCase{"0", 0}, IntegerCase{"007", 7}, IntegerCase{"0x0000FF", 255},
                      IntegerCase{"0XfF", 255}, IntegerCase{"$FF", 255}, IntegerCase{"$ff", 255},
                      IntegerCase{"$00000000000000FF", 255}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      IntegerCase{"$FFFFFFFF", -1},
                      IntegerCase{"0x80000000", std::numeric_limits<std::int32_t>::min()},
                      // Beyond 32 bits: not a value of the file, so the default.
                      IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"-2147483649", std::nullopt},
                      IntegerCase{"99999999999999999999", std::nullopt},
                      IntegerCase{"0x100000000", std::nullopt},
                      IntegerCase{"$1FFFFFFFF", std::nullopt},
                      // Not a whole number.
                      IntegerCase{"", std::nullopt}, IntegerCase{"red", std::nullopt},
                      IntegerCase{"12abc", std::nullopt}, IntegerCase{"1 2", std::nullopt},
                      IntegerCase{"1.0", std::nullopt}, IntegerCase{"-", std::nullopt},
                      IntegerCase{"+-1", std::nullopt}, IntegerCase{"0x", std::nullopt},
                      IntegerCase{"$", std::nullopt}, IntegerCase{"0xG1", std::nullopt},
                      IntegerCase{"-$10", std::nullopt}, IntegerCase{"-0x10", std::nullopt},
                      IntegerCase{"0x-1", std::nullopt}, IntegerCase{"\xef\xbc\x91", std::nullopt},
                      IntegerCase{"1\0002"s, std::nullopt}));

struct ColorCase {
  std::string value;
  ui::Color color;
};

class LoadLineSetColor : public ::testing::TestWithParam<ColorCase> {};

// A colour that fails to parse falls back to 0, not to the odd template's colour.
TEST_P(LoadLineSetColor, ReadsEveryIntegerFormOrTheDefault) {
  const LoadedLineSet loaded = LoadLineSet(
      IniStore("[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nColor=" + GetParam().value + "\r\n"),
      OddTemplate(), kOneMonitor);
  ASSERT_EQ(loaded.lines.size(), 1U);
  EXPECT_EQ(loaded.lines[0].settings.Color, GetParam().color);
}

// The quoted case shows that surrounding spaces and double quotes are stripped before parsing. -1
// becomes the all-ones colour bit for bit.
INSTANTIATE_TEST_SUITE_P(Values, LoadLineSetColor,
                         ::testing::Values(ColorCase{"255", 255}, ColorCase{"0x0000FF", 255},
                                           ColorCase{"$FF", 255}, ColorCase{" \"$FF\" ", 255},
                                           ColorCase{"red", 0}, ColorCase{"", 0},
                                           ColorCase{"$00FF8000", 0x00FF8000},
                                           ColorCase{"-1", 0xFFFFFFFF}));

struct BoolCase {
  std::optional<std::string> value;
  bool templateShowKnob;
  bool expected;
};

class LoadLineSetBoolean : public ::testing::TestWithParam<BoolCase> {};

// Any integer other than 0 is true. Empty, unparsable or missing text falls back to the template's
// ShowKnob.
TEST_P(LoadLineSetBoolean, IsAnyIntegerOtherThanZero) {
  std::string text = "[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\n";
  if (GetParam().value) text += "ShowKnob=" + *GetParam().value + "\r\n";
  LineSettings templ;
  templ.ShowKnob = GetParam().templateShowKnob;
  const LoadedLineSet loaded = LoadLineSet(IniStore(text), templ, kOneMonitor);
  ASSERT_EQ(loaded.lines.size(), 1U);
  EXPECT_EQ(loaded.lines[0].settings.ShowKnob, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LoadLineSetBoolean,
    ::testing::Values(BoolCase{"1", false, true}, BoolCase{"2", false, true},
                      BoolCase{"-1", false, true}, BoolCase{"$10", false, true},
                      BoolCase{"0", true, false}, BoolCase{"abc", true, true},
                      BoolCase{"abc", false, false}, BoolCase{std::nullopt, true, true},
                      BoolCase{std::nullopt, false, false}, BoolCase{"", true, true}));

struct PositionCase {
  layouts::Layout layout;
  std::int32_t aspect;
  ui::Point saved;
  bool atCursor;
};

// Gives each parameter a readable name in failure messages, such as "1920x1080 vertical at (1920,
// 1040)".
void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.layout.name << (c.aspect == aspect::Vertical ? " vertical" : " horizontal") << " at ("
      << c.saved.x << ", " << c.saved.y << ")";
}

class LoadLineSetMonitors : public ::testing::TestWithParam<PositionCase> {};

// A line comes back where it was when a monitor holds its placing coordinate, from the monitor's
// first pixel to the far edge of its work area; otherwise at the cursor. The position is kept as
// the file gave it either way.
TEST_P(LoadLineSetMonitors, APositionNoMonitorHoldsComesBackAtTheCursor) {
  StoredLine line = RedLine();
  line.settings.Aspect = GetParam().aspect;
  line.position = GetParam().saved;
  IniStore store;
  SaveLineSet(store, std::vector<StoredLine>{line});
  const LoadedLineSet loaded = LoadLineSet(store, LineSettings{}, GetParam().layout.monitors);
  ASSERT_EQ(loaded.lines.size(), 1U);
  // The position is kept as the file gave it even when the line goes to the cursor.
  EXPECT_EQ(loaded.lines[0].position, GetParam().saved);
  EXPECT_EQ(loaded.lines[0].atCursor, GetParam().atCursor);
  // placement() has a value exactly when the line is not at the cursor.
  EXPECT_EQ(loaded.lines[0].placement().has_value(), !GetParam().atCursor);
}

// Short names keep the table below readable.
constexpr std::int32_t V = aspect::Vertical;
constexpr std::int32_t H = aspect::Horizontal;

// One monitor: the right or bottom edge of the work area is the last position kept, and a
// negative one is the cursor, as it always was.
layouts::Layout Wide() {
  // The work area ends at 1040 while the monitor is 1080 high. A vertical line is checked only on
  // x, so y = 2000 is kept, but a horizontal line at y = 2000 goes to the cursor.
  return {"1920x1080", ui::SingleMonitor({1920, 1080}, {0, 0, 1920, 1040})};
}
layouts::Layout BarsTopLeft() {
  // The work area starts at (60, 30). A line at x = 10 or y = 5 is still kept, because the check
  // starts at the monitor's first pixel.
  return {"bars top and left", ui::SingleMonitor({1280, 800}, {60, 30, 1280, 800})};
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LoadLineSetMonitors,
    ::testing::Values(
        PositionCase{Wide(), V, {5000, 10}, true}, PositionCase{Wide(), V, {1920, 1040}, false},
        PositionCase{Wide(), V, {1921, 1041}, true}, PositionCase{Wide(), V, {-20, -30}, true},
        PositionCase{Wide(), V, {100, 2000}, false}, PositionCase{Wide(), H, {100, 2000}, true},
        PositionCase{Wide(), H, {100, 1040}, false}, PositionCase{Wide(), H, {-5, -1}, true},
        // No check against the left or top edge of the work area.
        PositionCase{BarsTopLeft(), V, {10, 5}, false},
        PositionCase{BarsTopLeft(), H, {10, 5}, false},
        PositionCase{BarsTopLeft(), V, {1281, 801}, true},
        // A second monitor at the right: its pixels and its far edge.
        PositionCase{layouts::Right(), V, {1500, 0}, false},
        PositionCase{layouts::Right(), V, {2304, 0}, false},
        PositionCase{layouts::Right(), V, {2305, 0}, true},
        PositionCase{layouts::Right(), H, {1500, 700}, false},
        PositionCase{layouts::Right(), H, {1500, 760}, false},
        PositionCase{layouts::Right(), H, {1500, 761}, true},
        // At the left and above: negative positions are places on that monitor.
        PositionCase{layouts::Left(), V, {-500, 0}, false},
        PositionCase{layouts::Left(), V, {-1024, 0}, false},
        PositionCase{layouts::Left(), V, {-1025, 0}, true},
        PositionCase{layouts::Left(), H, {-500, -1}, true},
        PositionCase{layouts::Above(), H, {0, -300}, false},
        PositionCase{layouts::Above(), V, {-1, -300}, true},
        PositionCase{layouts::Below(), H, {500, 1500}, false},
        PositionCase{layouts::Below(), H, {500, 1569}, true}));

struct CountCase {
  const char* value;
  std::size_t lines;
};

class LoadLineSetCount : public ::testing::TestWithParam<CountCase> {};

// LineCount is overwritten after three lines are saved. A smaller count reads only the first
// sections, and a count at or above the bound stops at the bound.
TEST_P(LoadLineSetCount, ReadsAsManyLinesAsTheCountUpToTheBound) {
  IniStore store;
  SaveLineSet(store, Numbered(3));
  store.set("LineCommon", "LineCount", GetParam().value);
  const LoadedLineSet loaded = LoadLineSet(store, LineSettings{}, kOneMonitor);
  EXPECT_EQ(loaded.lines.size(), GetParam().lines);
  EXPECT_EQ(loaded.tooMany(), GetParam().lines == kMaxLinesPerFile);
}

// A count that is negative, unparsable, empty or beyond int32 gives no lines. A count over the
// bound, whether decimal or hex, gives exactly the bound.
INSTANTIATE_TEST_SUITE_P(Counts, LoadLineSetCount,
                         ::testing::Values(CountCase{"3", 3}, CountCase{"2", 2}, CountCase{"0", 0},
                                           CountCase{"-4", 0}, CountCase{"many", 0},
                                           CountCase{"", 0}, CountCase{"2147483648", 0},
                                           CountCase{"2147483647", kMaxLinesPerFile},
                                           CountCase{"0x7FFFFFFF", kMaxLinesPerFile},
                                           CountCase{"1001", kMaxLinesPerFile}));

// requested keeps the raw count even though the lines stop at the bound. tooMany is set for
// 2147483647 but not for a count of exactly 1000.
TEST(LoadLineSet, AFileAskingForMoreThanTheBoundSaysSo) {
  const LoadedLineSet loaded = LoadLineSet(IniStore("[LineCommon]\r\nLineCount=2147483647\r\n"),
                                           LineSettings{}, kOneMonitor);
  EXPECT_EQ(loaded.lines.size(), kMaxLinesPerFile);
  EXPECT_EQ(loaded.requested, 2147483647);
  EXPECT_TRUE(loaded.tooMany());
  const LoadedLineSet exact =
      LoadLineSet(IniStore("[LineCommon]\r\nLineCount=1000\r\n"), LineSettings{}, kOneMonitor);
  EXPECT_EQ(exact.lines.size(), kMaxLinesPerFile);
  EXPECT_FALSE(exact.tooMany());
}

class LineSetFileTest : public ::testing::Test {
 protected:
  // An in-memory file system; the tests use it to plant files, refuse reads and limit free space.
  headless::Files files_;
  const std::string path_ = "C:\\Quillo\\lines.qdf";
};

// A missing file and a file that cannot be read both load as an empty set rather than failing.
TEST_F(LineSetFileTest, AMissingOrUnreadableFileIsAnEmptySet) {
  EXPECT_TRUE(LoadLineSetFile(files_, path_, LineSettings{}, kOneMonitor).lines.empty());
  files_.putFile(path_, kRedLineFile);
  files_.setUnreadable(path_, true);
  EXPECT_TRUE(LoadLineSetFile(files_, path_, LineSettings{}, kOneMonitor).lines.empty());
}

// Files another program wrote: whatever they hold, loading ends with at most the bound of lines.
struct HostileCase {
  const char* what;
  std::string (*make)();
  std::size_t lines;
};

class LineSetFileHostile : public LineSetFileTest,
                           public ::testing::WithParamInterface<HostileCase> {};

TEST_P(LineSetFileHostile, LoadsWithinTheBound) {
  files_.putFile(path_, GetParam().make());
  const LoadedLineSet loaded = LoadLineSetFile(files_, path_, LineSettings{}, kOneMonitor);
  EXPECT_EQ(loaded.lines.size(), GetParam().lines) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineSetFileHostile,
    ::testing::Values(
        HostileCase{"huge count, no sections",
                    [] { return "[LineCommon]\r\nLineCount=2147483647\r\n"s; }, kMaxLinesPerFile},
        HostileCase{"larger than the read bound",
                    [] {
                      // Filler sections are added until the text is larger than kMaxIniFileBytes.
                      // The count of 2 given at the front is still honoured.
                      std::string s = "[LineCommon]\r\nLineCount=2\r\n";
                      while (s.size() <= kMaxIniFileBytes) s += "[LineX]\r\nColor=1\r\n";
                      return s;
                    },
                    2},
        HostileCase{"random bytes",
                    [] {
                      // A mebibyte of pseudo-random bytes from a fixed-seed linear generator, so
                      // every run sees the same bytes. Each byte is the top 8 bits of one step.
                      std::string s(1U << 20, '\0');
                      std::uint32_t x = 12345;
                      for (char& c : s) {
                        x = x * 1664525U + 1013904223U;
                        c = static_cast<char>(x >> 24);
                      }
                      // Valid sections follow the junk, and all 3 lines are expected, so the junk
                      // does not stop later sections from being read.
                      return s + "\r\n[LineCommon]\r\nLineCount=3\r\n";
                    },
                    3},
        HostileCase{"NUL bytes inside names and values",
                    [] {
                      // "Line\0Count" is not LineCount, and "1\0" is not a whole number, so the
                      // count is unusable and no lines load.
                      return "[LineCommon]\r\nLine\0Count=9\r\nLineCount=1\0\r\n"
                             "[Line0001]\r\nColor=1\0002\r\n"s;
                    },
                    0},
        HostileCase{"overlong lines",
                    [] {
                      // The count is 100000 zeros followed by a 2, yet no lines are expected.
                      return "[LineCommon]\r\nLineCount=" + std::string(100000, '0') +
                             "2\r\n[Line0001]\r\nX=" + std::string(1U << 20, '9') + "\r\n";
                    },
                    0},
        HostileCase{"lines without '='",
                    [] { return "[LineCommon]\r\nLineCount\r\n2\r\nLineCount 2\r\n"s; }, 0}),
    [](const auto& test) {
      // Test names may hold only letters, digits and underscores, so every other character in what
      // becomes '_'.
      std::string name;
      for (const char c : std::string(test.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      return name;
    });

TEST_F(LineSetFileTest, AFreshSaveHoldsTheSetAloneAndAnInPlaceSaveKeepsTheRest) {
  files_.putFile(path_, "[General]\r\nSaveIni=1\r\n[Line0009]\r\nX=9\r\n");
  const std::vector<StoredLine> lines{RedLine()};
  // With false, the save works in place. The [General] section and the unrelated Line0009 stay,
  // and the set's sections are added after them.
  SaveLineSetFile(files_, path_, lines, false);
  EXPECT_EQ(files_.contents(path_),
            "[General]\r\nSaveIni=1\r\n[Line0009]\r\nX=9\r\n" + std::string(kRedLineFile));
  // With true, the file is rewritten to hold the set alone.
  SaveLineSetFile(files_, path_, lines, true);
  EXPECT_EQ(files_.contents(path_), kRedLineFile);
}

// A file an editor saved as "UTF-8 with BOM": its first section is read, and an in-place save
// keeps the mark and writes into the sections already there.
TEST_F(LineSetFileTest, AUtf8MarkHidesNoSectionAndSurvivesAnInPlaceSave) {
  // The UTF-8 byte-order mark sits in front of the first section header, and loading must still
  // find [LineCommon].
  const std::string marked = "\xEF\xBB\xBF" + std::string(kRedLineFile);
  files_.putFile(path_, marked);
  const LoadedLineSet loaded = LoadLineSetFile(files_, path_, LineSettings{}, kOneMonitor);
  ASSERT_EQ(loaded.lines.size(), 1U);
  EXPECT_EQ(loaded.lines[0], RedLine());
  const std::vector<StoredLine> lines{RedLine()};
  // Saving the same line in place rewrites the same bytes, so the file, mark included, comes back
  // unchanged.
  SaveLineSetFile(files_, path_, lines, false);
  EXPECT_EQ(files_.contents(path_), marked);
}

TEST_F(LineSetFileTest, AFailedSaveThrowsAndLeavesTheFileWhole) {
  files_.putFile(path_, kRedLineFile);
  // 100 bytes is too little room for two lines. The save throws FileWriteError, the old text
  // stays, and no extra file is left beside it.
  files_.setFreeSpace(100);
  EXPECT_THROW(SaveLineSetFile(files_, path_, Numbered(2), true), FileWriteError);
  EXPECT_EQ(files_.contents(path_), kRedLineFile);
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

}  // namespace
}  // namespace quillo
