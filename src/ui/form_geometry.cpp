/*
 * Turns a layout kept at 96 dpi into pixels for a monitor and picks where a form opens. ScaleToDpi
 * is the single rounding rule behind ClientRects, ClientSizeAt and ListColumnWidth; ClientRects
 * adds each control's containers' offsets before it scales. OpeningMonitor picks the monitor, then
 * OpeningPlace the window's top-left on it, and CreationOrder gives the platform's creation and
 * Tab order as indices into the layout.
 */
#include "ui/form_geometry.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace ui {

// The product is 64-bit so a large size times the DPI cannot overflow int. Adding half before
// dividing rounds: 10 at 120 dpi is 1200 + 48 = 1248, / 96 = 13 (12.5 up); negatives are mirrored,
// so −10 gives −13.
int ScaleToDpi(int pixels, int dpi) {
  const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
  const std::int64_t half = kDefaultDpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kDefaultDpi
                                       : -((-product + half) / kDefaultDpi));
}

// Width 80 with text 100 at 120 dpi: 80 scales to 100, the margin 12 to 15, so the header needs
// 115 and wins. A negative text width counts as 0.
int ListColumnWidth(int width, int textWidth, int dpi) {
  return std::max(ScaleToDpi(width, dpi),
                  std::max(textWidth, 0) + ScaleToDpi(kListHeaderMargin, dpi));
}

const Monitor& OpeningMonitor(const FormSpec& form, std::optional<Point> anchor,
                              std::span<const Monitor> monitors, Point cursor) {
  // The anchor wins over everything; an explicit place comes next, the cursor last.
  if (anchor) return NearestMonitor(monitors, *anchor);
  if (form.placement == Placement::Explicit) return NearestMonitor(monitors, form.position);
  return NearestMonitor(monitors, cursor);
}

// Centred on the whole monitor, not its work area: 600 wide on a 1920-wide monitor gives left +
// 660, then KeepInside moves it off a taskbar if needed.
Point CentredOnMonitor(const Monitor& monitor, Size outer) {
  const Rect& m = monitor.bounds;
  const Point centred{m.left + (m.width() - outer.width) / 2,
                      m.top + (m.height() - outer.height) / 2};
  return KeepInside(centred, outer, monitor.workArea);
}

Point OpeningPlace(const FormSpec& form, const Monitor& monitor, Size outer) {
  switch (form.placement) {
    case Placement::CentredOnScreen:
      return CentredOnMonitor(monitor, outer);
    case Placement::FromMonitorOrigin:
      // The offset is from the monitor's full bounds, then clamped to the work area.
      return KeepInside(
          {monitor.bounds.left + form.position.x, monitor.bounds.top + form.position.y}, outer,
          monitor.workArea);
    case Placement::Explicit:
      break;
  }
  // An explicit place is returned as it stands, even outside every work area.
  return form.position;
}

bool IsContainer(ControlKind kind) {
  return kind == ControlKind::GroupBox || kind == ControlKind::Panel ||
         kind == ControlKind::RadioGroup;
}

namespace {

// The index of the named control, or the size of the list.
std::size_t IndexOf(const FormSpec& form, const std::string& name) {
  // The first control with the name; no match returns the list's size, which ends the parent walk
  // below.
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (form.controls[i].name == name) return i;
  }
  return form.controls.size();
}

// The control's place in the client area at 96 dpi, through its containers.
Point Origin(const FormSpec& form, std::size_t index) {
  Point origin{form.controls[index].bounds.left, form.controls[index].bounds.top};
  // guard caps the walk at as many steps as there are controls, so parent names that form a loop
  // end the walk rather than spin.
  std::size_t guard = 0;
  for (std::size_t parent = IndexOf(form, form.controls[index].parent);
       parent < form.controls.size() && guard++ < form.controls.size();
       parent = IndexOf(form, form.controls[parent].parent)) {
    origin.x += form.controls[parent].bounds.left;
    origin.y += form.controls[parent].bounds.top;
  }
  return origin;
}

}  // namespace

std::vector<Rect> ClientRects(const FormSpec& form, int dpi) {
  std::vector<Rect> rects;
  rects.reserve(form.controls.size());
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    const Rect& b = form.controls[i].bounds;
    const Point origin = Origin(form, i);
    // A label that sizes itself keeps its empty size: the platform measures its text.
    const int right = b.right == 0 ? origin.x : origin.x + b.width();
    const int bottom = b.bottom == 0 ? origin.y : origin.y + b.height();
    // Absolute edges are scaled, so a control ending at 37 and its neighbour starting at 37 both
    // land on 56 at 144 dpi.
    rects.push_back({ScaleToDpi(origin.x, dpi), ScaleToDpi(origin.y, dpi), ScaleToDpi(right, dpi),
                     ScaleToDpi(bottom, dpi)});
  }
  return rects;
}

Size ClientSizeAt(const FormSpec& form, int dpi) {
  return {ScaleToDpi(form.clientSize.width, dpi), ScaleToDpi(form.clientSize.height, dpi)};
}

std::vector<Rect> RadioItemRects(const Rect& frame, int count, int columns, int textHeight) {
  std::vector<Rect> rects;
  if (count <= 0) return rects;
  columns = std::max(columns, 1);
  // 5 items in 2 columns in a frame 210 by 105 with text 13 high: 3 per column, items 100 wide,
  // space 87, 29 high, top margin 14; item 3 starts the second column at left + 108, top + 14.
  const int perColumn = (count + columns - 1) / columns;
  const int itemWidth = (frame.width() - 10) / columns;
  const int space = frame.height() - textHeight - 5;
  const int itemHeight = space / perColumn;
  const int topMargin = textHeight + 1 + (space % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    const int left = frame.left + (i / perColumn) * itemWidth + 8;
    const int top = frame.top + (i % perColumn) * itemHeight + topMargin;
    rects.push_back({left, top, left + itemWidth, top + itemHeight});
  }
  return rects;
}

std::vector<std::size_t> CreationOrder(const FormSpec& form) {
  std::vector<std::size_t> order;
  const std::function<void(const std::string&)> visit = [&](const std::string& parent) {
    std::vector<std::size_t> children;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
      if (form.controls[i].parent == parent) children.push_back(i);
    }
    // Controls in the tab order sort before those outside it and among themselves by tab order;
    // stable_sort keeps layout order among equals, so tab orders {−1, 2, 0} give indices 2, 1, 0.
    std::stable_sort(children.begin(), children.end(), [&form](std::size_t a, std::size_t b) {
      const int ta = form.controls[a].tabOrder;
      const int tb = form.controls[b].tabOrder;
      if ((ta < 0) != (tb < 0)) return ta >= 0;
      return ta >= 0 && ta < tb;
    });
    for (std::size_t child : children) {
      order.push_back(child);
      // A container's children follow it at once, before its later siblings.
      if (IsContainer(form.controls[child].kind)) visit(form.controls[child].name);
    }
  };
  visit("");
  return order;
}

}  // namespace ui
