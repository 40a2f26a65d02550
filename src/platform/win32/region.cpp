/*
 * Builds one window-system region from a shape. Each part (rectangle, ellipse or polygon) becomes
 * a region of its own and is ORed into a result that starts empty; every cut rectangle is then
 * subtracted from it. PartRegion picks the creation call by the variant's figure type at compile
 * time. Any failed creation or CombineRgn throws through ThrowLastError with the call's name.
 */
#include "platform/win32/region.h"

#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/win32/system_error.h"

namespace win32 {
namespace {

UniqueRgn PartRegion(const ui::ShapePart& part) {
  return std::visit(
      [](const auto& figure) -> UniqueRgn {
        using T = std::decay_t<decltype(figure)>;
        HRGN region = nullptr;
        if constexpr (std::is_same_v<T, ui::ShapeRect>) {
          const ui::Rect& r = figure.bounds;
          region = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
          if (region == nullptr) ThrowLastError("CreateRectRgn");
        } else if constexpr (std::is_same_v<T, ui::ShapeEllipse>) {
          const ui::Rect& r = figure.bounds;
          region = ::CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
          if (region == nullptr) ThrowLastError("CreateEllipticRgn");
        } else {
          // A degenerate polygon yields a null UniqueRgn, which RegionFromShape's loop skips
          // rather than combining.
          if (figure.corners.size() < 3) return UniqueRgn{};
          if (figure.corners.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            throw std::length_error("polygon has too many corners");
          }
          std::vector<POINT> corners;
          corners.reserve(figure.corners.size());
          for (const ui::Point& p : figure.corners) corners.push_back({p.x, p.y});
          // With ALTERNATE, where the polygon crosses itself, only areas enclosed an odd number of
          // times are filled.
          region = ::CreatePolygonRgn(corners.data(), static_cast<int>(corners.size()), ALTERNATE);
          if (region == nullptr) ThrowLastError("CreatePolygonRgn");
        }
        return UniqueRgn{region};
      },
      part);
}

}  // namespace

UniqueRgn RegionFromShape(const ui::Shape& shape) {
  UniqueRgn result{::CreateRectRgn(0, 0, 0, 0)};
  if (!result) ThrowLastError("CreateRectRgn");
  for (const ui::ShapePart& part : shape.parts()) {
    const UniqueRgn piece = PartRegion(part);
    if (!piece) continue;
    if (::CombineRgn(result.get(), result.get(), piece.get(), RGN_OR) == ERROR) {
      ThrowLastError("CombineRgn");
    }
  }
  // Cuts come after every part, so they win over any overlap: a 0,0,10,10 rectangle with the cut
  // 0,0,5,5 leaves an L shape.
  for (const ui::Rect& r : shape.cuts()) {
    const UniqueRgn cut{::CreateRectRgn(r.left, r.top, r.right, r.bottom)};
    if (!cut) ThrowLastError("CreateRectRgn");
    if (::CombineRgn(result.get(), result.get(), cut.get(), RGN_DIFF) == ERROR) {
      ThrowLastError("CombineRgn");
    }
  }
  return result;
}

}  // namespace win32
