/*
 * Implements the headless look and canvas. Each drawing call first appends its record to ops_,
 * then (except text) rasterises into a buffer of optional colours through put, which resolves
 * system colour values with the Look. Filled areas go through fillPixels with a containment test.
 * Pen strokes are first gathered in a PenMask and then combined through plot, so an Xor or NotXor
 * pen touches each pixel once. Pictures are canvases of their own, copied pixel by pixel by
 * drawPicture.
 */
#include "platform/headless/headless_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/headless/headless_regions.h"

namespace headless {
namespace {

using ui::SystemColor;

// The platform's classic look.
constexpr ui::Color kClassicColors[ui::kSystemColorCount] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080,
    0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF,
};

// A ring of a 3-D edge: the colour of its top and left sides, and of its bottom and right ones.
struct Ring {
  SystemColor topLeft;
  SystemColor bottomRight;
};
constexpr Ring kRaisedOuter{SystemColor::Light3D, SystemColor::DarkShadow3D};
constexpr Ring kRaisedInner{SystemColor::ButtonHighlight, SystemColor::ButtonShadow};
constexpr Ring kSunkenOuter{SystemColor::ButtonShadow, SystemColor::ButtonHighlight};
constexpr Ring kSunkenInner{SystemColor::DarkShadow3D, SystemColor::Light3D};

// Rings are listed outermost first; drawEdge shrinks the rectangle after each ring, so a second
// ring lies one pixel inside the first. An enum value outside the switch yields no rings, so
// nothing is drawn.
std::vector<Ring> RingsOf(ui::Edge edge) {
  switch (edge) {
    case ui::Edge::RaisedOuter:
      return {kRaisedOuter};
    case ui::Edge::RaisedInner:
      return {kRaisedInner};
    case ui::Edge::SunkenOuter:
      return {kSunkenOuter};
    case ui::Edge::SunkenInner:
      return {kSunkenInner};
    case ui::Edge::Raised:
      return {kRaisedOuter, kRaisedInner};
    case ui::Edge::Sunken:
      return {kSunkenOuter, kSunkenInner};
    case ui::Edge::Etched:
      return {kSunkenOuter, kRaisedInner};
    case ui::Edge::Bump:
      return {kRaisedOuter, kSunkenInner};
  }
  return {};
}

// Code points of UTF-8 text, each with its width class: half-width (ASCII and half-width
// katakana) or full-width.
std::int32_t TextWidth(const std::string& text) {
  std::int32_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    char32_t cp = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      cp = lead & 0x07U;
      length = 4;
    } else if (lead >= 0xE0) {
      cp = lead & 0x0FU;
      length = 3;
    } else if (lead >= 0xC0) {
      cp = lead & 0x1FU;
      length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      cp = (cp << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    }
    i += length;
    const bool half = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
    width += half ? 6 : 12;
  }
  return width;
}

// A negative `by` shrinks the rectangle; rectangle() passes -1 to fill just inside the pen.
ui::Rect Inflate(const ui::Rect& r, std::int32_t by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

}  // namespace

// The table is copied so that setSystemColor changes only this Look.
Look::Look() : colors_(std::begin(kClassicColors), std::end(kClassicColors)) {}

// at() throws std::out_of_range for a colour past the table.
ui::Color Look::systemColor(ui::SystemColor color) const {
  return colors_.at(static_cast<std::size_t>(color));
}

void Look::setSystemColor(ui::SystemColor which, ui::Color color) {
  colors_.at(static_cast<std::size_t>(which)) = color;
}

// With the high bit clear the value is plain RGB and its top byte is dropped, e.g. 0x12345678
// gives 0x345678. With it set, the low byte indexes the system colours, e.g. 0x80000005 gives
// colors_[5]; an index past the table gives 0.
ui::Color Look::resolve(ui::Color color) const {
  if ((color & 0x80000000U) == 0) return color & 0x00FFFFFFU;
  const std::size_t index = color & 0xFFU;
  return index < colors_.size() ? colors_[index] : 0;
}

