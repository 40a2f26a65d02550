#pragma once
// The fixed layouts of the program's dialog forms: control kinds, places, sizes and captions.

#include "ui/form.h"

namespace quillo::layouts {

// The version box: the icon, the product name and version, and OK.
[[nodiscard]] ui::FormSpec About();

}  // namespace quillo::layouts
