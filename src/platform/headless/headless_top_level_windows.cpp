/*
 * Answers the ui::TopLevelWindows queries by looking first at the desktop's own windows and then
 * at others_, which tests fill with addWindow and showWindow. visibleWindows lists only the shown
 * windows whose owner is not kOwnOwner, most recently shown first, and counts each call.
 * Foreground watches are callbacks kept in a shared map under increasing ids. Each Watch holds a
 * weak pointer to that map and erases its id when it is destroyed, so a watch that outlives this
 * object does nothing. activate sets the foreground window and calls every watch that is still
 * registered.
 */
#include "platform/headless/headless_top_level_windows.h"

#include <algorithm>
#include <utility>

#include "platform/headless/headless_desktop.h"

namespace headless {

class TopLevelWindows::Watch final : public ui::ForegroundWatch {
 public:
  Watch(std::weak_ptr<WatchList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
  ~Watch() override {
    // When the map has already gone with its TopLevelWindows, lock fails and nothing is erased.
    if (const auto list = list_.lock()) list->erase(id_);
  }

 private:
  std::weak_ptr<WatchList> list_;
  std::uint64_t id_;
};

std::string TopLevelWindows::className(ui::WindowHandle window) const {
  // A desktop window wins over an entry in others_ under the same handle; an unknown handle gives
  // an empty string.
  if (const Window* own = desktop_.windowOfHandle(window)) return own->description().className;
  const auto it = others_.find(window);
  return it == others_.end() ? std::string() : it->second.className;
}

std::optional<ui::WindowOwner> TopLevelWindows::owner(ui::WindowHandle window) const {
  if (desktop_.windowOfHandle(window) != nullptr) return kOwnOwner;
  const auto it = others_.find(window);
  if (it == others_.end()) return std::nullopt;
  return it->second.owner;
}

ui::WindowHandle TopLevelWindows::rootOwner(ui::WindowHandle window) const {
  // A window of the desktop is its own root owner.
  if (desktop_.windowOfHandle(window) != nullptr) return window;
  const auto it = others_.find(window);
  if (it == others_.end()) return 0;
  // A stored rootOwner of 0 means nothing owns the window, so it is its own root; an unknown
  // handle gives 0.
  return it->second.rootOwner != 0 ? it->second.rootOwner : window;
}

std::unique_ptr<ui::ForegroundWatch> TopLevelWindows::watchForeground(
    std::function<void()> onChange) {
  // Once watches are refused, the caller gets null and no callback is stored.
  if (refuseWatches_) return nullptr;
  const std::uint64_t id = nextWatch_++;
  (*watches_)[id] = std::move(onChange);
  return std::make_unique<Watch>(watches_, id);
}

void TopLevelWindows::addWindow(ui::WindowHandle window, std::string className,
                                ui::WindowOwner owner, ui::WindowHandle rootOwner) {
  // Adding under a handle that is already in use replaces its entry and drops whether it was
  // shown.
  others_[window] = Other{std::move(className), owner, rootOwner, std::nullopt, 0};
}

void TopLevelWindows::showWindow(ui::WindowHandle window, ui::Rect bounds, std::string title,
                                 const WindowLook& look) {
  // at throws std::out_of_range for a handle that was never added or has been destroyed.
  Other& other = others_.at(window);
  ui::VisibleWindow shown;
  shown.handle = window;
  shown.bounds = bounds;
  shown.title = std::move(title);
  shown.frame = look.frame;
  shown.maximized = look.maximized;
  shown.cloaked = look.cloaked;
  shown.className = other.className;
  other.shown = std::move(shown);
  // Each show gets a larger order, so showing a window again moves it to the top of the listing.
  other.shownOrder = nextShown_++;
}

std::vector<ui::VisibleWindow> TopLevelWindows::visibleWindows() const {
  ++listings_;
  std::vector<const Other*> shown;
  for (const auto& [handle, other] : others_) {
    if (other.shown && other.owner != kOwnOwner) shown.push_back(&other);
  }
  // Sorted in descending order, so the window shown last comes first: orders 1, 3, 2 list as 3, 2,
  // 1.
  std::sort(shown.begin(), shown.end(),
            [](const Other* a, const Other* b) { return a->shownOrder > b->shownOrder; });
  std::vector<ui::VisibleWindow> found;
  found.reserve(shown.size());
  for (const Other* other : shown) found.push_back(*other->shown);
  return found;
}

void TopLevelWindows::destroyWindow(ui::WindowHandle window) {
  others_.erase(window);
  // Destroying the foreground window leaves no foreground window, and no watch is told.
  if (foreground_ == window) foreground_ = 0;
}

void TopLevelWindows::activate(ui::WindowHandle window) {
  foreground_ = window;
  // A watch may end while another one is told.
  std::vector<std::uint64_t> ids;
  // The ids are copied first and each one is looked up again, so a watch erased by an earlier
  // callback is skipped and one added during the loop is not called.
  for (const auto& [id, onChange] : *watches_) ids.push_back(id);
  for (const std::uint64_t id : ids) {
    const auto it = watches_->find(id);
    if (it != watches_->end()) {
      // The callback is copied so it stays valid if calling it erases its own entry.
      const std::function<void()> onChange = it->second;
      onChange();
    }
  }
}

}  // namespace headless