ui::Size Look::textSize(const std::string& text, ui::FontKind /*font*/) const {
  return {TextWidth(text), 12};
}

// pixels_ is sized from the clamped size_, which works because size_ is declared before pixels_. A
// negative size gives an empty buffer, so every put is dropped. look_ is held by reference, so the
// Look must outlive the canvas.
Canvas::Canvas(ui::Size size, const Look& look)
    : size_{std::max(size.width, 0), std::max(size.height, 0)},
      look_(look),
      pixels_(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height)) {}

// Row-major index y * width + x; nullopt both off the canvas and where nothing was drawn.
std::optional<ui::Color> Canvas::pixel(ui::Point p) const {
  if (p.x < 0 || p.y < 0 || p.x >= size_.width || p.y >= size_.height) return std::nullopt;
  return pixels_[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size_.width) +
                 static_cast<std::size_t>(p.x)];
}

// Only fillRect calls; rectangles drawn by rectangle() or frameRect are not included.
std::vector<FillRectOp> Canvas::fills() const {
  std::vector<FillRectOp> result;
  for (const DrawOp& op : ops_) {
    if (const auto* fill = std::get_if<FillRectOp>(&op)) result.push_back(*fill);
  }
  return result;
}

std::vector<TextOp> Canvas::texts() const {
  std::vector<TextOp> result;
  for (const DrawOp& op : ops_) {
    if (const auto* text = std::get_if<TextOp>(&op)) result.push_back(*text);
  }
  return result;
}

// Off-canvas points are dropped silently. The resolved colour is stored, so a later setSystemColor
// does not change pixels already drawn.
void Canvas::put(ui::Point p, ui::Color color) {
  if (p.x < 0 || p.y < 0 || p.x >= size_.width || p.y >= size_.height) return;
  pixels_[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size_.width) +
          static_cast<std::size_t>(p.x)] = look_.resolve(color);
}

// Bounds are half-open and are not clipped here; put drops what falls outside.
void Canvas::fillPixels(const ui::Rect& bounds, ui::Color color, auto&& contains) {
  for (std::int32_t y = bounds.top; y < bounds.bottom; ++y) {
    for (std::int32_t x = bounds.left; x < bounds.right; ++x) {
      if (contains(ui::Point{x, y})) put({x, y}, color);
    }
  }
}

// A pen's pixels are gathered for the whole figure first and combined once, so that a combining
// pen never meets its own pixels.
namespace {
// One flag per canvas pixel; marking twice has no extra effect, which is what keeps a combining
// pen from meeting itself.
class PenMask {
 public:
  explicit PenMask(ui::Size size)
      : size_(size),
        mask_(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {}
  // A square brush of width × width. For width 3, from = -1 covers -1..1. For width 2 it covers
  // -1..0, so even widths lean up and left. A width of 0 or less still marks one pixel.
  void mark(ui::Point p, std::int32_t width) {
    const std::int32_t from = -(width / 2);
    for (std::int32_t dy = from; dy < from + std::max(width, 1); ++dy) {
      for (std::int32_t dx = from; dx < from + std::max(width, 1); ++dx) {
        const std::int32_t x = p.x + dx;
        const std::int32_t y = p.y + dy;
        if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) continue;
        mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
              static_cast<std::size_t>(x)] = 1;
      }
    }
  }
  // Bresenham's line from `from` up to, not including, `to`.
  void line(ui::Point from, ui::Point to, std::int32_t width) {
    std::int32_t x = from.x;
    std::int32_t y = from.y;
    const std::int32_t dx = std::abs(to.x - from.x);
    const std::int32_t dy = -std::abs(to.y - from.y);
    const std::int32_t sx = from.x < to.x ? 1 : -1;
    const std::int32_t sy = from.y < to.y ? 1 : -1;
    // The error starts at dx + dy with dy negative. x steps when 2·error ≥ dy, y steps when
    // 2·error ≤ dx, and both step on a diagonal. Example (0,0)→(3,1) marks (0,0), (1,0), (2,1) and
    // stops on reaching (3,1). When from equals to, nothing is marked.
    std::int32_t error = dx + dy;
    while (x != to.x || y != to.y) {
      mark({x, y}, width);
      const std::int32_t twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x += sx;
      }
      if (twice <= dx) {
        error += dx;
        y += sy;
      }
    }
  }
  template <typename Apply>
  void apply(Apply&& each) const {
    // Row-major order, each marked pixel once.
    for (std::int32_t y = 0; y < size_.height; ++y) {
      for (std::int32_t x = 0; x < size_.width; ++x) {
        if (mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
                  static_cast<std::size_t>(x)] != 0) {
          each(ui::Point{x, y});
        }
      }
    }
  }

 private:
  ui::Size size_;
  std::vector<char> mask_;
};
}  // namespace

