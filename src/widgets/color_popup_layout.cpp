/*
 * Pure geometry for the popup: LayoutColorPopup scales the box and spacing and fixes the text cell
 * rectangles and the closed-up size, and cellRect and hitTest then map between cell indexes and
 * pixels with that PopupLayout. WalkCells moves the keyboard mark through the same index space,
 * text cells included, and PlacePopup positions the window against a monitor's bounds. Every
 * result depends only on the arguments, so these functions work without a window.
 */
#include "widgets/color_popup_layout.h"

#include <algorithm>

#include "ui/input.h"

namespace quillo {

ui::Rect PopupLayout::cellRect(int index) const {
  const int e = edge;
  // Rows hold 8 cells; system cells start at row 5 and drop 3*edge more for the separator. With
  // box 18, edge 2, spacing 8 and no default cell, cell 9 (row 1, column 1) has top 22 and left
  // 28.
  int top = (index / kColumns) * box + 2 * e;
  if (defaultTextRect) top += defaultTextRect->height();
  if (index >= kPaletteCells) top += 3 * e;
  const int left = (index % kColumns) * box + e + spacing;
  return {left, top, left + box, top + box};
}

int PopupLayout::lastCell() const {
  return options.systemColors ? kPaletteCells + kSystemCells - 1 : kPaletteCells - 1;
}

int PopupLayout::hitTest(ui::Point p) const {
  if (customTextRect && customTextRect->contains(p)) return kCustomCell;
  if (defaultTextRect && defaultTextRect->contains(p)) return kDefaultCell;
  const int e = edge;
  int y = p.y;
  if (defaultTextRect) y -= defaultTextRect->height();
  // Points at or left of the spacing hit nothing.
  if (p.x <= spacing) return kNoCell;
  // The grid is read E pixels left of the drawn cells and a pixel below them, as the platform's
  // own popup has always read it.
  const int x = p.x - spacing;
  // With edge 2 this subtracts (5*2)/2 = 5.
  y -= (5 * e) / 2;
  // Past the palette rows the separator gap is taken out; a point that falls back into the palette
  // rows was on the gap and hits nothing.
  if (options.systemColors && y / box >= 5) {
    y -= 3 * e;
    if (y / box < 5) return kNoCell;
  }
  const int row = y / box;
  const int column = x / box;
  // With box 18, spacing 8, edge 2 and no default cell, point (30, 30) gives x 22 and y 25, so row
  // 1, column 1, cell 9.
  if (column < 0 || column >= kColumns || row < 0) return kNoCell;
  if (row < 5) {
    const int index = row * kColumns + column;
    return index < kPaletteCells ? index : kNoCell;
  }
  // Rows 5..8 hold the 25 system cells; in row 8 only the first slot (index 24) exists.
  if (options.systemColors && row < 9) {
    const int index = (row - 5) * kColumns + column;
    return index < kSystemCells ? kPaletteCells + index : kNoCell;
  }
  return kNoCell;
}

PopupLayout LayoutColorPopup(const PopupOptions& options, int edgeWidth, ui::Size textSize) {
  PopupLayout layout;
  layout.options = options;
  layout.edge = edgeWidth;
  layout.box = ui::ScaleToDpi(kBoxSize, options.dpi);
  // A negative spacing is clamped to 0 before scaling.
  layout.spacing = ui::ScaleToDpi(std::max(options.spacing, 0), options.dpi);
  const int e = layout.edge;
  const int s = layout.spacing;
  const int b = layout.box;
  const int textWidth = textSize.width + 2 * e;
  const int textHeight = textSize.height + 4 * e + 2;
  // With box 18, edge 2 and spacing 8 the grid alone is 144 + 4 + 16 = 164 wide and 90 + 8 = 98
  // high.
  int w = kColumns * b + 2 * e + 2 * s;
  int h = 5 * b + 4 * e;
  if (options.defaultCell) {
    w = std::max(w, textWidth);
    layout.defaultTextRect = ui::Rect{e + s, 2 * e, w - e - s, 2 * e + textHeight};
    h += textHeight + 2 * e;
  }
  // System cells add four rows plus 2*edge.
  if (options.systemColors) h += 4 * b + 2 * e;
  if (options.customCell) {
    w = std::max(w, textWidth);
    const ui::Rect text{e + s, h, w - e - s, h + textHeight};
    layout.customTextRect = text;
    const int side = b - 2 * e - 2;
    // The swatch sits at the right end of the custom text cell, centred vertically in it.
    const int left = text.right - b + 1;
    const int top = text.top + e + 1 + (textHeight - b) / 2;
    layout.customColorRect = ui::Rect{left, top, left + side, top + side};
    h += textHeight + 2 * e;
  }
  layout.size = {w, h};
  return layout;
}

int WalkCells(const PopupLayout& layout, int position, int key) {
  const bool hasDefault = layout.defaultTextRect.has_value();
  const bool hasCustom = layout.customTextRect.has_value();
  const int last = layout.lastCell();
  // The wrap order is default cell, grid 0..last, custom cell, and back to the default, skipping
  // missing text cells; with neither, Left from 0 gives last and Right from last gives 0.
  const int beforeFirst = hasDefault ? kDefaultCell : (hasCustom ? kCustomCell : last);
  const int afterLast = hasCustom ? kCustomCell : (hasDefault ? kDefaultCell : 0);
  if (position == kDefaultCell && hasDefault) {
    if (key == ui::keys::Left || key == ui::keys::Up) return hasCustom ? kCustomCell : last;
    return 0;
  }
  if (position == kCustomCell && hasCustom) {
    if (key == ui::keys::Left || key == ui::keys::Up) return last;
    return hasDefault ? kDefaultCell : 0;
  }
  // From kNoCell (-1), integer division gives row 0 and column -1: Right gives 0, Down gives 7,
  // Left and Up give beforeFirst.
  int row = position / kColumns;
  int column = position % kColumns;
  switch (key) {
    case ui::keys::Left:
      if (column > 0) return row * kColumns + column - 1;
      --row;
      return row < 0 ? beforeFirst : row * kColumns + kColumns - 1;
    case ui::keys::Right: {
      ++column;
      if (column >= kColumns) {
        column = 0;
        ++row;
      }
      const int index = row * kColumns + column;
      return index > last ? afterLast : index;
    }
    case ui::keys::Up:
      --row;
      return row < 0 ? beforeFirst : row * kColumns + column;
    case ui::keys::Down: {
      // Down from the last row goes to afterLast: from 63 the index 71 passes 64.
      const int index = (row + 1) * kColumns + column;
      return index <= last ? index : afterLast;
    }
    default:
      return position;
  }
}

ui::Point PlacePopup(const ui::Rect& button, ui::Size popup, const ui::Rect& monitor) {
  ui::Point p{button.left - 1, button.bottom};
  // The popup first moves up to the monitor's bottom, and if that covers the button's top it goes
  // wholly above: with bottom 1080, a button at 1000..1020 and height 98, 982 < 1000 gives y 902.
  if (p.y + popup.height > monitor.bottom) {
    p.y = monitor.bottom - popup.height;
    if (p.y < button.top) p.y = button.top - popup.height;
  }
  if (p.x + popup.width > monitor.right) p.x = monitor.right - popup.width;
  // The left clamp comes after the right shift, so a popup wider than the monitor lines up with
  // its left edge.
  p.x = std::max(p.x, monitor.left);
  return p;
}

ui::Point PlacePopup(const ui::Rect& button, ui::Size popup, ui::Size screen) {
  return PlacePopup(button, popup, ui::Rect{0, 0, screen.width, screen.height});
}

}  // namespace quillo
