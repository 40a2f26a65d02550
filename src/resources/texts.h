#pragma once
// Every user-visible text of the program, in one place. UTF-8 here; the platform layer turns it
// into UTF-16 at the window system's edge.

#include <cstdint>
#include <string>

namespace quillo::texts {

inline constexpr const char* kAppTitle = "Quillo";

// Hints of a line window: its position across its direction.
[[nodiscard]] std::string XHint(std::int32_t left);
[[nodiscard]] std::string YHint(std::int32_t top);

}  // namespace quillo::texts
