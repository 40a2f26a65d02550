#pragma once
// What a form or a widget draws on while it paints. The window's shape clips everything drawn.
// Filled figures follow the platform's rule: the right and bottom edges are outside.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ui/geometry.h"

namespace ui {

// The platform's system colours, numbered as the platform numbers them. A colour value with the
// top bit set and one of these numbers in its low byte stands for the system colour.
enum class SystemColor : std::uint8_t {
  ScrollBar = 0,
  Background,
  ActiveCaption,
  InactiveCaption,
  Menu,
  Window,
  WindowFrame,
  MenuText,
  WindowText,
  CaptionText,
  ActiveBorder,
  InactiveBorder,
  AppWorkspace,
  Highlight,
  HighlightText,
  ButtonFace,
  ButtonShadow,
  GrayText,
  ButtonText,
  InactiveCaptionText,
  ButtonHighlight,
  DarkShadow3D,
  Light3D,
  InfoText,
  InfoBackground,
};
inline constexpr int kSystemColorCount = 25;

// The colour value that names a system colour (drawn in that colour's current value).
[[nodiscard]] constexpr Color SystemColorValue(SystemColor color) {
  return 0x80000000U | static_cast<Color>(color);
}

// How a pen combines with what is already on the canvas.
enum class PenMode : std::uint8_t {
  Copy,    // the pen's colour
  Xor,     // pen ^ screen: a white pen inverts, and drawing twice restores
  NotXor,  // ~(pen ^ screen): a black pen inverts
};

struct Pen {
  Color color = 0;
  std::int32_t width = 1;
  PenMode mode = PenMode::Copy;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The platform's 3-D borders: an outer and an inner ring, each raised or sunken.
enum class Edge : std::uint8_t {
  RaisedOuter,
  RaisedInner,
  SunkenOuter,
  SunkenInner,
  Raised,  // raised outer and inner
  Sunken,  // sunken outer and inner
  Etched,  // sunken outer, raised inner: a groove
  Bump,    // raised outer, sunken inner
};

// Which sides of the rectangle a 3-D edge draws.
struct EdgeSides {
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
  friend bool operator==(const EdgeSides&, const EdgeSides&) = default;
  static constexpr EdgeSides all() { return {}; }
  static constexpr EdgeSides topOnly() { return {false, true, false, false}; }
};

enum class FontKind : std::uint8_t {
  Form,        // the font of every form: "ＭＳ Ｐゴシック", -12 px at 96 dpi
  DefaultGui,  // the platform's default GUI font
};

enum class TextAlign : std::uint8_t { Left, Center };

struct TextStyle {
  FontKind font = FontKind::Form;
  Color color = 0;
  TextAlign align = TextAlign::Left;
  bool verticalCenter = false;  // one line centred in the rectangle's height
  bool accelerators = false;    // "&" underlines the next character ("&&" is one "&")
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class Canvas;

// An off-screen picture: drawn into first, then copied to a canvas in one step.
class Picture {
 public:
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  virtual ~Picture() = default;

  [[nodiscard]] virtual Size size() const = 0;
  [[nodiscard]] virtual Canvas& canvas() = 0;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  // Fills the rectangle with a solid brush of the colour: no outline.
  virtual void fillRect(const Rect& rect, Color color) = 0;
  // A one-pixel frame inside the rectangle, in the colour.
  virtual void frameRect(const Rect& rect, Color color) = 0;
  // A rectangle outlined with the pen (none: no outline) and filled (none: hollow). Without a pen
  // the fill loses the right column and the bottom row, as the platform draws it.
  virtual void rectangle(const Rect& rect, std::optional<Pen> pen, std::optional<Color> fill) = 0;
  // A closed polygon, filled by the alternate rule, outlined with the pen.
  virtual void polygon(std::span<const Point> corners, std::optional<Pen> pen,
                       std::optional<Color> fill) = 0;
  // The ellipse inscribed in the rectangle.
  virtual void ellipse(const Rect& rect, std::optional<Pen> pen, std::optional<Color> fill) = 0;
  // The part of the ellipse cut off by the line from the radial through start to the radial
  // through end, counter-clockwise.
  virtual void chord(const Rect& rect, Point start, Point end, std::optional<Pen> pen,
                     std::optional<Color> fill) = 0;
  // A line from `from` up to, but not including, `to`.
  virtual void line(Point from, Point to, const Pen& pen) = 0;
  // The platform's 3-D border inside the rectangle, on the sides asked for.
  virtual void drawEdge(const Rect& rect, Edge edge, EdgeSides sides) = 0;
  // Text on a transparent background, clipped to the rectangle.
  virtual void text(const Rect& rect, const std::string& text, const TextStyle& style) = 0;

  // A picture of this canvas's kind, filled with nothing yet.
  [[nodiscard]] virtual std::unique_ptr<Picture> createPicture(Size size) = 0;
  // Copies the whole picture with its top-left corner at the point.
  virtual void drawPicture(const Picture& picture, Point at) = 0;
};

// What the platform's look supplies outside of painting: system colours, the width of a 3-D edge
// and the size of a text in one of the fonts.
class SystemLook {
 public:
  SystemLook() = default;
  SystemLook(const SystemLook&) = delete;
  SystemLook& operator=(const SystemLook&) = delete;

  [[nodiscard]] virtual Color systemColor(SystemColor color) const = 0;
  [[nodiscard]] virtual std::int32_t edgeWidth() const = 0;
  [[nodiscard]] virtual Size textSize(const std::string& text, FontKind font) const = 0;

 protected:
  ~SystemLook() = default;
};

}  // namespace ui
