#pragma once
// The geometry of the colour picker's popup, apart from its window: where its cells are, which
// cell a point hits, where the keyboard mark goes and where the popup opens on the screen.
// Sizes are given at 96 dpi and scaled to the display's dpi by the rule forms are scaled by.

#include <cstdint>
#include <optional>

#include "ui/form_geometry.h"
#include "ui/geometry.h"

namespace quillo {

// Cell indexes of the popup: 0..39 the palette, 40..64 the system colours, and these.
inline constexpr int kNoCell = -1;
inline constexpr int kCustomCell = -2;
inline constexpr int kDefaultCell = -3;
inline constexpr int kPaletteCells = 40;
inline constexpr int kSystemCells = 25;
inline constexpr int kColumns = 8;
inline constexpr int kBoxSize = 18;  // side of one colour cell at 96 dpi

struct PopupOptions {
  bool defaultCell = false;
  bool customCell = false;
  bool systemColors = false;
  int spacing = 8;            // horizontal inset of the cells; negative counts as 0
  int dpi = ui::kDefaultDpi;  // the display's: every length at 96 dpi is scaled as forms scale
};

struct PopupLayout {
  PopupOptions options;
  int edge = 2;        // the platform's 3-D edge width, in pixels at the display's dpi
  int spacing = 8;     // scaled
  int box = kBoxSize;  // scaled
  ui::Size size;       // the window closed up (without the colour comb)
  std::optional<ui::Rect> defaultTextRect;
  std::optional<ui::Rect> customTextRect;
  std::optional<ui::Rect> customColorRect;

  // The drawn rectangle of palette or system cell i.
  [[nodiscard]] ui::Rect cellRect(int index) const;
  // The cell at a point of the popup's client area; kNoCell for none.
  [[nodiscard]] int hitTest(ui::Point p) const;
  // The last cell of the grid: 64 with the system colours, else 39.
  [[nodiscard]] int lastCell() const;
};

// Lays the popup out for the texts' size in the popup's font (the larger of the default and the
// custom caption; none when neither is set).
[[nodiscard]] PopupLayout LayoutColorPopup(const PopupOptions& options, int edgeWidth,
                                           ui::Size textSize);

// Where the keyboard mark goes from `position` for an arrow key (ui::keys::Left...).
[[nodiscard]] int WalkCells(const PopupLayout& layout, int position, int key);

// The popup's top-left corner for a button at `button` (screen coordinates) on the monitor whose
// bounds are `monitor`: below the button one pixel left of its bottom-left corner, flipped above
// it when it would leave the monitor at the bottom, shifted left at the right edge, never left of
// the monitor's left edge. Whole monitors count, not their work areas.
[[nodiscard]] ui::Point PlacePopup(const ui::Rect& button, ui::Size popup, const ui::Rect& monitor);
// The same on the primary monitor of the size `screen`.
[[nodiscard]] ui::Point PlacePopup(const ui::Rect& button, ui::Size popup, ui::Size screen);

}  // namespace quillo
