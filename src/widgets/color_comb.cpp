/*
 * Builds the cell tables of the colour picker's comb (a honeycomb that blends a grey centre out to
 * six hues, and a row of 17 greys), and lays them out, hit-tests, paints and hints them for
 * ColorCombSection. The section caches both tables and rebuilds each lazily once it has been
 * emptied: layout empties both, while setIntensity empties only the colour table, since only that
 * table depends on the centre grey. customIndex_ holds the choice as a signed, one-based index
 * into either table, so a rebuild keeps the same cell chosen even when that cell's colour changes.
 * mouse records the area a held button started in, and a drag never moves from that area into
 * another one.
 */
#include "widgets/color_comb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "resources/texts.h"

namespace quillo {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Rounds to the nearest integer, halves to even (the default rounding mode).
std::int32_t RoundEven(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// A point or offset in single precision; comb positions are summed as floats and only rounded when
// they are stored.
struct Vec {
  float x = 0;
  float y = 0;
};

ColorTriple operator+(const ColorTriple& a, const ColorTriple& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
ColorTriple operator-(const ColorTriple& a, const ColorTriple& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}
ColorTriple operator/(const ColorTriple& a, float d) { return {a.r / d, a.g / d, a.b / d}; }

// The hue at each corner of the comb, corner 0 to the right of the centre, then clockwise on
// screen.
constexpr std::array<ColorTriple, 6> kHues = {{
    {1, 0, 1},  // magenta
    {1, 0, 0},  // red
    {1, 1, 0},  // yellow
    {0, 1, 0},  // green
    {0, 1, 1},  // cyan
    {0, 0, 1},  // blue
}};

// Corners half a unit from the centre at 90°, 30°, -30° and so on, with y pointing down: corner 0
// lies straight below the centre and corner 3 straight above it, so the hexagons stand on a point.
std::array<Vec, 6> CornerVectors() {
  std::array<Vec, 6> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const double a = (90.0 - 60.0 * static_cast<double>(i)) * kDegree;
    corners[i] = {static_cast<float>(std::cos(a) / 2.0), static_cast<float>(std::sin(a) / 2.0)};
  }
  return corners;
}

// Hit tests compare squared distances, so no square root is needed.
std::int32_t Squared(std::int32_t v) { return v * v; }

}  // namespace

// Red goes in the low byte, green in the next and blue in the third. Example: 0.5 gives 127.5,
// which rounds half to even to 128; 1.2 gives 306, of which only the low 8 bits, 50, are kept.
ui::Color ColorOfTriple(const ColorTriple& triple) {
  // 255 times a single-precision value is exact in double precision, so only the rounding remains.
  auto channel = [](float v) {
    return static_cast<ui::Color>(static_cast<std::uint32_t>(RoundEven(255.0 * double{v})) & 0xFFU);
  };
  return channel(triple.r) | (channel(triple.g) << 8U) | (channel(triple.b) << 16U);
}

// Entry 0 is the centre. The other entries go sector by sector, s from 0 to 5, and each sector
// holds rings 1 to l-1 with k cells on ring k. A sector therefore has l(l-1)/2 cells and all six
// together have 3l(l-1); for l = 7 that is 21 per sector and 127 entries in all. A levels value
// below 1 counts as 1 and yields the centre alone.
TCombArray BuildColorComb(int levels, int combSize, const ColorTriple& center) {
  const int l = std::max(levels, 1);
  TCombArray entries(static_cast<std::size_t>(3 * l * (l - 1) + 1));
  entries[0] = {0, 0, ColorOfTriple(center)};
  if (l == 1) return entries;
  const auto rings = static_cast<float>(l - 1);
  // This is the distance from the centre to the outermost ring's corners: cos 30° times combSize,
  // about 0.866·combSize.
  const float halfD =
      static_cast<float>(std::cos(30.0 * kDegree)) * 2.0F * static_cast<float>(combSize) / 2.0F;
  for (int s = 0; s < 6; ++s) {
    const int next = (s + 1) % 6;
    // Sector s runs from the corner at 60s degrees to the next corner. With y down, 0° lies right
    // of the centre and the angles grow clockwise on screen, in the same order as kHues.
    const double a0 = 60.0 * s * kDegree;
    const double a1 = 60.0 * next * kDegree;
    // Corners move outwards by one ring's step at a time, and their colours with them.
    const Vec startStep{halfD * static_cast<float>(std::cos(a0)) / rings,
                        halfD * static_cast<float>(std::sin(a0)) / rings};
    const Vec endStep{halfD * static_cast<float>(std::cos(a1)) / rings,
                      halfD * static_cast<float>(std::sin(a1)) / rings};
    // The colour steps take the centre colour to the corner's hue in `rings` steps, so ring l-1
    // reaches the pure hue.
    const ColorTriple startColorStep = (kHues[static_cast<std::size_t>(s)] - center) / rings;
    const ColorTriple endColorStep = (kHues[static_cast<std::size_t>(next)] - center) / rings;
    Vec start{};
    Vec end{};
    ColorTriple startColor = center;
    ColorTriple endColor = center;
    // Corners and colours are summed one step per ring in single precision rather than multiplied
    // by k; computing them another way could round some cells differently.
    for (int k = 1; k < l; ++k) {
      start = {start.x + startStep.x, start.y + startStep.y};
      end = {end.x + endStep.x, end.y + endStep.y};
      startColor = startColor + startColorStep;
      endColor = endColor + endColorStep;
      const auto steps = static_cast<float>(k);
      // Ring k's side is split into k steps, and only j = 0..k-1 are stored, because the side's
      // end point is the next sector's first cell on the same ring.
      const Vec step{(end.x - start.x) / steps, (end.y - start.y) / steps};
      const ColorTriple colorStep = (endColor - startColor) / steps;
      Vec p = start;
      ColorTriple c = startColor;
      for (int j = 0; j < k; ++j) {
        // Example with l = 7: sector 1, ring 3, j = 2 lands at 1 + 21 + 3 + 2 = 27.
        const int index = 1 + s * l * (l - 1) / 2 + k * (k - 1) / 2 + j;
        entries[static_cast<std::size_t>(index)] = {RoundEven(p.x), RoundEven(p.y),
                                                    ColorOfTriple(c)};
        p = {p.x + step.x, p.y + step.y};
        c = c + colorStep;
      }
    }
  }
  return entries;
}

// White comes first at (r, r), then greys 225 down to 15 in steps of 15, then black; the positions
// are relative to the grey area's top-left corner. Every other grey is lowered by dy, which gives
// the zig-zag. With r = 11: dx = 5 (from 4.76), dy = 8 (from 8.25), the upper row sits at 3·(11/4)
// = 6 because the division is integral, the lower row at 14, and the first grey at x = 33.
TCombArray BuildGrayComb(int cellRadius) {
  const int r = cellRadius;
  const std::int32_t dx = RoundEven(std::cos(30.0 * kDegree) * r / 2.0);
  const std::int32_t dy = RoundEven((std::sin(30.0 * kDegree) + 1.0) * r / 2.0);
  TCombArray entries;
  entries.reserve(17);
  entries.push_back({r, r, 0xFFFFFF});
  for (int i = 1; i <= 15; ++i) {
    const auto level = static_cast<ui::Color>((16 - i) * 15);
    const std::int32_t x = RoundEven(static_cast<double>((i - 1) * dx + 3 * r));
    const std::int32_t y = 3 * (r / 4) + ((i - 1) % 2 == 1 ? dy : 0);
    entries.push_back({x, y, level | (level << 8U) | (level << 16U)});
  }
  entries.push_back({RoundEven(static_cast<double>(16 * dx + 3 * r + r)), r, 0});
  return entries;
}

// The six unit corners are computed once, on the first call, and scaled by q, so the corners lie
// q/2 from the centre.
std::vector<ui::Point> HexagonCorners(ui::Point center, int q) {
  static const std::array<Vec, 6> kCorners = CornerVectors();
  std::vector<ui::Point> points;
  points.reserve(kCorners.size());
  const auto size = static_cast<float>(q);
  for (const Vec& v : kCorners) {
    points.push_back({RoundEven(static_cast<float>(center.x) + size * v.x),
                      RoundEven(static_cast<float>(center.y) + size * v.y)});
  }
  return points;
}

// combSize is 3.5·box rounded half to even, so box = 19 gives 66.5 and hence 66. cellRadius is
// combSize divided by the ring count, plus 0.5, rounded half to even: 66/6 + 0.5 = 11.5 gives 12.
// The colour comb is a square of side 2·combSize. The grey area starts 4 pixels above the square's
// bottom, so the two areas overlap. The slider is 20 pixels wide, sits to the right of the comb
// and is shortened by r at both ends.
CombLayout LayoutComb(int levels, int e, int s, int box, int top) {
  const int l = std::max(levels, 1);
  CombLayout layout;
  layout.combSize = RoundEven(8.0 * box * 7.0 / 16.0);
  layout.cellRadius = RoundEven(static_cast<double>(layout.combSize) / std::max(l - 1, 1) + 0.5);
  const int r = layout.cellRadius;
  const ui::Rect comb{e + s, top, e + s + 2 * layout.combSize, top + 2 * layout.combSize};
  layout.colorCombRect = comb;
  layout.grayCombRect = {comb.left, comb.bottom - 4,
                         RoundEven(std::cos(30.0 * kDegree) * 17.0 * r / 2.0) + 6 * r,
                         comb.bottom + 2 * r};
  layout.sliderRect = {comb.right, comb.top + r, comb.right + 20, comb.bottom - r};
  return layout;
}

// Both cached tables depend on combSize or cellRadius, so both are emptied here and rebuilt on
// next use.
void ColorCombSection::layout(int e, int s, int box, int top) {
  layout_ = LayoutComb(kCombLevels, e, s, box, top);
  color_.clear();
  gray_.clear();
}

// An empty cache means the table has not been built, since a built table always has at least the
// centre entry. The centre is the grey at the current intensity.
const TCombArray& ColorCombSection::colorComb() {
  if (color_.empty()) {
    color_ = BuildColorComb(kCombLevels, layout_.combSize, {intensity_, intensity_, intensity_});
  }
  return color_;
}

const TCombArray& ColorCombSection::grayComb() {
  if (gray_.empty()) gray_ = BuildGrayComb(layout_.cellRadius);
  return gray_;
}

// Only the colour comb's centre depends on intensity, so the greys stay cached. The choice keeps
// its index, which means a chosen colour cell takes on its new colour.
void ColorCombSection::setIntensity(float value) {
  intensity_ = std::clamp(value, 0.0F, 1.0F);
  color_.clear();
}

// An index beyond the end of its table yields nothing.
std::optional<ui::Color> ColorCombSection::chosenColor() {
  if (customIndex_ > 0) {
    const auto& cells = colorComb();
    const auto index = static_cast<std::size_t>(customIndex_ - 1);
    if (index < cells.size()) return cells[index].color;
  } else if (customIndex_ < 0) {
    const auto& cells = grayComb();
    const auto index = static_cast<std::size_t>(-customIndex_ - 1);
    if (index < cells.size()) return cells[index].color;
  }
  return std::nullopt;
}

// Greys are searched first, so a value that appears in both tables, such as white at the colour
// comb's centre at intensity 1, picks the grey cell. Matches are exact on the packed value; with
// no match the choice stays cleared and false is returned.
bool ColorCombSection::searchByColor(ui::Color rgb) {
  customIndex_ = 0;
  const auto& grays = grayComb();
  for (std::size_t i = 0; i < grays.size(); ++i) {
    if (grays[i].color == rgb) {
      customIndex_ = -static_cast<int>(i + 1);
      return true;
    }
  }
  const auto& colors = colorComb();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (colors[i].color == rgb) {
      customIndex_ = static_cast<int>(i + 1);
      return true;
    }
  }
  return false;
}