// pixel() gives nullopt both off the canvas and on an undrawn pixel; the bounds test tells them
// apart. An undrawn pixel combines as 0. Example: a 0xFFFFFF Xor pen over 0x00FF00 gives 0xFF00FF.
void Canvas::plot(ui::Point p, const ui::Pen& pen) {
  const std::optional<ui::Color> below = pixel(p);
  if (!below && (p.x < 0 || p.y < 0 || p.x >= size_.width || p.y >= size_.height)) return;
  const ui::Color under = below.value_or(0);
  const ui::Color color = look_.resolve(pen.color);
  switch (pen.mode) {
    case ui::PenMode::Copy:
      put(p, color);
      break;
    case ui::PenMode::Xor:
      put(p, (color ^ under) & 0x00FFFFFFU);
      break;
    case ui::PenMode::NotXor:
      put(p, ~(color ^ under) & 0x00FFFFFFU);
      break;
  }
}

// Each segment excludes its end, so in a closed figure every corner is marked once as the start of
// the next segment, while an open figure leaves its last corner unmarked. A single closed corner
// gives an empty segment, hence the explicit mark.
void Canvas::outline(std::span<const ui::Point> corners, bool closed, const ui::Pen& pen) {
  if (corners.empty()) return;
  PenMask mask(size_);
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    mask.line(corners[i], corners[i + 1], pen.width);
  if (closed) {
    mask.line(corners.back(), corners.front(), pen.width);
    if (corners.size() == 1) mask.mark(corners.front(), pen.width);
  }
  mask.apply([&](ui::Point p) { plot(p, pen); });
}

// A pixel of the set is an edge when any of its four neighbours is outside it. The brush is
// centred on edge pixels, so wide pens spread to both sides of the border.
void Canvas::outlineSet(const ui::Rect& bounds, const ui::Pen& pen, auto&& contains) {
  PenMask mask(size_);
  for (std::int32_t y = bounds.top; y < bounds.bottom; ++y) {
    for (std::int32_t x = bounds.left; x < bounds.right; ++x) {
      if (!contains(ui::Point{x, y})) continue;
      const bool edge = !contains(ui::Point{x - 1, y}) || !contains(ui::Point{x + 1, y}) ||
                        !contains(ui::Point{x, y - 1}) || !contains(ui::Point{x, y + 1});
      if (edge) mask.mark({x, y}, pen.width);
    }
  }
  mask.apply([&](ui::Point p) { plot(p, pen); });
}

void Canvas::fillRect(const ui::Rect& rect, ui::Color color) {
  ops_.emplace_back(FillRectOp{rect, color});
  fillPixels(rect, color, [](ui::Point) { return true; });
}

// The op is recorded even when the rectangle is empty.
void Canvas::frameRect(const ui::Rect& rect, ui::Color color) {
  ops_.emplace_back(FrameRectOp{rect, color});
  if (rect.width() <= 0 || rect.height() <= 0) return;
  fillPixels(rect, color, [&](ui::Point p) {
    return p.x == rect.left || p.x == rect.right - 1 || p.y == rect.top || p.y == rect.bottom - 1;
  });
}

