/*
 * Implements ui::Canvas over a GDI device context. Small owner objects select GDI objects and
 * drawing modes into the DC and put the previous ones back when they go, so each drawing call
 * leaves the DC as it found it. FigureTools makes the pen and brush of one figure and selects the
 * stock null pen or brush where one is not wanted; TextFont does the same for fonts. Pictures are
 * memory DCs holding a compatible bitmap, each with its own DcCanvas, and drawPicture copies them
 * back with BitBlt. Win32Look reads colours, the edge width and text sizes from the system.
 */
#include "platform/win32/canvas.h"

#include <vector>

#include "platform/win32/dialog_support.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text.h"

namespace win32 {
namespace {

using UniquePen = UniqueHandle<HPEN, GdiObjectDeleter>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectDeleter>;

struct DcDeleter {
  static constexpr HandleKind kKind = HandleKind::GdiObject;
  // Deletes DCs made by CreateCompatibleDC, which need DeleteDC and not DeleteObject.
  void operator()(HDC dc) const noexcept { ::DeleteDC(dc); }
};
using UniqueDc = UniqueHandle<HDC, DcDeleter>;

// An object selected into a device context for the life of this owner.
class Selected {
 public:
  // SelectObject returns the object it replaced, and the destructor selects that object again.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  ~Selected() { ::SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A drawing mode for the life of this owner.
class Rop2 {
 public:
  // SetROP2 returns the previous mode, which the destructor puts back.
  Rop2(HDC dc, int mode) : dc_(dc), previous_(::SetROP2(dc, mode)) {}
  Rop2(const Rop2&) = delete;
  Rop2& operator=(const Rop2&) = delete;
  ~Rop2() { ::SetROP2(dc_, previous_); }

 private:
  HDC dc_;
  int previous_;
};

// Copy, and any value not listed, draw with the plain copy pen.
int Rop2Of(ui::PenMode mode) {
  switch (mode) {
    case ui::PenMode::Xor:
      return R2_XORPEN;
    case ui::PenMode::NotXor:
      return R2_NOTXORPEN;
    case ui::PenMode::Copy:
      break;
  }
  return R2_COPYPEN;
}

// The pen and brush of one figure, selected for the call and deleted after it.
class FigureTools {
 public:
  // Members are built in the order they are declared: the pen and brush are created, then
  // selected, then the mode is set. They are destroyed in reverse, so the DC's old objects are
  // back before the new ones are deleted. If a creation fails, the stock null object is selected
  // instead, and the throw undoes every selection already made.
  FigureTools(HDC dc, const std::optional<ui::Pen>& pen, const std::optional<ui::Color>& fill)
      : pen_(pen ? ::CreatePen(PS_SOLID, pen->width, ToColorRef(pen->color)) : nullptr),
        brush_(fill ? ::CreateSolidBrush(ToColorRef(*fill)) : nullptr),
        selectedPen_(dc, pen_ ? static_cast<HGDIOBJ>(pen_.get()) : ::GetStockObject(NULL_PEN)),
        selectedBrush_(dc,
                       brush_ ? static_cast<HGDIOBJ>(brush_.get()) : ::GetStockObject(NULL_BRUSH)),
        mode_(dc, Rop2Of(pen ? pen->mode : ui::PenMode::Copy)) {
    if (pen && !pen_) ThrowLastError("CreatePen");
    if (fill && !brush_) ThrowLastError("CreateSolidBrush");
  }

