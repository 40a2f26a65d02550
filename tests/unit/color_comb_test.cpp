// The colour comb: where its 127 hexagons and 17 greys sit, their colours, the slider and the
// mouse on them.

#include "widgets/color_comb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/headless/headless_canvas.h"
#include "ui_printers.h"

namespace {

using quillo::BuildColorComb;
using quillo::BuildGrayComb;
using quillo::ColorCombSection;
using quillo::CombDrag;
using quillo::CombEntry;
using quillo::TCombArray;

constexpr int kLevels = 7;

int Red(ui::Color c) { return static_cast<int>(c & 0xFFU); }
int Green(ui::Color c) { return static_cast<int>((c >> 8U) & 0xFFU); }
int Blue(ui::Color c) { return static_cast<int>((c >> 16U) & 0xFFU); }

// The section as the dialogs' popup lays it out: edge 2, spacing 8, cells of 18, under a popup
// 124 pixels high.
ColorCombSection DialogComb() {
  ColorCombSection comb;
  comb.layout(2, 8, 18, 124);
  return comb;
}

TEST(ColorCombLayout, AreasUnderTheDialogsPopup) {
  ColorCombSection comb = DialogComb();
  const quillo::CombLayout& g = comb.geometry();
  EXPECT_EQ(g.combSize, 63);
  EXPECT_EQ(g.cellRadius, 11);
  EXPECT_EQ(g.colorCombRect, (ui::Rect{10, 124, 136, 250}));
  EXPECT_EQ(g.grayCombRect, (ui::Rect{10, 246, 147, 272}));
  EXPECT_EQ(g.sliderRect, (ui::Rect{136, 135, 156, 239}));
  EXPECT_EQ(comb.customHeight(2), 276);
}

TEST(ColorCombLayout, ScalesWithTheCellSize) {
  // At 144 dpi a cell is 27 pixels: the comb's half side 94.5 rounds to the even 94.
  const quillo::CombLayout g = quillo::LayoutComb(kLevels, 3, 12, 27, 200);
  EXPECT_EQ(g.combSize, 94);
  EXPECT_EQ(g.cellRadius, 16);
  EXPECT_EQ(g.colorCombRect, (ui::Rect{15, 200, 203, 388}));
  EXPECT_EQ(g.grayCombRect.right, 118 + 96);  // round(cos 30° · 17 · 8) + 6 · 16
}

TEST(ColorOfTriple, RoundsHalvesToEvenAndKeepsTheLowByte) {
  EXPECT_EQ(quillo::ColorOfTriple({1, 1, 1}), 0xFFFFFFU);
  EXPECT_EQ(quillo::ColorOfTriple({0.5F, 0, 0}), 0x000080U);  // 127.5 -> 128
  // 255 · (1.5/255) = 1.5 -> 2; 255 · (2.5/255) is just below 2.5 in single precision -> 2
  EXPECT_EQ(Red(quillo::ColorOfTriple({1.5F / 255.0F, 0, 0})), 2);
  EXPECT_EQ(quillo::ColorOfTriple({0, 0, -1e-7F}), 0x000000U);
  EXPECT_EQ(quillo::ColorOfTriple({0, 1, 0}), 0x00FF00U);
}

// The centre and the six outer corners, worked out by hand: D/2 = cos 30° · 63 = 54.56, so the
// corners lie at (±55, 0) and (±27, ±47).
TEST(ColorCombBuild, CentreAndOuterCornersAtFullIntensity) {
  const TCombArray comb = BuildColorComb(kLevels, 63, {1, 1, 1});
  ASSERT_EQ(comb.size(), 127U);
  struct Case {
    std::size_t index;
    CombEntry entry;
    const char* name;
  };
  const Case cases[] = {
      {0, {0, 0, 0xFFFFFF}, "white centre"},
      {16, {55, 0, 0xFF00FF}, "magenta, right"},
      {37, {27, 47, 0x0000FF}, "red, lower right"},
      {58, {-27, 47, 0x00FFFF}, "yellow, lower left"},
      {79, {-55, 0, 0x00FF00}, "green, left"},
      {100, {-27, -47, 0xFFFF00}, "cyan, upper left"},
      {121, {27, -47, 0xFF0000}, "blue, upper right"},
  };
  for (const Case& c : cases) EXPECT_EQ(comb[c.index], c.entry) << c.name;
}

TEST(ColorCombBuild, PropertiesOverAllCells) {
  const TCombArray comb = BuildColorComb(kLevels, 63, {1, 1, 1});
  const double halfD = std::cos(30.0 * 3.14159265358979 / 180.0) * 63.0;
  std::set<std::pair<int, int>> places;
  for (int s = 0; s < 6; ++s) {
    for (int k = 1; k < kLevels; ++k) {
      for (int j = 0; j < k; ++j) {
        const auto index = static_cast<std::size_t>(1 + s * 21 + k * (k - 1) / 2 + j);
        const CombEntry& e = comb[index];
        places.insert({e.x, e.y});
        // Ring k lies on a hexagon of corner radius k/6 · D/2: between its inner and outer circle.
        const double ring = halfD * k / 6.0;
        const double distance = std::hypot(e.x, e.y);
        EXPECT_LE(distance, ring + 0.75) << index;
        EXPECT_GE(distance, ring * std::cos(30.0 * 3.14159265358979 / 180.0) - 0.75) << index;
        // Neighbouring hues share one full channel, and the channel both lack fades with the ring.
        const int channels[] = {Red(e.color), Green(e.color), Blue(e.color)};
        EXPECT_EQ(*std::max_element(std::begin(channels), std::end(channels)), 255) << index;
        const double faded = 255.0 * (6 - k) / 6.0;
        EXPECT_LE(std::abs(*std::min_element(std::begin(channels), std::end(channels)) - faded),
                  1.0)
            << index;
      }
    }
  }
  places.insert({comb[0].x, comb[0].y});
  EXPECT_EQ(places.size(), 127U) << "every cell has its own place";
}

TEST(ColorCombBuild, DarkCentreBlendsTowardsTheHues) {
  const TCombArray comb = BuildColorComb(kLevels, 63, {0, 0, 0});
  EXPECT_EQ(comb[0].color, 0x000000U);
  EXPECT_EQ(comb[16].color, 0xFF00FFU);
  // Half way out towards red: (0.5, 0, 0).
  EXPECT_EQ(comb[1 + 21 + 3].color, 0x000080U);
}

TEST(ColorCombBuild, GreysZigZagFromWhiteToBlack) {
  const TCombArray greys = BuildGrayComb(11);
  ASSERT_EQ(greys.size(), 17U);
  EXPECT_EQ(greys[0], (CombEntry{11, 11, 0xFFFFFF}));
  EXPECT_EQ(greys[16], (CombEntry{124, 11, 0x000000}));
  for (int i = 1; i <= 15; ++i) {
    const auto level = static_cast<ui::Color>((16 - i) * 15);
    const CombEntry expected{(i - 1) * 5 + 33, (i - 1) % 2 == 1 ? 14 : 6,
                             level | (level << 8U) | (level << 16U)};
    EXPECT_EQ(greys[static_cast<std::size_t>(i)], expected) << i;
  }
}

TEST(ColorCombBuild, HexagonCornersPointUpAndDown) {
  const auto corners = quillo::HexagonCorners({100, 50}, 11);
  const std::vector<ui::Point> expected{{100, 56}, {105, 53}, {105, 47},
                                        {100, 44}, {95, 47},  {95, 53}};
  EXPECT_EQ(corners, expected);
}

TEST(ColorCombMouse, PressOnTheCentreChoosesWhite) {
  ColorCombSection comb = DialogComb();
  EXPECT_TRUE(comb.mouse({10 + 63, 124 + 63}));
  EXPECT_EQ(comb.customIndex(), 1);
  EXPECT_EQ(comb.chosenColor(), 0xFFFFFFU);
  EXPECT_EQ(comb.endDrag(), CombDrag::ColorComb);
  EXPECT_EQ(comb.dragTarget(), CombDrag::None);
}

TEST(ColorCombMouse, GreyCellsAndTheirLargeEnds) {
  ColorCombSection comb = DialogComb();
  EXPECT_TRUE(comb.mouse({10 + 124 + 8, 246 + 11}));  // within r of the black cell's centre
  EXPECT_EQ(comb.chosenColor(), 0x000000U);
  EXPECT_EQ(comb.customIndex(), -17);
  comb.endDrag();
  EXPECT_TRUE(comb.mouse({10 + 38, 246 + 14}));  // grey 2 (210) at (38, 14)
  EXPECT_EQ(comb.chosenColor(), 0xD2D2D2U);
}

TEST(ColorCombMouse, AGapClearsTheChoice) {
  ColorCombSection comb = DialogComb();
  comb.mouse({73, 187});
  ASSERT_EQ(comb.customIndex(), 1);
  comb.endDrag();
  // The comb is a hexagon: the corners of its square hold no cell.
  EXPECT_TRUE(comb.mouse({11, 125}));
  EXPECT_EQ(comb.customIndex(), 0);
  EXPECT_EQ(comb.chosenColor(), std::nullopt);
}

TEST(ColorCombMouse, ADragStaysOnTheCombItBeganOn) {
  ColorCombSection comb = DialogComb();
  comb.mouse({73, 187});
  ASSERT_EQ(comb.dragTarget(), CombDrag::ColorComb);
  // Over the white grey cell: the colour comb keeps the drag, and this is no colour cell.
  comb.mouse({10 + 11, 246 + 11});
  EXPECT_EQ(comb.customIndex(), 0);
  EXPECT_EQ(comb.dragTarget(), CombDrag::ColorComb);
  comb.endDrag();
  comb.mouse({10 + 11, 246 + 11});
  EXPECT_EQ(comb.customIndex(), -1);
  comb.mouse({73, 187});  // a grey drag never reaches the colour comb
  EXPECT_EQ(comb.customIndex(), 0);
}

TEST(ColorCombMouse, SliderSetsTheIntensityAndFollowsAboveAndBelow) {
  ColorCombSection comb = DialogComb();
  comb.setCustomIndex(1);
  EXPECT_TRUE(comb.mouse({140, 135 + 26}));  // a quarter of the way down
  EXPECT_FLOAT_EQ(comb.intensity(), 0.75F);
  EXPECT_EQ(comb.colorComb()[0].color, quillo::ColorOfTriple({0.75F, 0.75F, 0.75F}));
  EXPECT_EQ(comb.customIndex(), 1) << "the chosen cell keeps its number";
  comb.mouse({150, 400});  // far below, still over the slider's columns
  EXPECT_FLOAT_EQ(comb.intensity(), 0.0F);
  EXPECT_EQ(comb.chosenColor(), 0x000000U);
  EXPECT_EQ(comb.hintAt({140, 200}, true), "Intensity: 0%");
  comb.mouse({145, 10});
  EXPECT_FLOAT_EQ(comb.intensity(), 1.0F);
  EXPECT_EQ(comb.endDrag(), CombDrag::Slider);
}

TEST(ColorCombMouse, SearchByColourFindsGreysFirst) {
  ColorCombSection comb = DialogComb();
  EXPECT_TRUE(comb.searchByColor(0xFFFFFF));
  EXPECT_EQ(comb.customIndex(), -1) << "white is the first grey before it is the comb's centre";
  EXPECT_TRUE(comb.searchByColor(comb.colorComb()[37].color));
  EXPECT_EQ(comb.customIndex(), 38);
  EXPECT_FALSE(comb.searchByColor(0x123456));
  EXPECT_EQ(comb.customIndex(), 0);
}

TEST(ColorCombHints, CellColoursAndTheSlider) {
  ColorCombSection comb = DialogComb();
  EXPECT_EQ(comb.hintAt({73 + 55, 187}, false), "赤: 255, 緑: 0, 青: 255");
  EXPECT_EQ(comb.hintAt({140, 150}, false), "Intensity: 100%");
  EXPECT_EQ(comb.hintAt({11, 125}, false), std::nullopt);
}

TEST(ColorCombPaint, CellsSliderAndTheChoiceMark) {
  ColorCombSection comb = DialogComb();
  headless::Look look;
  headless::Canvas canvas({164, 276}, look);
  comb.setCustomIndex(17);  // the magenta corner
  comb.paint(canvas, 164, 2, 0xC8D0D4);
  EXPECT_EQ(canvas.pixel({73, 187}), 0xFFFFFFU);
  EXPECT_EQ(canvas.pixel({73 - 55, 187}), 0x00FF00U);
  EXPECT_EQ(canvas.pixel({73 + 27, 187 + 47}), 0x0000FFU);
  // The marked magenta cell: its centre keeps its colour, its outline is inverted.
  EXPECT_EQ(canvas.pixel({128, 187}), 0xFF00FFU);
  EXPECT_EQ(canvas.pixel({123, 187}), 0x00FF00U);
  // Greys: white at the left end, black at the right.
  EXPECT_EQ(canvas.pixel({10 + 11, 246 + 11}), 0xFFFFFFU);
  EXPECT_EQ(canvas.pixel({10 + 124, 246 + 11}), 0x000000U);
  // The slider: white at its top, black at its bottom, the marker at the top.
  EXPECT_EQ(canvas.pixel({136, 135}), 0xFFFFFFU);
  EXPECT_EQ(canvas.pixel({145, 238}), 0x000000U);
  EXPECT_EQ(canvas.pixel({140, 187}), 0x7E7E7EU);  // h = 103, i = 52: round(51 · 255 / 103)
  EXPECT_EQ(canvas.pixel({148, 135}), 0x000000U);
  EXPECT_EQ(canvas.pixel({148, 145}), 0xC8D0D4U);
  // Nothing is drawn above the section.
  EXPECT_EQ(canvas.pixel({73, 100}), std::nullopt);

  // Against the same comb without a choice, only the marked cell's outline differs, inverted.
  comb.setCustomIndex(0);
  headless::Canvas plain({164, 276}, look);
  comb.paint(plain, 164, 2, 0xC8D0D4);
  int changed = 0;
  for (int y = 0; y < 276; ++y) {
    for (int x = 0; x < 164; ++x) {
      const auto marked = canvas.pixel({x, y});
      const auto unmarked = plain.pixel({x, y});
      if (marked == unmarked) continue;
      ++changed;
      ASSERT_TRUE(marked && unmarked);
      EXPECT_EQ(*marked, ~*unmarked & 0xFFFFFFU) << x << "," << y;
      EXPECT_LE(std::abs(x - 128), 6) << x << "," << y;
      EXPECT_LE(std::abs(y - 187), 7) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 30);
}

}  // namespace