std::optional<int> ColorCombSection::grayAt(ui::Point p) {
  const int r = layout_.cellRadius;
  const auto& cells = grayComb();
  const ui::Point local{p.x - layout_.grayCombRect.left, p.y - layout_.grayCombRect.top};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // White and black are drawn twice as large as the greys, so their hit circles use r instead of
    // r/2; the first cell hit in table order wins.
    const int radius = (i == 0 || i + 1 == cells.size()) ? r : r / 2;
    if (Squared(local.x - cells[i].x) + Squared(local.y - cells[i].y) <= radius * radius) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

std::optional<int> ColorCombSection::colorAt(ui::Point p) {
  // Colour-cell offsets are measured from the comb's centre, which lies combSize in from the
  // rect's left and top edges. The hit circle passes through the hexagon's corners, so
  // neighbouring circles can overlap, and then the lower index wins.
  const int radius = layout_.cellRadius / 2;
  const auto& cells = colorComb();
  const ui::Point local{p.x - (layout_.colorCombRect.left + layout_.combSize),
                        p.y - (layout_.colorCombRect.top + layout_.combSize)};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (Squared(local.x - cells[i].x) + Squared(local.y - cells[i].y) <= radius * radius) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

bool ColorCombSection::mouse(ui::Point p) {
  const ui::Rect& slider = layout_.sliderRect;
  // A slider drag follows the pointer above and below the slider, as long as it stays over it.
  if ((drag_ == CombDrag::None && slider.contains(p)) ||
      (drag_ == CombDrag::Slider && p.x >= slider.left && p.x <= slider.right)) {
    drag_ = CombDrag::Slider;
    // Example: on a slider 108 pixels high, a press 27 pixels below its top gives 0.25 and so an
    // intensity of 0.75; beyond either end, setIntensity clamps the value to 0 or 1.
    const float fraction =
        static_cast<float>(p.y - slider.top) / static_cast<float>(slider.height());
    setIntensity(1.0F - fraction);
    return true;
  }
  // The greys are tried before the colour comb, so they win where the two rects overlap. The area
  // is claimed even when the press falls between cells, which keeps the other comb from taking
  // over the drag.
  if (layout_.grayCombRect.contains(p) &&
      (drag_ == CombDrag::None || drag_ == CombDrag::GrayComb)) {
    drag_ = CombDrag::GrayComb;
    if (const auto hit = grayAt(p)) {
      customIndex_ = -(*hit + 1);
      return true;
    }
  }
  if (layout_.colorCombRect.contains(p) &&
      (drag_ == CombDrag::None || drag_ == CombDrag::ColorComb)) {
    drag_ = CombDrag::ColorComb;
    if (const auto hit = colorAt(p)) {
      customIndex_ = *hit + 1;
      return true;
    }
  }
  // A gap between the cells, or outside the section: the choice is cleared.
  const bool changed = customIndex_ != 0;
  // A change is reported only when an existing choice is actually cleared.
  customIndex_ = 0;
  return changed;
}

// Returns the previous target and resets it, so a second call gives None.
CombDrag ColorCombSection::endDrag() { return std::exchange(drag_, CombDrag::None); }

// The section is drawn off screen into a picture that is placed at the comb's top, so every y here
// is shifted up by top. The picture covers the colour comb, the grey area and 2e more, over a
// buttonFace background.
void ColorCombSection::paint(ui::Canvas& canvas, int popupWidth, int e, ui::Color buttonFace) {
  const ui::Rect& comb = layout_.colorCombRect;
  const ui::Rect& grays = layout_.grayCombRect;
  const int r = layout_.cellRadius;
  const int top = comb.top;
  auto picture = canvas.createPicture({popupWidth, comb.height() + grays.height() + 2 * e});
  ui::Canvas& off = picture->canvas();
  off.fillRect({0, 0, popupWidth, picture->size().height}, buttonFace);
  // The choice is marked by inverting the outline, so it shows on any colour.
  const ui::Pen mark{0xFFFFFF, 2, ui::PenMode::Xor};

  const ui::Point center{comb.left + layout_.combSize, comb.top + layout_.combSize - top};
  const auto& cells = colorComb();
  for (const CombEntry& cell : cells) {
    off.polygon(HexagonCorners({center.x + cell.x, center.y + cell.y}, r), std::nullopt,
                cell.color);
  }
  if (customIndex_ > 0 && static_cast<std::size_t>(customIndex_) <= cells.size()) {
    const CombEntry& cell = cells[static_cast<std::size_t>(customIndex_ - 1)];
    // The mark is drawn over the filled cell, and the XOR pen inverts whatever lies under the
    // outline.
    off.polygon(HexagonCorners({center.x + cell.x, center.y + cell.y}, r), mark, std::nullopt);
  }

  const auto& greys = grayComb();
  // White and black hexagons are twice the size of the greys, matching the radii that grayAt
  // tests.
  auto greySize = [&](std::size_t i) { return (i == 0 || i + 1 == greys.size()) ? 2 * r : r; };
  for (std::size_t i = 0; i < greys.size(); ++i) {
    off.polygon(
        HexagonCorners({grays.left + greys[i].x, grays.top - top + greys[i].y}, greySize(i)),
        std::nullopt, greys[i].color);
  }
  if (customIndex_ < 0 && static_cast<std::size_t>(-customIndex_) <= greys.size()) {
    const auto i = static_cast<std::size_t>(-customIndex_ - 1);
    off.polygon(
        HexagonCorners({grays.left + greys[i].x, grays.top - top + greys[i].y}, greySize(i)), mark,
        std::nullopt);
  }

  const ui::Rect& slider = layout_.sliderRect;
  const int h = slider.height() - 1;
  // One line is drawn per pixel row of the slider, from 255 at the top to 0 at the bottom. Example
  // with h = 4: 255, 191, 128, 64, 0 (127.5 rounds to 128).
  for (int i = 0; i <= h; ++i) {
    const auto level =
        static_cast<ui::Color>(h > 0 ? RoundEven(static_cast<double>(h - i) * 255.0 / h) : 255);
    const int y = slider.top - top + i;
    off.line({slider.left, y}, {slider.left + 10, y},
             ui::Pen{level | (level << 8U) | (level << 16U), 1, ui::PenMode::Copy});
  }
  const int x = slider.left + 11;
  // The marker points left at the row whose grey matches the intensity: intensity 1 puts it at the
  // top row and 0 at the bottom row.
  const int y = slider.top - top + RoundEven((1.0 - double{intensity_}) * h);
  const std::array<ui::Point, 3> marker{{{x, y}, {x + 5, y - 3}, {x + 5, y + 3}}};
  off.polygon(marker, ui::Pen{0, 1, ui::PenMode::Copy}, 0x000000);

  canvas.drawPicture(*picture, {0, top});
}

// Over the slider the hint gives the intensity as a percentage, and over a comb cell it gives the
// cell's red, green and blue; gaps between cells give nothing.
std::optional<std::string> ColorCombSection::hintAt(ui::Point p, bool leftHeld,
                                                    ui::Language language) {
  if (layout_.sliderRect.contains(p)) {
    return texts::IntensityHint(RoundEven(100.0 * double{intensity_}));
  }
  auto describe = [language](ui::Color c) {
    return texts::Of(language).CombColorHint(static_cast<int>(c & 0xFFU),
                                             static_cast<int>((c >> 8U) & 0xFFU),
                                             static_cast<int>((c >> 16U) & 0xFFU));
  };
  // While the button is held over a comb, the hint follows the chosen cell of that comb.
  if (leftHeld && (drag_ == CombDrag::ColorComb || drag_ == CombDrag::GrayComb)) {
    if (const auto color = chosenColor()) return describe(*color);
  }
  if (layout_.grayCombRect.contains(p)) {
    if (const auto hit = grayAt(p))
      return describe(grayComb()[static_cast<std::size_t>(*hit)].color);
  }
  if (layout_.colorCombRect.contains(p)) {
    if (const auto hit = colorAt(p))
      return describe(colorComb()[static_cast<std::size_t>(*hit)].color);
  }
  return std::nullopt;
}

}  // namespace quillo