 private:
  UniquePen pen_;
  UniqueBrush brush_;
  Selected selectedPen_;
  Selected selectedBrush_;
  Rop2 mode_;
};

UINT EdgeOf(ui::Edge edge) {
  switch (edge) {
    case ui::Edge::RaisedOuter:
      return BDR_RAISEDOUTER;
    case ui::Edge::RaisedInner:
      return BDR_RAISEDINNER;
    case ui::Edge::SunkenOuter:
      return BDR_SUNKENOUTER;
    case ui::Edge::SunkenInner:
      return BDR_SUNKENINNER;
    case ui::Edge::Raised:
      return EDGE_RAISED;
    case ui::Edge::Sunken:
      return EDGE_SUNKEN;
    case ui::Edge::Etched:
      return EDGE_ETCHED;
    case ui::Edge::Bump:
      return EDGE_BUMP;
  }
  // A value outside the listed edges falls back to EDGE_RAISED.
  return EDGE_RAISED;
}

RECT ToRect(const ui::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The font of a text call: the form font made for the DPI, or the stock default GUI font.
class TextFont {
 public:
  // owned_ is declared before font_, so font_ can see whether a form font was made; the stock
  // DEFAULT_GUI_FONT is never deleted.
  TextFont(ui::FontKind kind, UINT dpi)
      : owned_(kind == ui::FontKind::Form ? MakeFormFont(dpi) : nullptr),
        font_(owned_ ? static_cast<HGDIOBJ>(owned_.get()) : ::GetStockObject(DEFAULT_GUI_FONT)) {}
  [[nodiscard]] HGDIOBJ get() const { return font_; }

 private:
  UniqueFont owned_;
  HGDIOBJ font_;
};

class DcPicture final : public ui::Picture {
 public:
  // The memory DC and the bitmap are compatible with the caller's DC so that BitBlt can copy
  // between them. The bitmap is selected into the DC at once, and the picture's canvas draws into
  // it at the caller's DPI.
  DcPicture(HDC compatible, ui::Size size, UINT dpi)
      : size_(size),
        dc_(::CreateCompatibleDC(compatible)),
        bitmap_(::CreateCompatibleBitmap(compatible, size.width, size.height)),
        selected_(dc_.get(), bitmap_.get()),
        canvas_(dc_.get(), dpi) {
    if (!dc_) ThrowLastError("CreateCompatibleDC");
    if (!bitmap_) ThrowLastError("CreateCompatibleBitmap");
  }
  [[nodiscard]] ui::Size size() const override { return size_; }
  [[nodiscard]] ui::Canvas& canvas() override { return canvas_; }
  [[nodiscard]] HDC dc() const { return dc_.get(); }

 private:
  ui::Size size_;
  UniqueDc dc_;
  UniqueBitmap bitmap_;
  Selected selected_;  // put back before the bitmap and the DC go
  DcCanvas canvas_;
};

}  // namespace

COLORREF ToColorRef(ui::Color color) {
  // A colour with the top bit set holds a GetSysColor index in its low byte, so 0x80000005 gives
  // GetSysColor(5); any other colour is passed through as a COLORREF.
  if ((color & 0x80000000U) != 0) return ::GetSysColor(static_cast<int>(color & 0xFFU));
  return static_cast<COLORREF>(color);
}

void DcCanvas::fillRect(const ui::Rect& rect, ui::Color color) {
  // The brush lives only for this call and is deleted when it goes out of scope.
  const UniqueBrush brush{::CreateSolidBrush(ToColorRef(color))};
  if (!brush) ThrowLastError("CreateSolidBrush");
  const RECT r = ToRect(rect);
  ::FillRect(dc_, &r, brush.get());
}

void DcCanvas::frameRect(const ui::Rect& rect, ui::Color color) {
  const UniqueBrush brush{::CreateSolidBrush(ToColorRef(color))};
  if (!brush) ThrowLastError("CreateSolidBrush");
  const RECT r = ToRect(rect);
  ::FrameRect(dc_, &r, brush.get());
}

void DcCanvas::rectangle(const ui::Rect& rect, std::optional<ui::Pen> pen,
                         std::optional<ui::Color> fill) {
  const FigureTools tools(dc_, pen, fill);
  ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void DcCanvas::polygon(std::span<const ui::Point> corners, std::optional<ui::Pen> pen,
                       std::optional<ui::Color> fill) {
  // An empty corner list draws nothing.
  if (corners.empty()) return;
  std::vector<POINT> points;
  points.reserve(corners.size());
  for (const ui::Point& p : corners) points.push_back({p.x, p.y});
  const FigureTools tools(dc_, pen, fill);
  // The alternate fill rule is the one that the headless PolygonRegionContains follows. The
  // previous rule is put back after drawing.
  const int previousFill = ::SetPolyFillMode(dc_, ALTERNATE);
  ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
  ::SetPolyFillMode(dc_, previousFill);
}

void DcCanvas::ellipse(const ui::Rect& rect, std::optional<ui::Pen> pen,
                       std::optional<ui::Color> fill) {
  const FigureTools tools(dc_, pen, fill);
  ::Ellipse(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void DcCanvas::chord(const ui::Rect& rect, ui::Point start, ui::Point end,
                     std::optional<ui::Pen> pen, std::optional<ui::Color> fill) {
  const FigureTools tools(dc_, pen, fill);
  ::Chord(dc_, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
}

void DcCanvas::line(ui::Point from, ui::Point to, const ui::Pen& pen) {
  const FigureTools tools(dc_, pen, std::nullopt);
  // The current position is saved and put back, so that drawing a line does not move the position
  // for later calls.
  POINT previous{};
  ::MoveToEx(dc_, from.x, from.y, &previous);
  ::LineTo(dc_, to.x, to.y);
  ::MoveToEx(dc_, previous.x, previous.y, nullptr);
}

void DcCanvas::drawEdge(const ui::Rect& rect, ui::Edge edge, ui::EdgeSides sides) {
  // Only the requested sides are drawn; with no sides, the flags stay 0.
  UINT flags = 0;
  if (sides.left) flags |= BF_LEFT;
  if (sides.top) flags |= BF_TOP;
  if (sides.right) flags |= BF_RIGHT;
  if (sides.bottom) flags |= BF_BOTTOM;
  RECT r = ToRect(rect);
  ::DrawEdge(dc_, &r, EdgeOf(edge), flags);
}

void DcCanvas::text(const ui::Rect& rect, const std::string& text, const ui::TextStyle& style) {
  const TextFont font(style.font, dpi_);
  const Selected selected(dc_, font.get());
  const int previousMode = ::SetBkMode(dc_, TRANSPARENT);
  const COLORREF previousColor = ::SetTextColor(dc_, ToColorRef(style.color));
  // With DT_NOPREFIX an '&' prints as itself. Without it, DrawText underlines the character that
  // follows the '&'.
  UINT format = style.accelerators ? 0U : static_cast<UINT>(DT_NOPREFIX);
  if (style.align == ui::TextAlign::Center) format |= DT_CENTER;
  // DrawText centres vertically only single-line text, so both flags are set together.
  if (style.verticalCenter) format |= DT_SINGLELINE | DT_VCENTER;
  std::wstring wide = Widen(text);
  RECT r = ToRect(rect);
  ::DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &r, format);
  ::SetTextColor(dc_, previousColor);
  ::SetBkMode(dc_, previousMode);
}

std::unique_ptr<ui::Picture> DcCanvas::createPicture(ui::Size size) {
  return std::make_unique<DcPicture>(dc_, size, dpi_);
}

void DcCanvas::drawPicture(const ui::Picture& picture, ui::Point at) {
  // dynamic_cast to a reference throws std::bad_cast for a picture that no DcCanvas made.
  const auto& source = dynamic_cast<const DcPicture&>(picture);
  ::BitBlt(dc_, at.x, at.y, source.size().width, source.size().height, source.dc(), 0, 0, SRCCOPY);
}

ui::Color Win32Look::systemColor(ui::SystemColor color) const {
  // The ui::SystemColor value is passed unchanged as the GetSysColor index.
  return static_cast<ui::Color>(::GetSysColor(static_cast<int>(color)));
}

// SM_CXEDGE is the width of a three-dimensional border in pixels.
std::int32_t Win32Look::edgeWidth() const { return ::GetSystemMetrics(SM_CXEDGE); }

ui::Size Win32Look::textSize(const std::string& text, ui::FontKind font) const {
  const WindowDc screen(nullptr);
  // Text is measured at USER_DEFAULT_SCREEN_DPI (96), so the size does not depend on the monitor's
  // DPI, unlike text drawn by DcCanvas at its own DPI.
  const TextFont textFont(font, USER_DEFAULT_SCREEN_DPI);
  const Selected selected(screen.get(), textFont.get());
  const std::wstring wide = Widen(text);
  SIZE extent{};
  ::GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
  return {extent.cx, extent.cy};
}

}  // namespace win32
