#include "resources/texts.h"

namespace quillo::texts {

std::string XHint(std::int32_t left) { return "X = " + std::to_string(left); }
std::string YHint(std::int32_t top) { return "Y = " + std::to_string(top); }

}  // namespace quillo::texts