// Without a pen the fill leaves out the right column and bottom row. With a pen, the fill covers
// the rectangle inset by one pixel, and a border w pixels thick is marked inside the rectangle
// with width 1, so it never spreads outside. Example: (0,0,10,10) with width 2 gives border rows
// and columns 0, 1, 8 and 9.
void Canvas::rectangle(const ui::Rect& rect, std::optional<ui::Pen> pen,
                       std::optional<ui::Color> fill) {
  ops_.emplace_back(RectangleOp{rect, pen, fill});
  if (!pen) {
    if (fill) {
      fillPixels({rect.left, rect.top, rect.right - 1, rect.bottom - 1}, *fill,
                 [](ui::Point) { return true; });
    }
    return;
  }
  if (fill) {
    fillPixels(Inflate(rect, -1), *fill, [](ui::Point) { return true; });
  }
  const std::int32_t w = std::max(pen->width, 1);
  PenMask mask(size_);
  for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
    for (std::int32_t x = rect.left; x < rect.right; ++x) {
      if (x < rect.left + w || x >= rect.right - w || y < rect.top + w || y >= rect.bottom - w) {
        mask.mark({x, y}, 1);
      }
    }
  }
  mask.apply([&](ui::Point p) { plot(p, *pen); });
}

void Canvas::polygon(std::span<const ui::Point> corners, std::optional<ui::Pen> pen,
                     std::optional<ui::Color> fill) {
  ops_.emplace_back(PolygonOp{{corners.begin(), corners.end()}, pen, fill});
  // The call is already recorded; fewer than two corners draw nothing, and a fill needs three.
  if (corners.size() < 2) return;
  if (fill && corners.size() >= 3) {
    ui::Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const ui::Point& c : corners) {
      // The +1 makes the half-open box include the corner itself; the box is then clipped to the
      // canvas.
      box = {std::min(box.left, c.x), std::min(box.top, c.y), std::max(box.right, c.x + 1),
             std::max(box.bottom, c.y + 1)};
    }
    box = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, size_.width),
           std::min(box.bottom, size_.height)};
    fillPixels(box, *fill, [&](ui::Point p) { return PolygonRegionContains(corners, p); });
  }
  // The outline is drawn after the fill, so its pixels cover the fill's edge.
  if (pen) outline(corners, true, *pen);
}

void Canvas::ellipse(const ui::Rect& rect, std::optional<ui::Pen> pen,
                     std::optional<ui::Color> fill) {
  ops_.emplace_back(EllipseOp{rect, pen, fill});
  // Fill and outline share one test, so the outline is the fill's border pixels.
  auto inside = [&](ui::Point p) { return EllipseRegionContains(rect, p); };
  if (fill) fillPixels(rect, *fill, inside);
  if (pen) outlineSet(rect, *pen, inside);
}

