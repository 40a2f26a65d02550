// The headless canvas draws the figures with the platform's pixel rules, so that widget painting
// can be checked pixel by pixel.

#include "platform/headless/headless_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/headless/headless_regions.h"
#include "ui_printers.h"

namespace {

using headless::Canvas;
using headless::Look;
using ui::Point;
using ui::Rect;

// Colours are plain integers compared with canvas.pixel. A pixel nothing has drawn on gives
// std::nullopt, which shows where a figure stops.
constexpr ui::Color kRed = 0x0000FF;
constexpr ui::Color kWhite = 0xFFFFFF;

// The pixels of the canvas that carry the colour, as a set of points in reading order.
std::vector<Point> PixelsOf(const Canvas& canvas, ui::Color color) {
  // The scan goes row by row, so points come sorted by y, then x, and can be compared with a
  // literal list.
  std::vector<Point> points;
  for (int y = 0; y < canvas.size().height; ++y) {
    for (int x = 0; x < canvas.size().width; ++x) {
      if (canvas.pixel({x, y}) == color) points.push_back({x, y});
    }
  }
  return points;
}

TEST(HeadlessCanvas, FillsExcludeTheRightColumnAndBottomRow) {
  Look look;
  Canvas canvas({10, 10}, look);
  // Right and bottom are exclusive. Columns 2 to 4 by rows 3 to 5 give the 9 pixels counted, and
  // (5,5) and (4,6) fall just outside.
  canvas.fillRect({2, 3, 5, 6}, kRed);
  EXPECT_EQ(PixelsOf(canvas, kRed).size(), 9U);
  EXPECT_EQ(canvas.pixel({2, 3}), kRed);
  EXPECT_EQ(canvas.pixel({4, 5}), kRed);
  EXPECT_EQ(canvas.pixel({5, 5}), std::nullopt);
  EXPECT_EQ(canvas.pixel({4, 6}), std::nullopt);
}

TEST(HeadlessCanvas, RectangleWithPenOutlinesTheWholeRectangleAndFillsInside) {
  Look look;
  Canvas canvas({12, 12}, look);
  // The outline covers columns 1 to 6 and rows 1 to 4. The fill gets only the inside, columns 2 to
  // 5 by rows 2 to 3, which is 4 by 2.
  canvas.rectangle({1, 1, 7, 5}, ui::Pen{0x808080}, kRed);
  EXPECT_EQ(canvas.pixel({1, 1}), 0x808080U);
  EXPECT_EQ(canvas.pixel({6, 4}), 0x808080U);  // right and bottom edge belong to the outline
  EXPECT_EQ(canvas.pixel({7, 4}), std::nullopt);
  EXPECT_EQ(PixelsOf(canvas, kRed).size(), 4U * 2U);
  // Without a pen the fill loses its last column and row.
  Canvas bare({12, 12}, look);
  // The fill alone covers columns 1 to 5 and rows 1 to 3, 5 by 3 pixels.
  bare.rectangle({1, 1, 7, 5}, std::nullopt, kRed);
  EXPECT_EQ(PixelsOf(bare, kRed).size(), 5U * 3U);
}

TEST(HeadlessCanvas, PolygonFillMatchesTheRegionRule) {
  Look look;
  Canvas canvas({20, 20}, look);
  const std::vector<Point> corners{{2, 2}, {15, 4}, {6, 17}};
  // No pen, so each red pixel is fill, and all 400 must agree with the region test. The
  // coordinates are streamed so a failure names its pixel.
  canvas.polygon(corners, std::nullopt, kRed);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      EXPECT_EQ(canvas.pixel({x, y}) == kRed, headless::PolygonRegionContains(corners, {x, y}))
          << x << "," << y;
    }
  }
}

