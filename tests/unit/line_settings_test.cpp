#include <gtest/gtest.h>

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
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, TemplateCompletion,
    ::testing::Values(TemplateCase{{0, 0, 1024, 740}, 10, 730, 1014},
                      TemplateCase{{0, 30, 1280, 800}, 10, 760, 1270},    // task bar on top
                      TemplateCase{{60, 0, 1280, 800}, 15, 785, 1205},    // task bar on the left
                      TemplateCase{{0, 0, 1920, 1040}, 7, 1033, 1913}));  // size from a file

TEST(NewLineRecord, CopiesTheTemplateAndSetsOnlyTheDirection) {
  LineSettings t = DefaultGeneralSettings().Template;
  t.Color = 0x123456;
  t.Aspect = 5;
  const LineSettings r = NewLineRecord(t, aspect::Horizontal);
  LineSettings expected = t;
  expected.Aspect = 1;
  EXPECT_EQ(r, expected);
}

TEST(KnobSizeMapping, RoundTripsAndMapsOddSizesToTheIndexBelow) {
  EXPECT_EQ(KnobSizeFromIndex(0), 5);
  EXPECT_EQ(KnobSizeFromIndex(1), 10);
  EXPECT_EQ(KnobSizeFromIndex(2), 15);
  EXPECT_EQ(KnobIndexFromSize(5), 0);
  EXPECT_EQ(KnobIndexFromSize(10), 1);
  EXPECT_EQ(KnobIndexFromSize(15), 2);
  EXPECT_EQ(KnobIndexFromSize(7), 0);
  EXPECT_EQ(KnobSizeFromIndex(KnobIndexFromSize(7)), 5);
}

}  // namespace
}  // namespace quillo
