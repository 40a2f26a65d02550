#pragma once
// The colour comb of the colour picker's popup: a honeycomb of hexagons blending from a centre
// colour to six pure hues, a zig-zag row of greys from white to black and a slider that darkens
// the centre. It lives inside the popup, which lays it out, routes the mouse to it and repaints.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/geometry.h"
#include "ui/language.h"

namespace quillo {

// One comb cell: its centre as an offset in pixels, and its colour.
struct CombEntry {
  std::int32_t x = 0;
  std::int32_t y = 0;
  ui::Color color = 0;
  friend bool operator==(const CombEntry&, const CombEntry&) = default;
};
using TCombArray = std::vector<CombEntry>;

// Red, green and blue in 0..1, in single precision as the comb blends them.
struct ColorTriple {
  float r = 0;
  float g = 0;
  float b = 0;
};

// 255 times each component, rounded half to even, low 8 bits kept.
[[nodiscard]] ui::Color ColorOfTriple(const ColorTriple& triple);

// The colour comb of `levels` rings (counting the centre) in a square of half side combSize.
[[nodiscard]] TCombArray BuildColorComb(int levels, int combSize, const ColorTriple& center);
// The 17 greys for hexagons of size cellRadius.
[[nodiscard]] TCombArray BuildGrayComb(int cellRadius);

// The corners of a hexagon of size q (corners q/2 from the centre, pointing up and down).
[[nodiscard]] std::vector<ui::Point> HexagonCorners(ui::Point center, int q);

// What the held left button is working on.
enum class CombDrag : std::uint8_t { None = 0, ColorComb = 1, GrayComb = 2, Slider = 3 };

struct CombLayout {
  int combSize = 66;
  int cellRadius = 11;
  ui::Rect colorCombRect;
  ui::Rect grayCombRect;
  ui::Rect sliderRect;
};

// The comb's areas under a popup whose closed-up height is top, with edge width e, cell inset s
// and cell size box.
[[nodiscard]] CombLayout LayoutComb(int levels, int e, int s, int box, int top);

class ColorCombSection {
 public:
  static constexpr int kCombLevels = 7;

  // Lays the section out; see LayoutComb.
  void layout(int e, int s, int box, int top);
  [[nodiscard]] const CombLayout& geometry() const { return layout_; }
  // The popup's height in custom mode.
  [[nodiscard]] int customHeight(int e) const { return 2 * e + layout_.grayCombRect.bottom; }

  // The cells, built on demand.
  [[nodiscard]] const TCombArray& colorComb();
  [[nodiscard]] const TCombArray& grayComb();

  [[nodiscard]] float intensity() const { return intensity_; }
  void setIntensity(float value);
  // k > 0: colour comb entry k - 1; k < 0: grey entry -k - 1; 0: none.
  [[nodiscard]] int customIndex() const { return customIndex_; }
  void setCustomIndex(int index) { customIndex_ = index; }
  [[nodiscard]] CombDrag dragTarget() const { return drag_; }
  // The colour of the chosen cell, if one is chosen.
  [[nodiscard]] std::optional<ui::Color> chosenColor();

  // Finds a cell of the colour's RGB value, greys first; sets or clears the choice.
  bool searchByColor(ui::Color rgb);

  // The left button is held at p (popup coordinates): a press, or a move while held. Returns
  // whether anything the section shows changed.
  bool mouse(ui::Point p);
  // The left button was released: the drag ends. Returns what it was working on.
  CombDrag endDrag();

  // Draws the section into the canvas of a popup of the width; buttonFace is the background.
  void paint(ui::Canvas& canvas, int popupWidth, int e, ui::Color buttonFace);

  // The hint at p, or nothing where the button's own hint handler is asked.
  [[nodiscard]] std::optional<std::string> hintAt(ui::Point p, bool leftHeld,
                                                  ui::Language language = ui::Language::Japanese);

 private:
  [[nodiscard]] std::optional<int> grayAt(ui::Point p);
  [[nodiscard]] std::optional<int> colorAt(ui::Point p);

  CombLayout layout_;
  float intensity_ = 1.0F;
  TCombArray color_;
  TCombArray gray_;
  int customIndex_ = 0;
  CombDrag drag_ = CombDrag::None;
};

}  // namespace quillo
