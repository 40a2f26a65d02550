#pragma once
// The headless canvas: it records every drawing call as data that tests read, and draws the
// figures into a pixel buffer with the platform's rules, so that tests can compare pixels.
// Text is recorded only; its pixels stay as they were.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "ui/canvas.h"

namespace headless {

struct FillRectOp {
  ui::Rect rect;
  ui::Color color;
};
struct FrameRectOp {
  ui::Rect rect;
  ui::Color color;
};
struct RectangleOp {
  ui::Rect rect;
  std::optional<ui::Pen> pen;
  std::optional<ui::Color> fill;
};
struct PolygonOp {
  std::vector<ui::Point> corners;
  std::optional<ui::Pen> pen;
  std::optional<ui::Color> fill;
};
struct EllipseOp {
  ui::Rect rect;
  std::optional<ui::Pen> pen;
  std::optional<ui::Color> fill;
};
struct ChordOp {
  ui::Rect rect;
  ui::Point start;
  ui::Point end;
  std::optional<ui::Pen> pen;
  std::optional<ui::Color> fill;
};
struct LineOp {
  ui::Point from;
  ui::Point to;
  ui::Pen pen;
};
struct EdgeOp {
  ui::Rect rect;
  ui::Edge edge;
  ui::EdgeSides sides;
};
struct TextOp {
  ui::Rect rect;
  std::string text;
  ui::TextStyle style;
};
struct PictureOp {
  ui::Point at;
  ui::Size size;
};

using DrawOp = std::variant<FillRectOp, FrameRectOp, RectangleOp, PolygonOp, EllipseOp, ChordOp,
                            LineOp, EdgeOp, TextOp, PictureOp>;

// The look of the headless desktop: the platform's classic system colours, an edge width of 2 and
// fixed text metrics (6 px per half-width character, 12 per full-width one, 12 px high).
class Look final : public ui::SystemLook {
 public:
  Look();
  [[nodiscard]] ui::Color systemColor(ui::SystemColor color) const override;
  [[nodiscard]] std::int32_t edgeWidth() const override { return edgeWidth_; }
  [[nodiscard]] ui::Size textSize(const std::string& text, ui::FontKind font) const override;

  void setEdgeWidth(std::int32_t width) { edgeWidth_ = width; }
  void setSystemColor(ui::SystemColor which, ui::Color color);
  // A colour value as drawn: a system colour value becomes that colour's current value.
  [[nodiscard]] ui::Color resolve(ui::Color color) const;

 private:
  std::vector<ui::Color> colors_;
  std::int32_t edgeWidth_ = 2;
};

class Canvas final : public ui::Canvas {
 public:
  Canvas(ui::Size size, const Look& look);

  void fillRect(const ui::Rect& rect, ui::Color color) override;
  void frameRect(const ui::Rect& rect, ui::Color color) override;
  void rectangle(const ui::Rect& rect, std::optional<ui::Pen> pen,
                 std::optional<ui::Color> fill) override;
  void polygon(std::span<const ui::Point> corners, std::optional<ui::Pen> pen,
               std::optional<ui::Color> fill) override;
  void ellipse(const ui::Rect& rect, std::optional<ui::Pen> pen,
               std::optional<ui::Color> fill) override;
  void chord(const ui::Rect& rect, ui::Point start, ui::Point end, std::optional<ui::Pen> pen,
             std::optional<ui::Color> fill) override;
  void line(ui::Point from, ui::Point to, const ui::Pen& pen) override;
  void drawEdge(const ui::Rect& rect, ui::Edge edge, ui::EdgeSides sides) override;
  void text(const ui::Rect& rect, const std::string& text, const ui::TextStyle& style) override;
  [[nodiscard]] std::unique_ptr<ui::Picture> createPicture(ui::Size size) override;
  void drawPicture(const ui::Picture& picture, ui::Point at) override;

  // What tests read: the calls in order, and the pixels (none where nothing was drawn).
  [[nodiscard]] const std::vector<DrawOp>& ops() const { return ops_; }
  [[nodiscard]] ui::Size size() const { return size_; }
  [[nodiscard]] std::optional<ui::Color> pixel(ui::Point p) const;
  // The rectangles filled by fillRect, in order (what a line window paints).
  [[nodiscard]] std::vector<FillRectOp> fills() const;
  [[nodiscard]] std::vector<TextOp> texts() const;

 private:
  void put(ui::Point p, ui::Color color);
  void plot(ui::Point p, const ui::Pen& pen);
  void fillPixels(const ui::Rect& bounds, ui::Color color, auto&& contains);
  void outline(std::span<const ui::Point> corners, bool closed, const ui::Pen& pen);
  void outlineSet(const ui::Rect& bounds, const ui::Pen& pen, auto&& contains);

  ui::Size size_;
  const Look& look_;
  std::vector<std::optional<ui::Color>> pixels_;
  std::vector<DrawOp> ops_;
};

class Picture final : public ui::Picture {
 public:
  Picture(ui::Size size, const Look& look) : canvas_(size, look) {}
  [[nodiscard]] ui::Size size() const override { return canvas_.size(); }
  [[nodiscard]] ui::Canvas& canvas() override { return canvas_; }
  [[nodiscard]] const Canvas& pixels() const { return canvas_; }

 private:
  Canvas canvas_;
};

}  // namespace headless
