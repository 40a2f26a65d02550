/*
 * Tests of reading and writing the settings file beside the executable: its path, the defaults a
 * first or unreadable start gets, the byte-exact layout a save writes, the rules for the "Extra"
 * section and its hotkeys, how each value is bounded, how knob positions follow the work area,
 * which lines a start restores, and what a failed save leaves behind. Each fixture test works on
 * an in-memory headless::Files whose executable folder is set up front. It places a file with
 * putFile, runs ReadSettings or SaveSettings against the one-monitor layout, and compares the
 * contents or the parsed settings byte for byte or field by field.
 */
#include "model/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model_printers.h"
#include "platform/headless/headless_files.h"
#include "ui_printers.h"

namespace quillo {
namespace {

// The work area starts at the origin and is 1024 by 740. With the default knob size 10, the
// template's knobs land at 740 - 10 = 730 and 1024 - 10 = 1014, the values the helpers below use.
constexpr ui::Rect kWorkArea{0, 0, 1024, 740};
const std::vector<ui::Monitor> kOneMonitor =
    ui::SingleMonitor({kWorkArea.right, kWorkArea.bottom}, kWorkArea);

// The General section a save writes for the defaults. Tests compare whole files, so both the key
// order and the CRLF line ends are part of what is checked.
const char* const kDefaultGeneral =
    "[General]\r\n"
    "AppHook=0\r\n"
    "ZeroStart=0\r\n"
    "SaveIni=1\r\n"
    "ZeroIni=0\r\n"
    "LockUse=0\r\n"
    "NewLineColor=0\r\n"
    "Fat=1\r\n"
    "ShowKnob=1\r\n"
    "KnobType=1\r\n"
    "KnobSize=10\r\n"
    "HKnobPosType=2\r\n"
    "VKnobPosType=2\r\n";

// Every Extra key at its default value. A save writes this section back only when the file already
// had these keys, as the AFullSectionStaysFull case shows.
const char* const kDefaultExtra =
    "[Extra]\r\n"
    "Distances=1\r\n"
    "Snap=0\r\n"
    "HotkeyShowHide=0\r\n"
    "HotkeyAddVertical=0\r\n"
    "HotkeyAddHorizontal=0\r\n"
    "HotkeyLock=0\r\n"
    "StartAtLogon=0\r\n";

// The knob positions 730 and 1014 equal what the default knob size gives on kWorkArea, so a line
// that is read back compares equal to the one that was written.
StoredLine Line(std::int32_t x, ui::Color color) {
  StoredLine line;
  line.settings.Color = color;
  line.settings.HKnobPos = 730;
  line.settings.VKnobPos = 1014;
  line.position = {x, 0};
  return line;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // The folder ends with a backslash, so path() can append the file name directly.
  SettingsFileTest() { files_.setExeFolder("C:\\Program Files\\Quillo\\"); }

  [[nodiscard]] std::string path() const { return files_.exeFolder() + "Tervo.Ini"; }

  headless::Files files_;
};

TEST_F(SettingsFileTest, LivesBesideTheExecutable) {
  EXPECT_EQ(SettingsFilePath(files_), "C:\\Program Files\\Quillo\\Tervo.Ini");
}

// With no file present, the template's knob positions are filled in for the work area, and the
// single line is a new one. It sits at {-1, -1} with atCursor set, and restored stays 0 because
// nothing came from the file. The file is read exactly once.
TEST_F(SettingsFileTest, AFirstStartGetsTheDefaultsAndOneNewLineAtTheCursor) {
  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  GeneralSettings expected = DefaultGeneralSettings();
  expected.Template.HKnobPos = 730;
  expected.Template.VKnobPos = 1014;
  EXPECT_EQ(startup.general, expected);
  ASSERT_EQ(startup.lines.size(), 1U);
  EXPECT_EQ(startup.restored, 0U);
  // Black, one pixel, vertical, a shown triangular knob of size 10 at the bottom end.
  EXPECT_EQ(startup.lines[0], (StoredLine{expected.Template, {-1, -1}, true}));
  EXPECT_EQ(files_.reads(), 1);
}

// The three states come in order: no file gives NotFound, a present file gives Ok, and
// setUnreadable gives Unreadable. An unreadable file yields the defaults, so SaveIni comes back
// true even though the file says 0.
TEST_F(SettingsFileTest, AnUnreadableFileGivesTheDefaultsAndSaysSo) {
  EXPECT_EQ(ReadSettings(files_, kOneMonitor).fileStatus, ui::ReadStatus::NotFound);
  files_.putFile(path(), "[General]\r\nSaveIni=0\r\n");
  EXPECT_EQ(ReadSettings(files_, kOneMonitor).fileStatus, ui::ReadStatus::Ok);
  files_.setUnreadable(path(), true);
  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  EXPECT_EQ(startup.fileStatus, ui::ReadStatus::Unreadable);
  EXPECT_FALSE(startup.fileTruncated);
  EXPECT_TRUE(startup.general.SaveIni);
  EXPECT_EQ(startup.lines.size(), 1U);
}

// The file starts with the three UTF-8 mark bytes. The lines are empty because SaveIni=0 restores
// no lines under the startup rule tested further down.
TEST_F(SettingsFileTest, AUtf8MarkBeforeTheGeneralSectionHidesNoSetting) {
  files_.putFile(path(), "\xEF\xBB\xBF[General]\r\nSaveIni=0\r\nFat=4\r\nKnobSize=15\r\n");
  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  EXPECT_FALSE(startup.general.SaveIni);
  EXPECT_EQ(startup.general.Template.Fat, 4);
  EXPECT_EQ(startup.general.Template.KnobSize, 15);
  EXPECT_TRUE(startup.lines.empty());
}

// An empty line set still writes LineCount=0. All-default Extra settings write no Extra section,
// and the whole save is one write.
TEST_F(SettingsFileTest, WritesTheGeneralKeysInOrderThenTheLineSetAndNoExtraForTheDefaults) {
  SaveSettings(files_, DefaultGeneralSettings(), {});
  EXPECT_EQ(files_.contents(path()),
            std::string(kDefaultGeneral) + "[LineCommon]\r\nLineCount=0\r\n");
  EXPECT_EQ(files_.writes(), 1);
}

// With SaveIni off, the save drops LineCommon, the line sections and even the foreign section
// [Other], leaving General alone. The replace lengths 11 and 9 are the lengths of "ZeroStart=0"
// and "SaveIni=1".
TEST_F(SettingsFileTest, WithoutSaveIniTheFileHoldsTheGeneralSectionAlone) {
  files_.putFile(path(),
                 std::string(kDefaultGeneral) +
                     "[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nX=5\r\n[Other]\r\nk=1\r\n");
  GeneralSettings general = DefaultGeneralSettings();
  general.SaveIni = false;
  general.ZeroStart = true;
  const std::vector<StoredLine> lines{Line(5, 0)};
  SaveSettings(files_, general, lines);
  std::string expected = kDefaultGeneral;
  expected.replace(expected.find("ZeroStart=0"), 11, "ZeroStart=1");
  expected.replace(expected.find("SaveIni=1"), 9, "SaveIni=0");
  EXPECT_EQ(files_.contents(path()), expected);
}

// A hotkey is written with its modifiers shifted 8 bits above the key: 6 << 8 | 0x48 = 1608, 15 <<
// 8 | 0x56 = 3926 and 8 << 8 | 254 = 2302. The AddHorizontal hotkey stays at its default, so it is
// absent from the expected text.
TEST_F(SettingsFileTest, ExtraOptionsComeBackAfterAnExit) {
  GeneralSettings general = DefaultGeneralSettings();
  general.Extra.ShowDistances = false;
  general.Extra.SnapLines = true;
  general.Extra.StartAtLogon = true;
  general.Extra.hotkey(HotkeyAction::ShowHide) = {.key = 0x48, .modifiers = 6};
  general.Extra.hotkey(HotkeyAction::AddVertical) = {.key = 0x56, .modifiers = 15};
  general.Extra.hotkey(HotkeyAction::Lock) = {.key = 254, .modifiers = 8};
  SaveSettings(files_, general, {});
  const std::string saved = files_.contents(path()).value_or("");
  // The keys at their defaults are left out.
  EXPECT_NE(saved.find("[Extra]\r\nDistances=0\r\nSnap=1\r\nHotkeyShowHide=1608\r\n"
                       "HotkeyAddVertical=3926\r\nHotkeyLock=2302\r\nStartAtLogon=1\r\n"),
            std::string::npos)
      << saved;
  // Reading the saved file gives back every Extra field that was set.
  EXPECT_EQ(ReadSettings(files_, kOneMonitor).general.Extra, general.Extra);
}

// Neither a file without an Extra section nor one with an empty Extra section changes the
// defaults.
TEST_F(SettingsFileTest, AFileWithoutExtraGivesItsDefaults) {
  files_.putFile(path(), std::string(kDefaultGeneral) + "[LineCommon]\r\nLineCount=0\r\n");
  EXPECT_EQ(ReadSettings(files_, kOneMonitor).general.Extra, ExtraSettings{});
  files_.putFile(path(), "[Extra]\r\n");
  EXPECT_EQ(ReadSettings(files_, kOneMonitor).general.Extra, ExtraSettings{});
}

// A file of a program that knew no section "Extra" reads as it did and is written back byte for
// byte: a user who never changed an option gets no section.
TEST_F(SettingsFileTest, AnOlderFileIsWrittenBackByteForByte) {
  // The replace lengths 5 and 9 are the lengths of "Fat=1" and "LockUse=0".
  std::string general = kDefaultGeneral;
  general.replace(general.find("Fat=1"), 5, "Fat=3");
  general.replace(general.find("LockUse=0"), 9, "LockUse=1");
  const std::string older = general +
                            "[LineCommon]\r\nLineCount=2\r\n"
                            "[Line0001]\r\nColor=255\r\nFat=2\r\nAspect=0\r\nShowKnob=1\r\n"
                            "KnobType=1\r\nKnobSize=10\r\nHKnobPosType=2\r\nHKnobPos=730\r\n"
                            "VKnobPosType=2\r\nVKnobPos=1014\r\nX=100\r\nY=0\r\n"
                            "[Line0002]\r\nColor=65280\r\nFat=1\r\nAspect=1\r\nShowKnob=0\r\n"
                            "KnobType=2\r\nKnobSize=5\r\nHKnobPosType=0\r\nHKnobPos=0\r\n"
                            "VKnobPosType=1\r\nVKnobPos=40\r\nX=0\r\nY=300\r\n";
  files_.putFile(path(), older);
  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  EXPECT_EQ(startup.general.Template.Fat, 3);
  EXPECT_TRUE(startup.general.LockUse);
  EXPECT_EQ(startup.general.Extra, ExtraSettings{});
  ASSERT_EQ(startup.lines.size(), 2U);
  // The file encoding and the Extra keys recorded at read time are passed back in. This is what
  // lets the save reproduce the file exactly. The shorter SaveSettings calls elsewhere pass
  // neither.
  SaveSettings(files_, startup.general, startup.lines, startup.fileEncoding, startup.extraKeys);
  EXPECT_EQ(files_.contents(path()), older);
}

// Which keys of the section "Extra" a save writes: those that differ from their defaults, and
// those the file had when it was read, also back at their defaults (a hotkey the user cleared
// is written as none rather than left out, which would read the same, so that the file says so).
struct ExtraWriteCase {
  const char* name;
  const char* read;  // the section as the file had it
  void (*change)(ExtraSettings& e);
  const char* written;  // the section written, "" for none
};

class ExtraKeysWritten : public SettingsFileTest,
                         public ::testing::WithParamInterface<ExtraWriteCase> {};

// Every case has the default General section and an empty line set, so only the Extra section text
// can differ from case to case.
TEST_P(ExtraKeysWritten, FollowTheRule) {
  const ExtraWriteCase& c = GetParam();
  files_.putFile(path(), std::string(kDefaultGeneral) + "[LineCommon]\r\nLineCount=0\r\n" + c.read);
  StartupSettings startup = ReadSettings(files_, kOneMonitor);
  c.change(startup.general.Extra);
  SaveSettings(files_, startup.general, {}, startup.fileEncoding, startup.extraKeys);
  EXPECT_EQ(files_.contents(path()),
            std::string(kDefaultGeneral) + "[LineCommon]\r\nLineCount=0\r\n" + c.written);
}

// 583 decodes as 2 << 8 | 0x47. Clearing that hotkey still writes HotkeyLock=0, because the key
// was present when the file was read. An empty [Extra] read records no keys, so nothing is written
// for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraKeysWritten,
    ::testing::Values(
        ExtraWriteCase{"NeverTouched", "", [](ExtraSettings&) {}, ""},
        ExtraWriteCase{"OneOptionChanged", "", [](ExtraSettings& e) { e.SnapLines = true; },
                       "[Extra]\r\nSnap=1\r\n"},
        ExtraWriteCase{"TurnedBackKeepsItsKey", "[Extra]\r\nHotkeyLock=583\r\n",
                       [](ExtraSettings& e) { e.hotkey(HotkeyAction::Lock) = {}; },
                       "[Extra]\r\nHotkeyLock=0\r\n"},
        ExtraWriteCase{"ReadAtItsDefaultStaysWritten", "[Extra]\r\nDistances=1\r\n",
                       [](ExtraSettings&) {}, "[Extra]\r\nDistances=1\r\n"},
        ExtraWriteCase{"AFullSectionStaysFull", kDefaultExtra, [](ExtraSettings&) {},
                       kDefaultExtra},
        ExtraWriteCase{"AnEmptySectionGoes", "[Extra]\r\n", [](ExtraSettings&) {}, ""}),
    [](const ::testing::TestParamInfo<ExtraWriteCase>& param) { return param.param.name; });

struct ExtraKeyCase {
  const char* text;  // the lines of the section
  void (*expect)(ExtraSettings& e);
};

class ReadExtraKeys : public ::testing::TestWithParam<ExtraKeyCase> {};

// Each key reaches its own field; a value out of its key's bounds keeps the default.
TEST_P(ReadExtraKeys, AreBoundedAsEveryOtherNumber) {
  ExtraSettings expected;
  GetParam().expect(expected);
  EXPECT_EQ(ReadExtraSettings(IniStore(std::string("[extra]\r\n") + GetParam().text)), expected)
      << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadExtraKeys,
    ::testing::Values(
        ExtraKeyCase{"Distances=0\r\n", [](ExtraSettings& e) { e.ShowDistances = false; }},
        ExtraKeyCase{"SNAP=-1\r\n", [](ExtraSettings& e) { e.SnapLines = true; }},
        ExtraKeyCase{"StartAtLogon=2\r\n", [](ExtraSettings& e) { e.StartAtLogon = true; }},
        ExtraKeyCase{"StartAtLogon=yes\r\nDistances=\r\nSnap=1x\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyShowHide=0x648\r\n",
                     [](ExtraSettings& e) {
                       // 0x648 splits into modifiers 6 and key 0x48.
                       e.hotkey(HotkeyAction::ShowHide) = {.key = 0x48, .modifiers = 6};
                     }},
        ExtraKeyCase{"HotkeyAddHorizontal=$F01\r\n",
                     [](ExtraSettings& e) {
                       // A "$" prefix marks hexadecimal, so 0xF01 gives modifiers 15 and key 1.
                       // Key 1 is accepted because modifiers are set.
                       e.hotkey(HotkeyAction::AddHorizontal) = {.key = 1, .modifiers = 15};
                     }},
        ExtraKeyCase{"HotkeyAddVertical=514\r\nHotkeyLock=0\r\n",
                     [](ExtraSettings& e) {
                       // 514 is 0x202, key 2 with modifier 2, accepted for its modifier, unlike
                       // the bare 2 of the next case. HotkeyLock=0 leaves that hotkey at none.
                       e.hotkey(HotkeyAction::AddVertical) = {.key = 2, .modifiers = 2};
                     }},
        // A key with no modifier that is no function key: no hotkey.
        ExtraKeyCase{"HotkeyAddVertical=2\r\n", [](ExtraSettings&) {}},
        // No key, key 255, unknown modifier bits, negative, beyond 32 bits, not a number.
        ExtraKeyCase{"HotkeyShowHide=0x600\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyShowHide=255\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyShowHide=0x1048\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyLock=-1608\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyLock=-2147483648\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyLock=0x80000048\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyLock=4294967368\r\n", [](ExtraSettings&) {}},
        ExtraKeyCase{"HotkeyAddVertical=H\r\n", [](ExtraSettings&) {}}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// Key 0 means no hotkey, so modifiers without a key still encode to 0. 0x270 is Control (2)
// shifted above the key 0x70, and 0 decodes to the empty Hotkey.
TEST(HotkeyEncoding, ModifiersAboveTheKeyAndNoneAsZero) {
  EXPECT_EQ(EncodeHotkey({}), 0);
  EXPECT_EQ(EncodeHotkey({.key = 0, .modifiers = 3}), 0);
  EXPECT_EQ(EncodeHotkey({.key = 0x70, .modifiers = hotkey_mod::Control}), 0x270);
  EXPECT_EQ(DecodeHotkey(0x270), (Hotkey{.key = 0x70, .modifiers = hotkey_mod::Control}));
  EXPECT_EQ(DecodeHotkey(0), Hotkey{});
}

struct GeneralKeyCase {
  const char* key;
  const char* value;
  void (*expect)(GeneralSettings& g);
};

class ReadGeneralKeys : public ::testing::TestWithParam<GeneralKeyCase> {};

// Each key of the General section reaches its own field and no other.
TEST_P(ReadGeneralKeys, ReachesItsField) {
  // Both sides get their template knobs completed for the same work area, so only the one key
  // under test can make them differ.
  const std::string text =
      std::string("[general]\r\n") + GetParam().key + "=" + GetParam().value + "\r\n";
  GeneralSettings expected = DefaultGeneralSettings();
  GetParam().expect(expected);
  CompleteTemplate(expected.Template, kWorkArea);
  EXPECT_EQ(ReadGeneralSettings(IniStore(text), kWorkArea), expected);
}

// "2" counts as true, "LOCKUSE" matches regardless of case, and "$FF00" is read as hexadecimal.
// HKnobPos and Aspect are line keys that General does not read.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadGeneralKeys,
    ::testing::Values(
        GeneralKeyCase{"AppHook", "1", [](GeneralSettings& g) { g.AppHook = true; }},
        GeneralKeyCase{"ZeroStart", "2", [](GeneralSettings& g) { g.ZeroStart = true; }},
        GeneralKeyCase{"SaveIni", "0", [](GeneralSettings& g) { g.SaveIni = false; }},
        GeneralKeyCase{"ZeroIni", "1", [](GeneralSettings& g) { g.ZeroIni = true; }},
        GeneralKeyCase{"LOCKUSE", "-1", [](GeneralSettings& g) { g.LockUse = true; }},
        GeneralKeyCase{"NewLineColor", "$FF00",
                       [](GeneralSettings& g) { g.Template.Color = 0xFF00; }},
        GeneralKeyCase{"Fat", "20", [](GeneralSettings& g) { g.Template.Fat = 20; }},
        GeneralKeyCase{"ShowKnob", "0", [](GeneralSettings& g) { g.Template.ShowKnob = false; }},
        GeneralKeyCase{"KnobType", "0", [](GeneralSettings& g) { g.Template.KnobType = 0; }},
        GeneralKeyCase{"KnobSize", "15", [](GeneralSettings& g) { g.Template.KnobSize = 15; }},
        GeneralKeyCase{"HKnobPosType", "1",
                       [](GeneralSettings& g) { g.Template.HKnobPosType = 1; }},
        GeneralKeyCase{"VKnobPosType", "0",
                       [](GeneralSettings& g) { g.Template.VKnobPosType = 0; }},
        // Unreadable values and keys of no meaning leave the defaults.
        GeneralKeyCase{"SaveIni", "no", [](GeneralSettings&) {}},
        GeneralKeyCase{"Fat", "", [](GeneralSettings&) {}},
        GeneralKeyCase{"HKnobPos", "5", [](GeneralSettings&) {}},
        GeneralKeyCase{"Aspect", "1", [](GeneralSettings&) {}}),
    [](const auto& test) {
      return std::string(test.param.key) + "_" + std::to_string(test.index);
    });

// The knobs sit one knob size inside the work area's far edges: 800 - 15 - 30 = 755 from bottom,
// size and top, and 1280 - 15 - 60 = 1205 from right, size and left.
TEST(ReadGeneralSettings, TheTemplateKnobsFollowTheWorkAreaAndTheKnobSizeRead) {
  const IniStore store("[General]\r\nKnobSize=15\r\n");
  const GeneralSettings general = ReadGeneralSettings(store, {60, 30, 1280, 800});
  EXPECT_EQ(general.Template.HKnobPos, 800 - 15 - 30);
  EXPECT_EQ(general.Template.VKnobPos, 1280 - 15 - 60);
}

// A knob size from a hand-edited file places the template's knobs where a line can draw them,
// without overflowing, and is itself kept for the next save.
TEST(ReadGeneralSettings, AHostileKnobSizeKeepsTheTemplateKnobsOnTheLine) {
  struct Case {
    const char* value;
    std::int32_t knobSize;
    std::int32_t hKnobPos;
    std::int32_t vKnobPos;
  };
  // Work area 1024 x 740: a knob is drawn at most 1023 wide beside a vertical line and 739 high
  // below a horizontal one (the rest of the room is the line's one pixel).
  const Case cases[] = {
      {"-2147483648", INT32_MIN, 740, 1024},
      {"-1", -1, 740, 1024},
      {"0", 0, 740, 1024},
      {"700", 700, 40, 324},
      {"100000", 100000, 740 - 1023, 1024 - 739},
      {"2147483647", INT32_MAX, 740 - 1023, 1024 - 739},
  };
  for (const Case& c : cases) {
    const IniStore store(std::string("[General]\r\nKnobSize=") + c.value + "\r\n");
    const GeneralSettings general = ReadGeneralSettings(store, kWorkArea);
    EXPECT_EQ(general.Template.KnobSize, c.knobSize) << c.value;
    EXPECT_EQ(general.Template.HKnobPos, c.hKnobPos) << c.value;
    EXPECT_EQ(general.Template.VKnobPos, c.vKnobPos) << c.value;
    // A fresh store written from the settings that were read holds the same KnobSize text that was
    // read. The capping touches only the positions, not the stored size.
    IniStore saved;
    WriteGeneralSettings(saved, general);
    EXPECT_EQ(saved.get("General", "KnobSize"), std::string_view(c.value)) << c.value;
  }
}

// A read completes the template's knob positions, so the expected settings are completed the same
// way before they are compared. Both lines come back as restored.
TEST_F(SettingsFileTest, SettingsAndLinesComeBackAfterAnExit) {
  GeneralSettings general = DefaultGeneralSettings();
  general.LockUse = true;
  general.Template.ShowKnob = false;
  general.Template.KnobSize = 5;
  std::vector<StoredLine> lines{Line(10, 0xFF), Line(20, 0xFF00)};
  lines[1].settings.ShowKnob = false;
  lines[1].settings.Aspect = aspect::Horizontal;
  lines[1].position = {20, 300};
  SaveSettings(files_, general, lines);

  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  CompleteTemplate(general.Template, kWorkArea);
  EXPECT_EQ(startup.general, general);
  EXPECT_EQ(startup.lines, lines);
  EXPECT_EQ(startup.restored, 2U);
}

struct PlaceCase {
  const char* what;
  // Puts the settings file where the case says and returns the file that holds its bytes.
  std::string (*script)(headless::Files& files, const std::string& path);
};

class SettingsFilePlace : public SettingsFileTest,
                          public ::testing::WithParamInterface<PlaceCase> {};

// A folder where the user may write the settings file but create nothing (a shared installation),
// or a settings file that is a link to one kept elsewhere: the exit saves all the same, and the
// file stays where and what it was.
TEST_P(SettingsFilePlace, AnExitSavesIntoTheFileThatIsThere) {
  // The script returns the path that actually holds the bytes: the settings path itself, or the
  // target of the link.
  const std::string file = GetParam().script(files_, path());
  GeneralSettings general = DefaultGeneralSettings();
  files_.putFile(file, "[General]\r\nSaveIni=1\r\n");
  // The file is marked hidden before the save. The attribute check afterwards shows the save keeps
  // it. The path check shows no other file, such as a temporary one, is left behind.
  files_.setAttributes(file, headless::Files::kHidden);
  general.LockUse = true;
  const std::vector<StoredLine> lines{Line(10, 0xFF), Line(20, 0xFF00)};
  SaveSettings(files_, general, lines);

  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  EXPECT_TRUE(startup.general.LockUse);
  EXPECT_EQ(startup.lines, lines);
  EXPECT_EQ(files_.attributes(file), headless::Files::kHidden);
  EXPECT_EQ(files_.paths(), std::vector<std::string>{file}) << "no other file made or left";
}

INSTANTIATE_TEST_SUITE_P(Places, SettingsFilePlace,
                         ::testing::Values(PlaceCase{"a folder without the right to create files",
                                                     [](headless::Files& f, const std::string& p) {
                                                       // Files may not be created in the folder, but the
                                                       // existing file stays writable, so the save must
                                                       // write into that file.
                                                       f.setFolderCreateDenied(f.exeFolder(), true);
                                                       return p;
                                                     }},
                                           PlaceCase{"a link to a file in a synchronised folder",
                                                     [](headless::Files& f, const std::string& p) {
                                                       // The settings path becomes a link to a file on
                                                       // another drive. The expected paths list holds that
                                                       // target alone.
                                                       f.putLink(p, "D:\\Sync\\Tervo.Ini");
                                                       return std::string("D:\\Sync\\Tervo.Ini");
                                                     }}),
                         [](const auto& test) { return std::to_string(test.index); });

// With no file to write into and creation denied, the save throws FileWriteError and leaves no
// path behind.
TEST_F(SettingsFileTest, AFirstSaveInAFolderWithoutTheRightToCreateFilesIsRefused) {
  files_.setFolderCreateDenied(files_.exeFolder(), true);
  const std::vector<StoredLine> lines{Line(10, 0xFF)};
  EXPECT_THROW(SaveSettings(files_, DefaultGeneralSettings(), lines), FileWriteError);
  EXPECT_TRUE(files_.paths().empty());
}

// x = 1500 lies outside the 1024-wide work area. The stored position is kept, but atCursor is set
// so the line appears at the cursor. The template's VKnobPos is recomputed as 1014 for this work
// area.
TEST_F(SettingsFileTest, AChangedWorkAreaSendsFarLinesToTheCursorAndMovesTheTemplateKnobs) {
  SaveSettings(files_, DefaultGeneralSettings(), std::vector<StoredLine>{Line(1500, 0)});
  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  ASSERT_EQ(startup.lines.size(), 1U);
  EXPECT_EQ(startup.lines[0].position, (ui::Point{1500, 0}));
  EXPECT_TRUE(startup.lines[0].atCursor);
  EXPECT_EQ(startup.general.Template.VKnobPos, 1014);
}

struct StartupCase {
  bool saveIni;
  bool zeroIni;
  bool zeroStart;
  bool appHook;
  std::size_t saved;  // lines in the file
  std::size_t lines;  // lines the program starts with
  bool newLine;       // one of them is the new line at the cursor
};

class StartupRule : public SettingsFileTest, public ::testing::WithParamInterface<StartupCase> {};

// The file sets KnobType=2, and its lines are added to the same store by SaveLineSet before it is
// serialized. When a new line is expected, it is the template turned vertical, with the
// rectangular knob read from the file, placed at {-1, -1} at the cursor.
TEST_P(StartupRule, OnlySaveIniAndZeroIniDecide) {
  const StartupCase& c = GetParam();
  std::string text = std::string("[General]\r\nSaveIni=") + (c.saveIni ? "1" : "0") +
                     "\r\nZeroIni=" + (c.zeroIni ? "1" : "0") +
                     "\r\nZeroStart=" + (c.zeroStart ? "1" : "0") +
                     "\r\nAppHook=" + (c.appHook ? "1" : "0") + "\r\nKnobType=2\r\n";
  IniStore store(text);
  std::vector<StoredLine> saved;
  for (std::size_t i = 0; i < c.saved; ++i) saved.push_back(Line(static_cast<int>(i) * 10, 255));
  SaveLineSet(store, saved);
  files_.putFile(path(), store.serialize());

  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  ASSERT_EQ(startup.lines.size(), c.lines);
  EXPECT_EQ(startup.restored, c.newLine ? 0U : c.lines);
  if (c.newLine) {
    LineSettings expected = startup.general.Template;
    expected.Aspect = aspect::Vertical;
    EXPECT_EQ(expected.KnobType, knob_type::Rectangular);
    EXPECT_EQ(startup.lines[0], (StoredLine{expected, {-1, -1}, true}));
  } else if (c.lines > 0) {
    EXPECT_EQ(startup.lines, saved);
  }
}

// With SaveIni, saved lines come back, and an empty set gives one new line unless ZeroIni is set.
// Without SaveIni, no line starts. ZeroStart and AppHook change no outcome.
INSTANTIATE_TEST_SUITE_P(
    Combinations, StartupRule,
    ::testing::Values(
        // SaveIni, ZeroIni, ZeroStart, AppHook, saved, started with, new line
        StartupCase{true, false, false, false, 2, 2, false},
        StartupCase{true, false, false, false, 0, 1, true},
        StartupCase{true, true, false, false, 2, 2, false},
        StartupCase{true, true, false, false, 0, 0, false},
        StartupCase{false, false, false, false, 2, 0, false},
        StartupCase{false, false, false, false, 0, 0, false},
        StartupCase{false, true, false, false, 2, 0, false},
        StartupCase{false, true, false, false, 0, 0, false},
        // A hand-edited file with ZeroStart and SaveIni both set: only SaveIni decides.
        StartupCase{true, false, true, false, 2, 2, false},
        StartupCase{true, false, true, true, 0, 1, true},
        StartupCase{false, false, true, false, 2, 0, false},
        StartupCase{false, false, false, true, 2, 0, false}));

// The file asked for 5000 lines but only kMaxLinesPerFile were loaded, so the result is flagged
// and holds that many lines. Without SaveIni no lines are restored, so nothing is reported.
TEST(ApplyStartupRule, ReportsAFileWithTooManyLines) {
  LoadedLineSet saved;
  saved.lines.resize(kMaxLinesPerFile);
  saved.requested = 5000;
  const StartupSettings startup = ApplyStartupRule(DefaultGeneralSettings(), saved);
  EXPECT_TRUE(startup.tooManyLines);
  EXPECT_EQ(startup.lines.size(), kMaxLinesPerFile);
  GeneralSettings noSave = DefaultGeneralSettings();
  noSave.SaveIni = false;
  EXPECT_FALSE(ApplyStartupRule(noSave, saved).tooManyLines);
}

struct FailureCase {
  const char* what;
  void (*script)(headless::Files& files, const std::string& path);
};

class SaveSettingsFailure : public SettingsFileTest,
                            public ::testing::WithParamInterface<FailureCase> {};

// The fault of deleting first and writing key by key is gone: a save that fails leaves the
// previous file byte for byte, with no temporary file beside it, and a later save goes through.
TEST_P(SaveSettingsFailure, LeavesThePreviousFileWhole) {
  GeneralSettings general = DefaultGeneralSettings();
  const std::vector<StoredLine> before(3, Line(40, 0xFF));
  SaveSettings(files_, general, before);
  const std::string previous = *files_.contents(path());

  GetParam().script(files_, path());
  general.LockUse = true;
  // Thirty line sections need far more bytes than the 1000 left free in the disk-full case. The
  // larger save also differs from the previous file, so any leftover would show.
  const std::vector<StoredLine> after(30, Line(80, 0xFF00));
  try {
    SaveSettings(files_, general, after);
    FAIL() << GetParam().what << ": the save was not refused";
  } catch (const FileWriteError& error) {
    // The message names the full settings path, which is the text a user is shown.
    EXPECT_STREQ(error.what(), "C:\\Program Files\\Quillo\\Tervo.Ini に書き込めません");
  }
  EXPECT_EQ(files_.contents(path()), previous);
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path()});
  // Reading again gives the old LockUse value and the old three lines, so nothing of the failed
  // save got in.
  const StartupSettings startup = ReadSettings(files_, kOneMonitor);
  EXPECT_FALSE(startup.general.LockUse);
  EXPECT_EQ(startup.lines.size(), 3U);

  // These lines lift the read-only and disk-space conditions. The refused replace is not reset
  // here, yet this save must still go through.
  files_.setReadOnly(path(), false);
  files_.setFolderReadOnly(files_.exeFolder(), false);
  files_.setFreeSpace(std::nullopt);
  SaveSettings(files_, general, after);
  EXPECT_EQ(ReadSettings(files_, kOneMonitor).lines.size(), 30U);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveSettingsFailure,
    ::testing::Values(
        FailureCase{"read-only file",
                    [](headless::Files& f, const std::string& p) { f.setReadOnly(p, true); }},
        FailureCase{"read-only folder",
                    [](headless::Files& f, const std::string&) {
                      // The folder path is spelled out and must equal the executable folder set in
                      // the fixture.
                      f.setFolderReadOnly("C:\\Program Files\\Quillo\\", true);
                    }},
        FailureCase{"disk full",
                    [](headless::Files& f, const std::string&) { f.setFreeSpace(1000); }},
        FailureCase{"replace refused",
                    [](headless::Files& f, const std::string&) { f.refuseReplaces(1); }}),
    [](const auto& test) { return std::to_string(test.index); });

}  // namespace
}  // namespace quillo