void Canvas::chord(const ui::Rect& rect, ui::Point start, ui::Point end, std::optional<ui::Pen> pen,
                   std::optional<ui::Color> fill) {
  ops_.emplace_back(ChordOp{rect, start, end, pen, fill});
  // The chord's ends lie where the radials through start and end leave the ellipse.
  const double cx = (double{1} * rect.left + rect.right) / 2.0;
  const double cy = (double{1} * rect.top + rect.bottom) / 2.0;
  const double a = rect.width() / 2.0;
  const double b = rect.height() / 2.0;
  // An empty rectangle draws nothing, though the call stays recorded.
  if (a <= 0 || b <= 0) return;
  auto onEllipse = [&](ui::Point p) {
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    // Scales the vector from the centre so that it ends on the ellipse; the 1e-9 floor keeps a
    // point at the centre from dividing by zero.
    const double scale = 1.0 / std::max(1e-9, std::sqrt((dx * dx) / (a * a) + (dy * dy) / (b * b)));
    return std::pair{cx + dx * scale, cy + dy * scale};
  };
  const std::pair<double, double> from = onEllipse(start);
  const std::pair<double, double> to = onEllipse(end);
  const double x1 = from.first;
  const double y1 = from.second;
  const double x2 = to.first;
  const double y2 = to.second;
  auto inside = [&](ui::Point p) {
    if (!EllipseRegionContains(rect, p)) return false;
    const double qx = p.x + 0.5 - x1;
    const double qy = p.y + 0.5 - y1;
    // Keeps ellipse pixels whose centre (hence the +0.5) lies on the non-negative side of the
    // directed chord from start's end to end's end; swapping start and end selects the other
    // piece.
    return (x2 - x1) * qy - (y2 - y1) * qx >= 0.0;
  };
  if (fill) fillPixels(rect, *fill, inside);
  if (pen) outlineSet(rect, *pen, inside);
}

void Canvas::line(ui::Point from, ui::Point to, const ui::Pen& pen) {
  ops_.emplace_back(LineOp{from, to, pen});
  PenMask mask(size_);
  // As with every Bresenham segment here, the `to` point is left undrawn.
  mask.line(from, to, pen.width);
  mask.apply([&](ui::Point p) { plot(p, pen); });
}

void Canvas::drawEdge(const ui::Rect& rect, ui::Edge edge, ui::EdgeSides sides) {
  ops_.emplace_back(EdgeOp{rect, edge, sides});
  ui::Rect r = rect;
  // Light sides are drawn before dark ones, so the top-right and bottom-left corner pixels end up
  // dark. Only the drawn sides move inward before the next ring, and drawing stops once the
  // rectangle is empty. Example: Raised on (0,0,10,10) puts the outer ring on the border and the
  // inner ring on (1,1,9,9).
  for (const Ring& ring : RingsOf(edge)) {
    if (r.width() <= 0 || r.height() <= 0) break;
    const ui::Color light = look_.systemColor(ring.topLeft);
    const ui::Color dark = look_.systemColor(ring.bottomRight);
    if (sides.top)
      fillPixels({r.left, r.top, r.right, r.top + 1}, light, [](ui::Point) { return true; });
    if (sides.left)
      fillPixels({r.left, r.top, r.left + 1, r.bottom}, light, [](ui::Point) { return true; });
    if (sides.bottom) {
      fillPixels({r.left, r.bottom - 1, r.right, r.bottom}, dark, [](ui::Point) { return true; });
    }
    if (sides.right) {
      fillPixels({r.right - 1, r.top, r.right, r.bottom}, dark, [](ui::Point) { return true; });
    }
    if (sides.left) ++r.left;
    if (sides.top) ++r.top;
    if (sides.right) --r.right;
    if (sides.bottom) --r.bottom;
  }
}

void Canvas::text(const ui::Rect& rect, const std::string& text, const ui::TextStyle& style) {
  // Text is only recorded; no pixels change.
  ops_.emplace_back(TextOp{rect, text, style});
}

std::unique_ptr<ui::Picture> Canvas::createPicture(ui::Size size) {
  // The picture uses this canvas's Look by reference.
  return std::make_unique<Picture>(size, look_);
}

void Canvas::drawPicture(const ui::Picture& picture, ui::Point at) {
  // dynamic_cast throws std::bad_cast for a picture of any other class. Only drawn source pixels
  // are copied, undrawn ones leave the target as it was, and put clips at the edges.
  const auto& source = dynamic_cast<const Picture&>(picture).pixels();
  ops_.emplace_back(PictureOp{at, source.size()});
  for (std::int32_t y = 0; y < source.size().height; ++y) {
    for (std::int32_t x = 0; x < source.size().width; ++x) {
      if (const auto color = source.pixel({x, y})) put({at.x + x, at.y + y}, *color);
    }
  }
}

}  // namespace headless
