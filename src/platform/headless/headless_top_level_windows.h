#pragma once
// The top-level windows of the headless desktop: the program's own windows, which the desktop
// creates, and windows of other programs that tests add, destroy and activate.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/top_level_windows.h"

namespace headless {

class Desktop;

// How another program's shown window looks beyond its bounds: the visible frame inside an
// invisible border, maximised, or drawn for nobody.
struct WindowLook {
  std::optional<ui::Rect> frame;
  bool maximized = false;
  bool cloaked = false;
};

class TopLevelWindows final : public ui::TopLevelWindows {
 public:
  // The process and thread of the program under test.
  static constexpr ui::WindowOwner kOwnOwner{4242, 4243};

  explicit TopLevelWindows(const Desktop& desktop) : desktop_(desktop) {}

  // ui::TopLevelWindows
  [[nodiscard]] std::string className(ui::WindowHandle window) const override;
  [[nodiscard]] std::optional<ui::WindowOwner> owner(ui::WindowHandle window) const override;
  [[nodiscard]] ui::WindowHandle rootOwner(ui::WindowHandle window) const override;
  [[nodiscard]] std::uint32_t currentProcess() const override { return kOwnOwner.process; }
  [[nodiscard]] std::vector<ui::VisibleWindow> visibleWindows() const override;
  [[nodiscard]] ui::WindowHandle foreground() const override { return foreground_; }
  [[nodiscard]] std::unique_ptr<ui::ForegroundWatch> watchForeground(
      std::function<void()> onChange) override;

  // Scripting: another program's window (or one of this program that the desktop does not
  // model, such as an open menu or message box, when its owner is kOwnOwner). `rootOwner` 0:
  // nothing owns it.
  void addWindow(ui::WindowHandle window, std::string className, ui::WindowOwner owner,
                 ui::WindowHandle rootOwner = 0);
  // The other program's window shows on the screen at those bounds, with that title, above the
  // others shown before it.
  void showWindow(ui::WindowHandle window, ui::Rect bounds, std::string title = {},
                  const WindowLook& look = {});
  // The window is gone; its handle names nothing until a window is added under it again.
  void destroyWindow(ui::WindowHandle window);
  // The window becomes the foreground window (0: none), and every watch hears of it.
  void activate(ui::WindowHandle window);
  // The window becomes the foreground window and no watch hears of it: a platform that looks at
  // the foreground now and then misses a visit shorter than its period.
  void activateUnseen(ui::WindowHandle window) { foreground_ = window; }
  // How many times the program listed the visible windows.
  [[nodiscard]] int listings() const { return listings_; }
  // How many watches are running.
  [[nodiscard]] std::size_t watches() const { return watches_->size(); }
  // From now on watchForeground reports nothing, as a platform whose event hook cannot be set
  // (the watch answers null).
  void refuseWatches() { refuseWatches_ = true; }

 private:
  struct Other {
    std::string className;
    ui::WindowOwner owner;
    ui::WindowHandle rootOwner = 0;
    std::optional<ui::VisibleWindow> shown;
    std::uint64_t shownOrder = 0;
  };
  using WatchList = std::map<std::uint64_t, std::function<void()>>;
  class Watch;

  const Desktop& desktop_;
  std::map<ui::WindowHandle, Other> others_;
  ui::WindowHandle foreground_ = 0;
  std::shared_ptr<WatchList> watches_ = std::make_shared<WatchList>();
  std::uint64_t nextWatch_ = 1;
  std::uint64_t nextShown_ = 1;
  bool refuseWatches_ = false;
  mutable int listings_ = 0;
};

}  // namespace headless
