// The colour popup's geometry: its size, its cells, which cell a point hits, the keyboard walk
// and where it opens on the screen.

#include "widgets/color_popup_layout.h"

#include <gtest/gtest.h>

#include "ui/input.h"
#include "ui_printers.h"

namespace {

using quillo::kCustomCell;
using quillo::kDefaultCell;
using quillo::kNoCell;
using quillo::LayoutColorPopup;
using quillo::PopupLayout;
using quillo::PopupOptions;

// "その他の色..." in the headless desktop's font.
constexpr ui::Size kCustomTextSize{78, 12};

// Builds the layout that the hit-test and keyboard tests call the dialog: the custom cell on, no
// default cell, no system colours, and the same second argument and caption size as the other
// custom-cell cases.
PopupLayout DialogLayout() {
  PopupOptions options;
  options.customCell = true;
  return LayoutColorPopup(options, 2, kCustomTextSize);
}

// With all options off there are 40 cells, 8 to a row over 5 rows, each 18 pixels square with no
// gap between them. Cell 39 sits at column 7, row 4: x = 10 + 7 × 18 = 136 and y = 4 + 4 × 18 =
// 76. The size follows from that: 154 + 10 = 164 wide and 94 + 4 = 98 high.
TEST(ColorPopupLayout, PlainPopupIs164By98) {
  const PopupLayout layout = LayoutColorPopup({}, 2, {});
  EXPECT_EQ(layout.size, (ui::Size{164, 98}));
  EXPECT_FALSE(layout.customTextRect);
  EXPECT_EQ(layout.cellRect(0), (ui::Rect{10, 4, 28, 22}));
  EXPECT_EQ(layout.cellRect(16), (ui::Rect{10, 40, 28, 58}));
  EXPECT_EQ(layout.cellRect(39), (ui::Rect{136, 76, 154, 94}));
}

// The custom cell adds one row 22 pixels high under the palette, starting at y 98 and keeping the
// 10-pixel side margins, plus 4 below it, so the height grows from 98 to 124. Its colour swatch is
// 12 pixels square and sits 5 pixels inside the row's top, bottom and right edges.
TEST(ColorPopupLayout, CustomCellBelowThePalette) {
  const PopupLayout layout = DialogLayout();
  EXPECT_EQ(layout.size, (ui::Size{164, 124}));
  EXPECT_EQ(layout.customTextRect, (ui::Rect{10, 98, 154, 120}));
  EXPECT_EQ(layout.customColorRect, (ui::Rect{137, 103, 149, 115}));
}

// The default cell takes the top row (y 4 to 26), so the palette moves down 22 to start at y 26.
// Cell 40, the first system colour, starts at 26 + 5 × 18 + 6 = 122: the five palette rows, then a
// 6-pixel gap.
TEST(ColorPopupLayout, DefaultCellAndSystemColours) {
  PopupOptions options;
  options.defaultCell = true;
  options.customCell = true;
  options.systemColors = true;
  const PopupLayout layout = LayoutColorPopup(options, 2, kCustomTextSize);
  EXPECT_EQ(layout.defaultTextRect, (ui::Rect{10, 4, 154, 26}));
  // 98, + the default cell and its gap (26), + four system rows and their gap (76).
  EXPECT_EQ(layout.customTextRect, (ui::Rect{10, 200, 154, 222}));
  EXPECT_EQ(layout.size, (ui::Size{164, 226}));
  EXPECT_EQ(layout.cellRect(0), (ui::Rect{10, 26, 28, 44}));
  EXPECT_EQ(layout.cellRect(40), (ui::Rect{10, 122, 28, 140}));
}

// A caption wider than the palette widens the whole popup, here from 164 to 204. The custom row
// still keeps 10 pixels on either side (10 and 204 − 194).
TEST(ColorPopupLayout, ALongCaptionWidensThePopup) {
  PopupOptions options;
  options.customCell = true;
  const PopupLayout layout = LayoutColorPopup(options, 2, {200, 12});
  EXPECT_EQ(layout.size.width, 204);
  EXPECT_EQ(layout.customTextRect, (ui::Rect{10, 98, 194, 120}));
}

// A negative spacing gives the same layout as a spacing of 0. The left margin drops from 10 to 2
// and the width by 16, from 164 to 148. The hit grid still starts one pixel left of the drawn
// cell, so x 1 hits cell 0 and x 0 hits nothing.
TEST(ColorPopupLayout, NegativeSpacingCountsAsNone) {
  PopupOptions options;
  options.spacing = -5;
  const PopupLayout layout = LayoutColorPopup(options, 2, {});
  EXPECT_EQ(layout.size, (ui::Size{148, 98}));
  EXPECT_EQ(layout.cellRect(0), (ui::Rect{2, 4, 20, 22}));
  EXPECT_EQ(layout.hitTest({0, 10}), kNoCell);
  EXPECT_EQ(layout.hitTest({1, 10}), 0);
}

// At 144 dpi the cell, the spacing and the palette height are the 96-dpi values times 1.5: 18 →
// 27, 8 → 12, 98 → 147. The second argument and the caption size passed here are the dialog's
// values times 1.5 as well. Cell 9 is column 1 of row 1, drawn at x 42 to 69 and y 33 to 60, so
// (50, 50) lies inside it.
TEST(ColorPopupLayout, ScaledForA144DpiDisplay) {
  PopupOptions options;
  options.customCell = true;
  options.dpi = 144;
  const PopupLayout layout = LayoutColorPopup(options, 3, {117, 18});
  EXPECT_EQ(layout.box, 27);
  EXPECT_EQ(layout.spacing, 12);
  EXPECT_EQ(layout.size, (ui::Size{246, 147 + 32 + 6}));
  EXPECT_EQ(layout.cellRect(9), (ui::Rect{42, 33, 69, 60}));
  EXPECT_EQ(layout.hitTest({50, 50}), 9);
}

// The hit grid lies E pixels left of the drawn cells and one pixel below them.
TEST(ColorPopupHitTest, PointsToCells) {
  // The dialog layout has no system colours, while the second layout has system colours and no
  // custom cell. Together they cover both kinds of extra area below the palette.
  const PopupLayout plain = DialogLayout();
  PopupOptions systemOptions;
  systemOptions.systemColors = true;
  const PopupLayout system = LayoutColorPopup(systemOptions, 2, {});
  struct Case {
    const PopupLayout* layout;
    ui::Point p;
    int cell;
  };
  // Traced from the cases: after cell 0, the column hits are 18 wide from x 26, so column 7 ends
  // at 151. After row 0, the row hits are 18 high from y 23, so row 4 ends at 94. Without the
  // default cell, cell 40 is drawn from y 100, so its hits begin at 101 and y 97 falls in the gap.
  const Case cases[] = {
      {&plain, {8, 10}, kNoCell},    // the inset, up to and including S
      {&plain, {9, 10}, 0},          // a pixel left of the drawn cell 0 still hits it
      {&plain, {25, 10}, 0},         //
      {&plain, {26, 10}, 1},         // the drawn cell 0 ends at 28, its hits at 26
      {&plain, {25, 22}, 0},         // the drawn cell 8 begins at 22, its hits at 23
      {&plain, {25, 23}, 8},         //
      {&plain, {151, 10}, 7},        //
      {&plain, {152, 10}, kNoCell},  // a ninth column
      {&plain, {20, 94}, 32},        //
      {&plain, {20, 95}, kNoCell},   // a sixth row without system colours
      {&plain, {20, 100}, kCustomCell},
      {&plain, {153, 119}, kCustomCell},
      {&plain, {154, 119}, kNoCell},
      {&system, {20, 97}, kNoCell},  // the gap above the system colours
      {&system, {20, 101}, 40},      //
      {&system, {151, 140}, 63},     //
      {&system, {20, 160}, 64},      // the 25th system cell, alone on row 8
      {&system, {40, 160}, kNoCell},
  };
  for (const Case& c : cases) {
    // The point is printed with each failure, because one loop checks every case.
    EXPECT_EQ(c.layout->hitTest(c.p), c.cell) << c.p.x << "," << c.p.y;
  }
}

// The cases show the order of a Left/Right walk: the default cell, then cells 0 to the last, then
// the custom cell, and back round, skipping any extra cell the layout lacks. Up and Down move by 8
// when that cell exists. Otherwise they act like Left from cell 0 or Right from the last cell, and
// from an extra cell they act like Left and Right.
TEST(ColorPopupKeys, WalkOverTheCells) {
  const PopupLayout dialog = DialogLayout();
  PopupOptions everything;
  everything.defaultCell = true;
  everything.customCell = true;
  everything.systemColors = true;
  // Twenty-five system colours follow the palette here, so the last cell is 64, and it sits alone
  // on its row.
  const PopupLayout full = LayoutColorPopup(everything, 2, kCustomTextSize);
  const PopupLayout bare = LayoutColorPopup({}, 2, {});
  using namespace ui::keys;
  struct Case {
    const PopupLayout* layout;
    int from;
    int key;
    int to;
    const char* what;
  };
  const Case cases[] = {
      {&dialog, 9, Left, 8, "one column left"},
      {&dialog, 8, Left, 7, "wraps to the end of the previous row"},
      {&dialog, 0, Left, kCustomCell, "before the first cell: the custom cell"},
      {&dialog, kCustomCell, Left, 39, "from the custom cell to the last"},
      {&dialog, 7, Right, 8, "wraps to the start of the next row"},
      {&dialog, 39, Right, kCustomCell, "past the last cell: the custom cell"},
      {&dialog, kCustomCell, Right, 0, "from the custom cell to the first"},
      {&dialog, 12, Up, 4, "one row up"},
      {&dialog, 3, Up, kCustomCell, "above row 0: the custom cell"},
      {&dialog, kCustomCell, Up, 39, ""},
      {&dialog, 12, Down, 20, "one row down"},
      {&dialog, 35, Down, kCustomCell, "below the last row: the custom cell"},
      {&dialog, kCustomCell, Down, 0, ""},
      {&full, 0, Left, kDefaultCell, "before the first cell: the default cell"},
      {&full, kDefaultCell, Left, kCustomCell, ""},
      {&full, kDefaultCell, Right, 0, ""},
      {&full, kCustomCell, Right, kDefaultCell, ""},
      {&full, kCustomCell, Down, kDefaultCell, ""},
      {&full, 39, Right, 40, "into the system colours"},
      {&full, 63, Down, kCustomCell, "no cell below"},
      {&full, 64, Right, kCustomCell, ""},
      {&full, 56, Down, 64, ""},
      {&bare, 0, Left, 39, "no default, no custom: the last cell"},
      {&bare, 39, Right, 0, ""},
      {&bare, 33, Down, 0, ""},
      {&bare, 2, Up, 39, ""},
  };
  for (const Case& c : cases) {
    // The starting cell and the case's description are printed on failure.
    EXPECT_EQ(quillo::WalkCells(*c.layout, c.from, c.key), c.to) << c.from << " " << c.what;
  }
}

// By default the popup opens one pixel left of the button, at its bottom edge. At bottom 682 it
// would overflow the 800-pixel screen by 6, so it is moved up to 800 − 124 = 676. At bottom 722
// the overflow is 46, and it opens above the button instead, at 700 − 124 = 576. At the right edge
// it is shifted to 1280 − 164 = 1116.
TEST(ColorPopupPlacement, BelowFlippedAboveAndShifted) {
  const ui::Size screen{1280, 800};
  const ui::Size popup{164, 124};
  struct Case {
    ui::Rect button;
    ui::Point at;
    const char* what;
  };
  const Case cases[] = {
      {{100, 100, 153, 122}, {99, 122}, "one pixel left of the bottom-left corner"},
      {{100, 700, 153, 722}, {99, 576}, "flipped above near the screen bottom"},
      {{100, 660, 153, 682}, {99, 676}, "moved up to end at the screen bottom"},
      {{1250, 100, 1303, 122}, {1116, 122}, "shifted left at the right edge"},
      {{0, 100, 53, 122}, {0, 122}, "never left of 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quillo::PlacePopup(c.button, popup, screen), c.at) << c.what;
}

// The same rules apply, but the limits come from the button's monitor rectangle, which may start
// at negative coordinates. For example, 2304 − 164 = 2140 at the right edge of the second monitor.
// Above the primary, 18 pixels of headroom cannot hold 124, so the popup goes to −40 − 124 = −164.
TEST(ColorPopupPlacement, StaysOnTheMonitorOfItsButton) {
  const ui::Size popup{164, 124};
  struct Case {
    ui::Rect monitor;
    ui::Rect button;
    ui::Point at;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 1280, 800}, {1250, 100, 1303, 122}, {1116, 122}, "the primary, as on one screen"},
      {{1280, 0, 2304, 768}, {1500, 100, 1553, 122}, {1499, 122}, "right of the primary"},
      {{1280, 0, 2304, 768}, {2280, 100, 2333, 122}, {2140, 122}, "at its right edge"},
      {{1280, 0, 2304, 768}, {1500, 700, 1553, 722}, {1499, 576}, "flipped above at its bottom"},
      {{-1024, 0, 0, 768}, {-1024, 100, -971, 122}, {-1024, 122}, "never left of its left edge"},
      {{0, -900, 1600, 0}, {100, -40, 153, -18}, {99, -164}, "above the primary: flipped"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quillo::PlacePopup(c.button, popup, c.monitor), c.at) << c.what;
}

}  // namespace
