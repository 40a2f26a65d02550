#include <gtest/gtest.h>

#include <cstdint>

#include "model/line_settings.h"

namespace quillo {
namespace {

TEST(GeneralSettingsDefaults, MatchTheBuiltInTable) {
  const GeneralSettings g = DefaultGeneralSettings();
  EXPECT_FALSE(g.AppHook);
  EXPECT_FALSE(g.ZeroStart);
  EXPECT_TRUE(g.SaveIni);
  EXPECT_FALSE(g.ZeroIni);
  EXPECT_FALSE(g.LockUse);
  EXPECT_EQ(g.Template.Color, 0U);
  EXPECT_EQ(g.Template.Fat, 1);
  EXPECT_TRUE(g.Template.ShowKnob);
  EXPECT_EQ(g.Template.KnobType, 1);
  EXPECT_EQ(g.Template.KnobSize, 10);
  EXPECT_EQ(g.Template.HKnobPosType, 2);
  EXPECT_EQ(g.Template.VKnobPosType, 2);
}

struct TemplateCase {
  ui::Rect workArea;
  std::int32_t knobSize;
  std::int32_t hKnobPos;
  std::int32_t vKnobPos;
};

class TemplateCompletion : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateCompletion, PutsTheKnobAtTheFarEndOfTheWorkArea) {
  const TemplateCase& c = GetParam();
  LineSettings t = DefaultGeneralSettings().Template;
  t.KnobSize = c.knobSize;
  CompleteTemplate(t, c.workArea);
  EXPECT_EQ(t.HKnobPos, c.hKnobPos);
  EXPECT_EQ(t.VKnobPos, c.vKnobPos);
  EXPECT_EQ(t.KnobSize, c.knobSize);  // the stored size is never changed
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, TemplateCompletion,
    ::testing::Values(TemplateCase{{0, 0, 1024, 740}, 10, 730, 1014},
                      TemplateCase{{0, 30, 1280, 800}, 10, 760, 1270},  // task bar on top
                      TemplateCase{{60, 0, 1280, 800}, 15, 785, 1205},  // task bar on the left
                      TemplateCase{{0, 0, 1920, 1040}, 7, 1033, 1913},  // size from a file
                      // Sizes no dialog offers: held to what a line across the work area can
                      // draw (1023 beside a vertical line, 739 below a horizontal one).
                      TemplateCase{{0, 0, 1024, 740}, INT32_MIN, 740, 1024},
                      TemplateCase{{0, 0, 1024, 740}, -100000, 740, 1024},
                      TemplateCase{{0, 0, 1024, 740}, 1023, -283, 285},
                      TemplateCase{{0, 0, 1024, 740}, INT32_MAX, -283, 285},
                      TemplateCase{{0, 0, 0, 0}, INT32_MAX, 0, 0}));  // no work area at all

TEST(DrawnAcross, BoundsTheLineAndItsKnobByTheRoomAcross) {
  struct Case {
    std::int32_t fat, knob, room, drawnFat, drawnKnob;
  };
  const Case cases[] = {
      {1, 10, 1280, 1, 10},                // as stored
      {20, 15, 1280, 20, 15},              // as stored
      {0, -5, 1280, 1, 0},                 // never thinner than a pixel, no negative knob
      {INT32_MIN, INT32_MIN, 1280, 1, 0},  //
      {1, 100000, 1280, 1, 1279},          // the knob fills what the line leaves
      {100000, 10, 1280, 1280, 0},         // the line itself comes first
      {INT32_MAX, INT32_MAX, 1280, 1280, 0},
      {5, 5, 0, 1, 0},  // no room at all still gives one pixel
      {5, 5, INT32_MIN, 1, 0},
  };
  for (const Case& c : cases) {
    const DrawnExtent d = DrawnAcross(c.fat, c.knob, c.room);
    EXPECT_EQ(d.fat, c.drawnFat) << c.fat << " " << c.knob << " " << c.room;
    EXPECT_EQ(d.knob, c.drawnKnob) << c.fat << " " << c.knob << " " << c.room;
  }
}

TEST(NewLineRecord, CopiesTheTemplateAndSetsOnlyTheDirection) {
  LineSettings t = DefaultGeneralSettings().Template;
  t.Color = 0x123456;
  t.Aspect = 5;
  const LineSettings r = NewLineRecord(t, aspect::Horizontal);
  LineSettings expected = t;
  expected.Aspect = 1;
  EXPECT_EQ(r, expected);
}

}  // namespace
}  // namespace quillo