TEST(HeadlessCanvas, LinesStopBeforeTheirEnd) {
  Look look;
  Canvas canvas({10, 10}, look);
  // x runs 1 to 7, 7 pixels. The diagonal to (5,5) likewise ends at (4,4).
  canvas.line({1, 4}, {8, 4}, ui::Pen{kRed});
  EXPECT_EQ(PixelsOf(canvas, kRed).size(), 7U);
  EXPECT_EQ(canvas.pixel({8, 4}), std::nullopt);
  canvas.line({0, 0}, {5, 5}, ui::Pen{kWhite});
  EXPECT_EQ(PixelsOf(canvas, kWhite), (std::vector<Point>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST(HeadlessCanvas, AnExclusiveOrOutlineInvertsAndRestoresWhenDrawnTwice) {
  Look look;
  Canvas canvas({20, 20}, look);
  // Green everywhere, so an inversion shows: 0x00C000 xor 0xFFFFFF is 0xFF3FFF.
  canvas.fillRect({0, 0, 20, 20}, 0x00C000);
  const std::vector<Point> corners{{3, 3}, {15, 3}, {15, 15}, {3, 15}};
  const ui::Pen mark{kWhite, 2, ui::PenMode::Xor};
  canvas.polygon(corners, mark, std::nullopt);
  EXPECT_EQ(canvas.pixel({9, 3}), 0xFF3FFFU);  // inverted green
  EXPECT_EQ(canvas.pixel({9, 9}), 0x00C000U);  // no fill
  // Where two sides meet, the corner is inverted once, not twice.
  EXPECT_EQ(canvas.pixel({3, 3}), 0xFF3FFFU);
  // A second identical xor outline inverts each touched pixel back, so all 400 return to green.
  // This holds only if every pixel, corners included, was inverted once per drawing.
  canvas.polygon(corners, mark, std::nullopt);
  EXPECT_EQ(PixelsOf(canvas, 0x00C000).size(), 400U);
  // A not-xor pen in black inverts too.
  canvas.line({0, 0}, {5, 0}, ui::Pen{0x000000, 1, ui::PenMode::NotXor});
  EXPECT_EQ(canvas.pixel({2, 0}), 0xFF3FFFU);
}

TEST(HeadlessCanvas, RaisedEdgeHasLightTopLeftAndDarkBottomRightRings) {
  Look look;
  Canvas canvas({10, 10}, look);
  // Outer ring: Light3D top and left, DarkShadow3D bottom and right. Inner ring: ButtonHighlight
  // and ButtonShadow. (9,0) and (0,9) show the dark sides own the shared corners, and (2,2) shows
  // nothing is filled.
  canvas.drawEdge({0, 0, 10, 10}, ui::Edge::Raised, ui::EdgeSides::all());
  const ui::Color light3d = look.systemColor(ui::SystemColor::Light3D);
  const ui::Color dark = look.systemColor(ui::SystemColor::DarkShadow3D);
  const ui::Color highlight = look.systemColor(ui::SystemColor::ButtonHighlight);
  const ui::Color shadow = look.systemColor(ui::SystemColor::ButtonShadow);
  EXPECT_EQ(canvas.pixel({0, 0}), light3d);
  EXPECT_EQ(canvas.pixel({5, 0}), light3d);
  EXPECT_EQ(canvas.pixel({9, 0}), dark);  // the top right corner belongs to the dark side
  EXPECT_EQ(canvas.pixel({0, 9}), dark);
  EXPECT_EQ(canvas.pixel({9, 9}), dark);
  EXPECT_EQ(canvas.pixel({1, 1}), highlight);
  EXPECT_EQ(canvas.pixel({8, 8}), shadow);
  EXPECT_EQ(canvas.pixel({2, 2}), std::nullopt);
}

TEST(HeadlessCanvas, EtchedLineIsShadowOverHighlight) {
  Look look;
  Canvas canvas({10, 10}, look);
  // An etched top side is two rows across x 1 to 8: ButtonShadow at y 4, then ButtonHighlight at y
  // 5.
  canvas.drawEdge({1, 4, 9, 6}, ui::Edge::Etched, ui::EdgeSides::topOnly());
  EXPECT_EQ(canvas.pixel({1, 4}), look.systemColor(ui::SystemColor::ButtonShadow));
  EXPECT_EQ(canvas.pixel({8, 5}), look.systemColor(ui::SystemColor::ButtonHighlight));
  EXPECT_EQ(canvas.pixel({9, 4}), std::nullopt);
}

TEST(HeadlessCanvas, SystemColorValuesDrawInTheCurrentColor) {
  Look look;
  look.setSystemColor(ui::SystemColor::ButtonFace, 0x123456);
  Canvas canvas({4, 4}, look);
  // The Look's colour for ButtonFace, 0x123456, is drawn, not the system-colour value itself.
  canvas.fillRect({0, 0, 4, 4}, ui::SystemColorValue(ui::SystemColor::ButtonFace));
  EXPECT_EQ(canvas.pixel({3, 3}), 0x123456U);
}

TEST(HeadlessCanvas, PictureIsCopiedWholeAtThePoint) {
  Look look;
  Canvas canvas({20, 20}, look);
  auto picture = canvas.createPicture({5, 4});
  // On its own 5 by 4 canvas, all 20 pixels turn red, then the last pixel (4,3) turns white,
  // leaving 19 red.
  picture->canvas().fillRect({0, 0, 5, 4}, kRed);
  picture->canvas().fillRect({4, 3, 5, 4}, kWhite);
  // Placed at (10,12), picture pixel (4,3) lands on (14,15). The picture's last column and row are
  // copied, unlike a fill's, and (15,15) lies past them.
  canvas.drawPicture(*picture, {10, 12});
  EXPECT_EQ(PixelsOf(canvas, kRed).size(), 19U);
  EXPECT_EQ(canvas.pixel({10, 12}), kRed);
  EXPECT_EQ(canvas.pixel({14, 15}), kWhite);
  EXPECT_EQ(canvas.pixel({15, 15}), std::nullopt);
}

TEST(HeadlessCanvas, EllipseAndChordStayInsideTheEllipseRegion) {
  Look look;
  Canvas canvas({30, 30}, look);
  const Rect bounds{2, 2, 22, 16};
  canvas.ellipse(bounds, ui::Pen{kWhite}, kRed);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Pen and fill together must cover exactly the region's pixels, so only has_value is
      // compared. (12,9), the middle of the bounds, is fill.
      EXPECT_EQ(canvas.pixel({x, y}).has_value(), headless::EllipseRegionContains(bounds, {x, y}));
    }
  }
  EXPECT_EQ(canvas.pixel({12, 9}), kRed);
  Canvas half({30, 30}, look);
  // The upper half: from the radial to the right, counter-clockwise, to the radial to the left.
  half.chord(bounds, {30, 9}, {0, 9}, std::nullopt, kRed);
  EXPECT_EQ(half.pixel({12, 4}), kRed);
  EXPECT_EQ(half.pixel({12, 13}), std::nullopt);
}

TEST(HeadlessCanvas, TextIsRecordedAndMeasuredByCharacterWidth) {
  Look look;
  Canvas canvas({100, 30}, look);
  const ui::TextStyle style{ui::FontKind::DefaultGui, 0, ui::TextAlign::Center, true};
  // Text is only recorded, with its string and style, in texts(). Sizes come from the Look by font
  // kind.
  canvas.text({0, 0, 100, 30}, "その他の色...", style);
  ASSERT_EQ(canvas.texts().size(), 1U);
  EXPECT_EQ(canvas.texts()[0].text, "その他の色...");
  EXPECT_EQ(canvas.texts()[0].style, style);
  EXPECT_EQ(look.textSize("その他の色...", ui::FontKind::DefaultGui), (ui::Size{78, 12}));
  EXPECT_EQ(look.textSize("ｵﾘｰﾌﾞ", ui::FontKind::Form), (ui::Size{30, 12}));
}

}  // namespace
