#include "ui/modal_windows.h"

#include <algorithm>
#include <utility>

namespace ui {

ModalWindows::Level::Level(Level&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(std::exchange(other.id_, 0)) {}

ModalWindows::Level& ModalWindows::Level::operator=(Level&& other) noexcept {
  if (this != &other) {
    end();
    owner_ = std::exchange(other.owner_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ModalWindows::Level::end() noexcept {
  if (owner_ == nullptr) return;
  std::exchange(owner_, nullptr)->close(id_);
}

void ModalWindows::Level::shownAt(WindowHandle window, const Rect& bounds, int dpi) {
  if (owner_ != nullptr) owner_->place(id_, {window, bounds, WindowLayer::Dialog, dpi});
}

ModalWindows::Level ModalWindows::open(std::span<const Candidate> windows) {
  Open level{++lastId_, {}, std::nullopt};
  // Everything the modal windows already open hold, shown or not, so that none of it comes back
  // while this one is open, whichever of them ends first.
  for (const Open& earlier : levels_) {
    for (const WindowHandle window : earlier.windows) {
      if (std::find(level.windows.begin(), level.windows.end(), window) == level.windows.end()) {
        level.windows.push_back(window);
      }
    }
  }
  for (const Candidate& candidate : windows) {
    if (candidate.enabled && std::find(level.windows.begin(), level.windows.end(),
                                       candidate.window) == level.windows.end()) {
      level.windows.push_back(candidate.window);
    }
  }
  levels_.push_back(std::move(level));
  for (const WindowHandle window : levels_.back().windows) setEnabled_(window, false);
  return Level(*this, lastId_);
}

void ModalWindows::created(WindowHandle window) {
  if (levels_.empty()) return;
  // Every open modal window holds it, so that it is enabled with the last of them, whichever
  // order they end in.
  for (Open& level : levels_) level.windows.push_back(window);
  setEnabled_(window, false);
}

void ModalWindows::destroyed(WindowHandle window) noexcept {
  for (Open& level : levels_) std::erase(level.windows, window);
}

std::vector<ShownWindow> ModalWindows::shown() const {
  std::vector<ShownWindow> result;
  for (const Open& level : levels_) {
    if (level.shown) result.push_back(*level.shown);
  }
  return result;
}

void ModalWindows::place(std::uint64_t id, const ShownWindow& shown) {
  const auto it = std::find_if(levels_.begin(), levels_.end(),
                               [id](const Open& level) { return level.id == id; });
  if (it == levels_.end()) return;
  if (it->shown && it->shown->window == shown.window && it->shown->bounds == shown.bounds &&
      it->shown->dpi == shown.dpi) {
    return;
  }
  it->shown = shown;
  if (onShownChanged_) onShownChanged_();
}

void ModalWindows::shownChanged() noexcept {
  if (!onShownChanged_) return;
  try {
    onShownChanged_();
  } catch (...) {
    // A window that could not keep out of the way keeps its shape; the modal window has ended.
  }
}

bool ModalWindows::held(WindowHandle window) const {
  return std::any_of(levels_.begin(), levels_.end(), [window](const Open& level) {
    return std::find(level.windows.begin(), level.windows.end(), window) != level.windows.end();
  });
}

void ModalWindows::close(std::uint64_t id) noexcept {
  const auto it = std::find_if(levels_.begin(), levels_.end(),
                               [id](const Open& level) { return level.id == id; });
  if (it == levels_.end()) return;
  const std::vector<WindowHandle> released = std::move(it->windows);
  const bool wasShown = it->shown.has_value();
  levels_.erase(it);
  // The windows beneath it take their whole shape back before they take input again.
  if (wasShown) shownChanged();
  for (const WindowHandle window : released) {
    if (held(window)) continue;  // a modal window still open keeps it
    try {
      setEnabled_(window, true);
    } catch (...) {
      // Enabling cannot fail in a way the program could answer; the next window still comes back.
    }
  }
}

}  // namespace ui
