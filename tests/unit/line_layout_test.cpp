#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "line/line_layout.h"
#include "platform/headless/headless_window.h"
#include "ui_printers.h"

namespace quillo {
namespace {

LineSettings Line(std::int32_t aspect, std::int32_t fat, std::int32_t knobType,
                  std::int32_t knobSize, std::int32_t posType, std::int32_t pos) {
  LineSettings s;
  s.Aspect = aspect;
  s.Fat = fat;
  s.KnobType = knobType;
  s.KnobSize = knobSize;
  s.HKnobPosType = posType;
  s.HKnobPos = pos;
  s.VKnobPosType = posType;
  s.VKnobPos = pos;
  return s;
}

struct LayoutCase {
  std::string name;
  LineSettings settings;
  ui::Rect workArea;
  ui::Rect current;
  ui::Rect bounds;
  std::int32_t knobPos;
  ui::Shape shape;
  ui::CursorKind cursor;
};

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; }

class LineLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LineLayoutTable, GivesBoundsShapeKnobAndCursor) {
  const LayoutCase& c = GetParam();
  const LineLayout layout = LayoutLine(c.settings, c.workArea, c.current);
  EXPECT_EQ(layout.bounds, c.bounds);
  EXPECT_EQ(layout.knobPos, c.knobPos);
  EXPECT_EQ(layout.shape, c.shape);
  EXPECT_EQ(layout.cursor, c.cursor);
}

constexpr ui::Rect kWork{0, 0, 1024, 740};
constexpr ui::Rect kAt250{250, 100, 251, 200};
constexpr ui::Rect kAtY80{10, 80, 30, 81};
using ui::CursorKind;
using ui::Shape;
using ui::ShapeEllipse;
using ui::ShapePolygon;
using ui::ShapeRect;

LineSettings NoKnob(LineSettings s) {
  s.ShowKnob = false;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    KnobTable, LineLayoutTable,
    ::testing::Values(
        LayoutCase{"VerticalNoKnob",
                   NoKnob(Line(0, 1, 1, 10, 2, 0)),
                   kWork,
                   kAt250,
                   {250, 0, 251, 740},
                   0,
                   Shape({ShapeRect{{0, 0, 1, 740}}}),
                   CursorKind::HSplit},
        LayoutCase{"VerticalRoundBottom",
                   Line(0, 3, 0, 10, 2, 0),
                   kWork,
                   kAt250,
                   {250, 0, 263, 740},
                   730,
                   Shape({ShapeRect{{0, 0, 3, 740}}, ShapeEllipse{{-7, 720, 13, 740}}}),
                   CursorKind::HSplit},
        LayoutCase{"VerticalTriangleTop",
                   Line(0, 1, 1, 10, 0, 999),
                   kWork,
                   kAt250,
                   {250, 0, 261, 740},
                   10,
                   Shape({ShapeRect{{0, 0, 1, 740}}, ShapePolygon{{{1, 0}, {11, 10}, {1, 20}}}}),
                   CursorKind::HSplit},
        LayoutCase{"VerticalRectangleFree",
                   Line(0, 2, 2, 15, 1, 300),
                   kWork,
                   kAt250,
                   {250, 0, 267, 740},
                   300,
                   Shape({ShapeRect{{0, 0, 2, 740}}, ShapeRect{{2, 285, 17, 315}}}),
                   CursorKind::HSplit},
        LayoutCase{"VerticalOtherKnobType",
                   Line(0, 1, 7, 10, 2, 0),
                   kWork,
                   kAt250,
                   {250, 0, 261, 740},
                   730,
                   Shape({ShapeRect{{0, 0, 1, 740}}}),
                   CursorKind::HSplit},
        LayoutCase{"VerticalOtherPlacementIsFree",
                   Line(0, 1, 2, 5, 9, 123),
                   kWork,
                   kAt250,
                   {250, 0, 256, 740},
                   123,
                   Shape({ShapeRect{{0, 0, 1, 740}}, ShapeRect{{1, 118, 6, 128}}}),
                   CursorKind::HSplit},
        LayoutCase{"HorizontalRoundRight",
                   Line(1, 1, 0, 5, 2, 0),
                   kWork,
                   kAtY80,
                   {0, 80, 1024, 86},
                   1019,
                   Shape({ShapeRect{{0, 0, 1024, 1}}, ShapeEllipse{{1014, -4, 1024, 6}}}),
                   CursorKind::VSplit},
        LayoutCase{"HorizontalTriangleFree",
                   Line(1, 2, 1, 5, 1, 100),
                   kWork,
                   kAtY80,
                   {0, 80, 1024, 87},
                   100,
                   Shape({ShapeRect{{0, 0, 1024, 2}}, ShapePolygon{{{95, 2}, {100, 7}, {105, 2}}}}),
                   CursorKind::VSplit},
        LayoutCase{"HorizontalRectangleLeft",
                   Line(1, 4, 2, 10, 0, 0),
                   kWork,
                   kAtY80,
                   {0, 80, 1024, 94},
                   10,
                   Shape({ShapeRect{{0, 0, 1024, 4}}, ShapeRect{{0, 4, 20, 14}}}),
                   CursorKind::VSplit},
        LayoutCase{"AspectTwoIsHorizontal",
                   Line(2, 1, 2, 10, 2, 0),
                   kWork,
                   kAtY80,
                   {0, 80, 1024, 91},
                   1014,
                   Shape({ShapeRect{{0, 0, 1024, 1}}, ShapeRect{{1004, 1, 1024, 11}}}),
                   CursorKind::VSplit},
        LayoutCase{"TaskBarOnTop",
                   Line(0, 1, 2, 10, 0, 0),
                   ui::Rect{0, 30, 1280, 800},
                   kAt250,
                   {250, 30, 261, 800},
                   10,
                   Shape({ShapeRect{{0, 0, 1, 770}}, ShapeRect{{1, 0, 11, 20}}}),
                   CursorKind::HSplit},
        LayoutCase{"TaskBarOnLeftHorizontalBottomKnob",
                   Line(1, 1, 2, 10, 2, 0),
                   ui::Rect{60, 0, 1280, 800},
                   kAtY80,
                   {60, 80, 1280, 91},
                   1210,
                   Shape({ShapeRect{{0, 0, 1220, 1}}, ShapeRect{{1200, 1, 1220, 11}}}),
                   CursorKind::VSplit}),
    CaseName);

