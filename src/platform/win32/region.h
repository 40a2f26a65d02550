#pragma once
// Window shapes as the window system's regions.

#include "platform/win32/handles.h"
#include "ui/shape.h"

namespace win32 {

// The union of the shape's parts, in window coordinates. Each part's own region is deleted once it
// has been merged. An empty shape gives an empty region. A polygon with fewer than three corners
// covers nothing and is left out.
[[nodiscard]] UniqueRgn RegionFromShape(const ui::Shape& shape);

}  // namespace win32
