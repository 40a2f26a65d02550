#pragma once
// Other programs' top-level windows through the Win32 API, and the watch of the foreground
// window: an out-of-context event hook where the system calls it back. Under Wine, whose hook
// never calls back, and where the system refuses the hook, there is no watch, and the caller
// looks at the foreground window itself.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/top_level_windows.h"

namespace win32 {

class Toolkit;

// Whether the program runs under Wine: its ntdll exports wine_get_version.
[[nodiscard]] bool RunningUnderWine();

class TopLevelWindows final : public ui::TopLevelWindows {
 public:
  // The toolkit outlives it.
  explicit TopLevelWindows(Toolkit& toolkit) : toolkit_(toolkit) {}

  [[nodiscard]] std::string className(ui::WindowHandle window) const override;
  [[nodiscard]] std::optional<ui::WindowOwner> owner(ui::WindowHandle window) const override;
  [[nodiscard]] ui::WindowHandle rootOwner(ui::WindowHandle window) const override;
  [[nodiscard]] std::uint32_t currentProcess() const override;
  [[nodiscard]] std::vector<ui::VisibleWindow> visibleWindows() const override;
  [[nodiscard]] ui::WindowHandle foreground() const override;
  [[nodiscard]] std::unique_ptr<ui::ForegroundWatch> watchForeground(
      std::function<void()> onChange) override;

 private:
  Toolkit& toolkit_;
};

}  // namespace win32