TEST(LineLayoutFile, HiddenKnobKeepsTheStoredPositionAndNarrowWindow) {
  LineSettings s = NoKnob(Line(0, 5, 1, 15, 0, 444));
  const LineLayout layout = LayoutLine(s, kWork, kAt250);
  EXPECT_EQ(layout.bounds.width(), 5);
  EXPECT_EQ(layout.knobPos, 444);
  EXPECT_EQ(layout.shape.parts().size(), 1U);
}

// Values no dialog allows still give a window of sane size whose shape stays inside it.
TEST(LineLayoutHostileValues, NeverProduceAnEmptyOrOverflowingWindow) {
  const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -5, 0,
                                   std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t fat : extremes) {
    for (std::int32_t size : extremes) {
      for (std::int32_t pos : extremes) {
        for (std::int32_t aspect : {0, 1}) {
          const LineSettings s = Line(aspect, fat, 0, size, 1, pos);
          const LineLayout layout = LayoutLine(s, kWork, kAt250);
          EXPECT_GE(layout.bounds.width(), 1);
          EXPECT_GE(layout.bounds.height(), 1);
          EXPECT_LE(layout.bounds.width(), 1 << 17);
          EXPECT_LE(layout.bounds.height(), 1 << 17);
        }
      }
    }
  }
}

// Every point of a shape part, as corners of its bounds or the polygon's corners.
std::vector<ui::Point> Corners(const ui::ShapePart& part) {
  if (const auto* poly = std::get_if<ShapePolygon>(&part)) return poly->corners;
  const ui::Rect r = std::holds_alternative<ShapeRect>(part) ? std::get<ShapeRect>(part).bounds
                                                             : std::get<ShapeEllipse>(part).bounds;
  return {{r.left, r.top}, {r.right, r.bottom}};
}

