#pragma once
// A canvas over a device context: the paint DC the window system handed out, or the memory DC of
// an off-screen picture. Every pen, brush, font and bitmap it selects is put back and deleted
// before the call that selected it returns.

#include <windows.h>

#include "platform/win32/handles.h"
#include "ui/canvas.h"

namespace win32 {

class DcCanvas final : public ui::Canvas {
 public:
  // dpi scales the form font (96: as laid out).
  explicit DcCanvas(HDC dc, UINT dpi = USER_DEFAULT_SCREEN_DPI) : dc_(dc), dpi_(dpi) {}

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

  [[nodiscard]] HDC dc() const { return dc_; }

 private:
  HDC dc_;
  UINT dpi_;
};

// One paint cycle of a window: BeginPaint, and EndPaint whatever the paint handler does.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { ::EndPaint(hwnd_, &ps_); }
  [[nodiscard]] HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// The platform's look: system colours, SM_CXEDGE and text extents in the program's fonts.
class Win32Look final : public ui::SystemLook {
 public:
  [[nodiscard]] ui::Color systemColor(ui::SystemColor color) const override;
  [[nodiscard]] std::int32_t edgeWidth() const override;
  [[nodiscard]] ui::Size textSize(const std::string& text, ui::FontKind font) const override;
};

// The colour GDI draws for a colour value. A value with the top bit set names a system colour by
// the index in its low byte (as colour values read from files may).
[[nodiscard]] COLORREF ToColorRef(ui::Color color);

}  // namespace win32
