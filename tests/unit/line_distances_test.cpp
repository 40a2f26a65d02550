// The distances a line's hint reads: to the nearest parallel line on each side on its monitor, or
// to the edge of that monitor's work area, between the drawn lines' facing edges.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "line/frm_line.h"
#include "line/line_distances.h"
#include "main_form_fixture.h"
#include "model/line_settings.h"
#include "monitor_layouts.h"
#include "resources/texts.h"
#include "ui_printers.h"

namespace quillo {
namespace {

constexpr std::int32_t V = aspect::Vertical;
constexpr std::int32_t H = aspect::Horizontal;

// ---------------------------------------------------------------------------------------------
// The rule alone, across one axis of a work area from 0 to 1000.

struct GapCase {
  const char* name;
  LineSpan line;
  std::vector<LineSpan> others;
  LineGaps expected;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class Gaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(Gaps, AreTakenBetweenFacingEdges) {
  const GapCase& c = GetParam();
  const LineGaps gaps = GapsAround(c.line, c.others, 0, 1000);
  EXPECT_EQ(gaps.before, c.expected.before);
  EXPECT_EQ(gaps.after, c.expected.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gaps,
    ::testing::Values(
        GapCase{"alone", {412, 1}, {}, {412, 587}},
        GapCase{"alone and thick", {412, 5}, {}, {412, 583}},
        GapCase{"on the first pixel", {0, 1}, {}, {0, 999}},
        GapCase{"on the last pixel", {999, 1}, {}, {999, 0}},
        GapCase{"just off the far edge", {1000, 1}, {}, {1000, -1}},
        GapCase{"before the area", {-3, 1}, {}, {-3, 1002}},
        GapCase{"one neighbour each side", {412, 1}, {{300, 1}, {500, 1}}, {111, 87}},
        GapCase{"the nearest of several",
                {412, 1},
                {{100, 1}, {300, 1}, {800, 1}, {500, 1}},
                {111, 87}},
        GapCase{"a thick neighbour before", {412, 1}, {{300, 20}}, {92, 587}},
        GapCase{"a thick neighbour after", {412, 1}, {{500, 20}}, {412, 87}},
        GapCase{"its own thickness faces the line after", {412, 10}, {{500, 1}}, {412, 78}},
        // A thick line starting further back can reach nearer than a thin one closer by.
        GapCase{"nearest by its far edge", {412, 1}, {{380, 1}, {300, 100}}, {12, 587}},
        GapCase{"touching", {412, 1}, {{411, 1}, {413, 1}}, {0, 0}},
        GapCase{"overlapped by a thick neighbour", {412, 1}, {{400, 20}}, {-8, 587}},
        GapCase{"overlapping one after", {412, 10}, {{415, 1}}, {412, -7}},
        GapCase{"on the same place", {412, 3}, {{412, 3}}, {-3, -3}}));

TEST(DistanceHints, ReadThePositionThenEachSide) {
  EXPECT_EQ(texts::XDistancesHint(412, 112, 88), "X = 412  ← 112 | 88 →");
  EXPECT_EQ(texts::YDistancesHint(300, 40, 60), "Y = 300  ↑ 40 | 60 ↓");
  EXPECT_EQ(texts::XDistancesHint(-1024, 0, -1), "X = -1024  ← 0 | -1 →");
}

// ---------------------------------------------------------------------------------------------
// The program's lines on the headless desktop: a 1280 x 800 primary monitor (work area 760 high)
// and a 1024 x 768 second one (work area 738 high).

class LineDistances : public testing::MainFormTest {
 protected:
  TfrmLine& AddAt(ui::Point point, std::int32_t direction = V, std::int32_t fat = 1) {
    LineSettings s = NewLineRecord(main->Settings().Template, direction);
    s.Fat = fat;
    return *main->AddLine(s, point);
  }

  // Starts with no line on the screen: the settings file keeps none and asks for none.
  void StartOn(const layouts::Layout& layout) {
    desktop.setMonitors(layout.monitors);
    desktop.files().putFile(testing::kSettingsPath, "[General]\r\nSaveIni=1\r\nZeroIni=1\r\n");
    Start();
    ASSERT_TRUE(main->Lines().empty());
  }

  // The line's hint as the pointer resting on it shows it (on its last pixel across, where a
  // line laid over it may leave it uncovered).
  std::string HintAtRest(TfrmLine& line) {
    const ui::Rect b = line.Bounds();
    const std::int32_t last = line.DrawnThickness() - 1;
    desktop.moveTo(line.Settings().Aspect == V ? ui::Point{b.left + last, b.top + 100}
                                               : ui::Point{b.left + 100, b.top + last});
    EXPECT_EQ(desktop.windowAt(desktop.cursorPos()), &Win(line));
    EXPECT_EQ(Win(line).hint(), line.Hint());
    return line.Hint();
  }
};

struct SceneLine {
  ui::Point at;
  std::int32_t aspect = V;
  std::int32_t fat = 1;
};

struct SceneCase {
  const char* name;
  layouts::Layout layout;
  std::vector<SceneLine> lines;  // the first is the line whose hint is read
  const char* hint;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.layout.name << ": " << c.name; }

class DistanceScenes : public LineDistances, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(DistanceScenes, TheHintReadsTheDistancesOnTheLinesMonitor) {
  const SceneCase& c = GetParam();
  StartOn(c.layout);
  std::vector<TfrmLine*> lines;
  for (const SceneLine& l : c.lines) lines.push_back(&AddAt(l.at, l.aspect, l.fat));
  EXPECT_EQ(HintAtRest(*lines.front()), c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DistanceScenes,
    ::testing::Values(
        SceneCase{"alone", layouts::Single(), {{{412, 0}}}, "X = 412  ← 412 | 867 →"},
        SceneCase{
            "horizontal, alone", layouts::Single(), {{{0, 300}, H}}, "Y = 300  ↑ 300 | 459 ↓"},
        SceneCase{"between two lines",
                  layouts::Single(),
                  {{{412, 0}}, {{299, 0}}, {{501, 0}}},
                  "X = 412  ← 112 | 88 →"},
        SceneCase{"horizontal between two lines",
                  layouts::Single(),
                  {{{0, 300}, H}, {{0, 259}, H}, {{0, 361}, H}},
                  "Y = 300  ↑ 40 | 60 ↓"},
        SceneCase{"crossing lines are not neighbours",
                  layouts::Single(),
                  {{{412, 0}}, {{0, 300}, H}, {{0, 500}, H}},
                  "X = 412  ← 412 | 867 →"},
        // The drawn thickness counts on both lines, the knob does not.
        SceneCase{"thick lines",
                  layouts::Single(),
                  {{{412, 0}, V, 6}, {{300, 0}, V, 12}, {{500, 0}, V, 4}},
                  "X = 412  ← 100 | 82 →"},
        SceneCase{"overlapping",
                  layouts::Single(),
                  {{{412, 0}, V, 6}, {{405, 0}, V, 10}},
                  "X = 412  ← -3 | 862 →"},
        SceneCase{"the second monitor alone",
                  layouts::Right(),
                  {{{1500, 300}}, {{1200, 300}}},
                  "X = 1500  ← 220 | 803 →"},
        SceneCase{"a line of the other monitor is no neighbour",
                  layouts::Right(),
                  {{{1200, 300}}, {{1500, 300}}},
                  "X = 1200  ← 1200 | 79 →"},
        SceneCase{"neighbours on the second monitor",
                  layouts::Right(),
                  {{{1500, 300}}, {{1400, 300}}, {{2000, 300}}},
                  "X = 1500  ← 99 | 499 →"},
        SceneCase{"left of the primary",
                  layouts::Left(),
                  {{{-500, 300}}, {{-800, 300}}, {{10, 300}}},
                  "X = -500  ← 299 | 499 →"},
        SceneCase{"the work area of the monitor above",
                  layouts::Above(),
                  {{{500, -300}, H}, {{500, 100}, H}},
                  "Y = -300  ↑ 468 | 269 ↓"},
        // Stacked monitors: a vertical line on each is no neighbour of the other.
        SceneCase{
            "stacked", layouts::Above(), {{{500, -300}}, {{400, 300}}}, "X = 500  ← 500 | 523 →"}));

TEST_F(LineDistances, OffTheHintIsThePositionAlone) {
  StartOn(layouts::Right());
  ExtraSettings extra = main->Settings().Extra;
  extra.ShowDistances = false;
  main->ApplyExtraSettings(extra);
  TfrmLine& line = AddAt({412, 0});
  AddAt({300, 0});
  EXPECT_EQ(HintAtRest(line), "X = 412");
  // Turned on, the lines already on the screen read the distances at once.
  extra.ShowDistances = true;
  main->ApplyExtraSettings(extra);
  EXPECT_EQ(line.Hint(), "X = 412  ← 111 | 867 →");
  EXPECT_EQ(Win(line).hint(), line.Hint());
  extra.ShowDistances = false;
  main->ApplyExtraSettings(extra);
  EXPECT_EQ(Win(line).hint(), "X = 412");
}

TEST_F(LineDistances, EveryDragStepAndKeyWritesThemAfresh) {
  StartOn(layouts::Right());
  TfrmLine& line = AddAt({400, 0});
  AddAt({300, 0});
  AddAt({600, 0});
  desktop.setCursor({400, 300});
  ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(line));
  desktop.moveTo({450, 300});
  EXPECT_EQ(Win(line).hint(), "X = 450  ← 149 | 149 →");
  desktop.moveTo({500, 300});
  EXPECT_EQ(Win(line).hint(), "X = 500  ← 199 | 99 →");
  // Onto the second monitor, whose work area is the end and whose lines are none.
  desktop.moveTo({1400, 300});
  EXPECT_EQ(Win(line).hint(), "X = 1400  ← 120 | 903 →");
  desktop.moveTo({590, 300});
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(Win(line).hint(), "X = 590  ← 289 | 9 →");
  ASSERT_EQ(desktop.focus(), &Win(line));
  desktop.keyDown(ui::keys::Right);
  EXPECT_EQ(Win(line).hint(), "X = 591  ← 290 | 8 →");
  desktop.setShift(true);
  desktop.keyDown(ui::keys::Right);
  desktop.setShift(false);
  EXPECT_EQ(Win(line).hint(), "X = 596  ← 295 | 3 →");
}

TEST_F(LineDistances, ANeighbourMovedIsReadWhenThePointerNextRestsOnTheLine) {
  StartOn(layouts::Single());
  TfrmLine& line = AddAt({400, 0});
  TfrmLine& other = AddAt({300, 0});
  EXPECT_EQ(HintAtRest(line), "X = 400  ← 99 | 879 →");
  desktop.setCursor({300, 300});
  ASSERT_EQ(desktop.press(ui::MouseButton::Left), &Win(other));
  desktop.moveTo({350, 300});
  desktop.release(ui::MouseButton::Left);
  EXPECT_EQ(HintAtRest(line), "X = 400  ← 49 | 879 →");
}

TEST_F(LineDistances, AThickerLineSetInItsDialogReadsItsNewFarEdge) {
  StartOn(layouts::Single());
  TfrmLine& line = AddAt({400, 0});
  AddAt({500, 0});
  LineSettings s = line.Settings();
  s.Fat = 30;
  line.ApplySettings(s);
  EXPECT_EQ(Win(line).hint(), "X = 400  ← 400 | 70 →");
}

}  // namespace
}  // namespace quillo