// A hand-edited file can put any 32-bit value into any key. The window a line asks for must
// stay one the display accepts (an X server ends the program when a shaped window passes 32,767
// pixels): never wider across the line than the work area, exactly as long as the work area
// along it, and its shape within a few screen sizes of the window.
TEST(LineLayoutHostileValues, KeepTheWindowWithinTheWorkArea) {
  const std::int32_t hostile[] = {
      std::numeric_limits<std::int32_t>::min(), -100000, -1, 0, 32768, 100000,
      std::numeric_limits<std::int32_t>::max()};
  using Field = std::int32_t LineSettings::*;
  const std::pair<const char*, Field> keys[] = {
      {"Fat", &LineSettings::Fat},           {"KnobType", &LineSettings::KnobType},
      {"KnobSize", &LineSettings::KnobSize}, {"HKnobPosType", &LineSettings::HKnobPosType},
      {"HKnobPos", &LineSettings::HKnobPos}, {"VKnobPosType", &LineSettings::VKnobPosType},
      {"VKnobPos", &LineSettings::VKnobPos},
  };
  const ui::Rect work{0, 0, 1280, 800};
  for (const auto& [key, field] : keys) {
    for (const std::int32_t value : hostile) {
      for (const std::int32_t aspect : {0, 1}) {
        for (const bool showKnob : {true, false}) {
          for (const std::int32_t placement : {0, 1, 2}) {
            LineSettings s = Line(aspect, 3, knob_type::Round, 10, placement, 50);
            s.ShowKnob = showKnob;
            s.*field = value;
            const LineSettings stored = s;
            const LineLayout layout = LayoutLine(s, work, {640, 400, 641, 401});
            const std::string what = std::string(key) + "=" + std::to_string(value) + " aspect " +
                                     std::to_string(aspect) + " placement " +
                                     std::to_string(placement);
            EXPECT_EQ(s, stored) << what;  // nothing stored is changed by laying it out
            const ui::Rect b = layout.bounds;
            if (aspect == 0) {
              EXPECT_EQ(b.left, 640) << what;
              EXPECT_GE(b.width(), 1) << what;
              EXPECT_LE(b.width(), work.width()) << what;
              EXPECT_EQ(b.top, work.top) << what;
              EXPECT_EQ(b.height(), work.height()) << what;
            } else {
              EXPECT_EQ(b.top, 400) << what;
              EXPECT_GE(b.height(), 1) << what;
              EXPECT_LE(b.height(), work.height()) << what;
              EXPECT_EQ(b.left, work.left) << what;
              EXPECT_EQ(b.width(), work.width()) << what;
            }
            // A knob drawn half off an end reaches out by at most two knob sizes.
            const std::int32_t reach = 2 * std::max(work.width(), work.height());
            for (const ui::ShapePart& part : layout.shape.parts()) {
              for (const ui::Point p : Corners(part)) {
                EXPECT_GE(p.x, -reach) << what;
                EXPECT_LE(p.x, b.width() + reach) << what;
                EXPECT_GE(p.y, -reach) << what;
                EXPECT_LE(p.y, b.height() + reach) << what;
              }
            }
          }
        }
      }
    }
  }
}

// A window size the file asked for beyond the work area is drawn at the work area's width; a
// size that fits is drawn as it stands.
TEST(LineLayoutHostileValues, AHugeKnobFillsTheRoomTheLineLeaves) {
  struct Case {
    std::int32_t aspect, fat, knobSize, across, knobPos;
  };
  const Case cases[] = {
      {0, 1, 5000, 1280, 800 - 1279},  // vertical line in a 1280-wide work area
      {0, 1, 32768, 1280, 800 - 1279}, {0, 20, 15, 35, 785},  // as the dialog sets it
      {0, 5000, 10, 1280, 800},        // the line itself fills the room, no knob is left
      {1, 1, 32768, 800, 1280 - 799},  // horizontal line, 800 high work area
      {1, 4, 799, 800, 1280 - 796},
  };
  for (const Case& c : cases) {
    const LineSettings s = Line(c.aspect, c.fat, knob_type::Triangular, c.knobSize, 2, 0);
    const LineLayout layout = LayoutLine(s, {0, 0, 1280, 800}, {100, 100, 101, 101});
    const std::int32_t across = c.aspect == 0 ? layout.bounds.width() : layout.bounds.height();
    EXPECT_EQ(across, c.across) << c.fat << " " << c.knobSize;
    EXPECT_EQ(layout.knobPos, c.knobPos) << c.fat << " " << c.knobSize;
  }
}

TEST(LineLayoutHostileValues, AWindowAtTheEndOfTheCoordinateRangeKeepsItsSize) {
  const LineSettings s = Line(0, 2, knob_type::Triangular, 10, 2, 0);
  const LineLayout layout = LayoutLine(s, kWork, {INT32_MAX - 1, 0, INT32_MAX, 740});
  EXPECT_EQ(layout.bounds.width(), 12);
  EXPECT_EQ(layout.bounds.right, INT32_MAX);
}

// The disc of a fat-3 line with a medium round knob at the bottom, centred on the line's right
// edge with its left part cut off by the window. The platform's elliptic region is a column and
// a row short of its bounds, so the disc reaches column 11 of the 13-wide window, not 12.
TEST(LineLayoutPixels, RoundKnobShowsFromColumnZeroToEleven) {
  const LineLayout layout = LayoutLine(Line(0, 3, 0, 10, 2, 0), {0, 0, 1024, 740}, kAt250);
  bool column11 = false;
  bool column12 = false;
  for (int y = 720; y < 740; ++y) {
    column11 = column11 || headless::ShapeContains(layout.shape, {11, y});
    column12 = column12 || headless::ShapeContains(layout.shape, {12, y});
  }
  EXPECT_TRUE(column11);
  EXPECT_FALSE(column12);
  EXPECT_TRUE(headless::ShapeContains(layout.shape, {0, 500}));
  EXPECT_FALSE(headless::ShapeContains(layout.shape, {3, 500}));
  EXPECT_TRUE(headless::ShapeContains(layout.shape, {10, 730}));
  EXPECT_FALSE(headless::ShapeContains(layout.shape, {12, 721}));
}

}  // namespace
}  // namespace quillo
