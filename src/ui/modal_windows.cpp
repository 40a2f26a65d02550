#include "ui/modal_windows.h"

#include <algorithm>
#include <utility>

namespace ui {

ModalWindows::Level::Level(Level&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      ended_(std::exchange(other.ended_, false)) {}

ModalWindows::Level& ModalWindows::Level::operator=(Level&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::exchange(other.owner_, nullptr);
    id_ = std::exchange(other.id_, 0);
    ended_ = std::exchange(other.ended_, false);
  }
  return *this;
}

void ModalWindows::Level::end() noexcept {
  if (owner_ == nullptr || ended_) return;
  ended_ = true;
  owner_->close(id_);
}

void ModalWindows::Level::release() noexcept {
  if (owner_ == nullptr) return;
  end();
  std::exchange(owner_, nullptr)->hide(id_, std::nullopt);
}

void ModalWindows::Level::shownAt(WindowHandle window, const Rect& bounds, int dpi) {
  if (owner_ != nullptr && !ended_) {
    owner_->place(id_, {window, bounds, WindowLayer::Dialog, dpi});
  }
}

void ModalWindows::Level::hidden(WindowHandle window) noexcept {
  if (owner_ != nullptr) owner_->hide(id_, window);
}

bool ModalWindows::placesMatter() const { return CutsAround(stacking_, WindowLayer::Dialog); }

ModalWindows::Level ModalWindows::open(std::span<const Candidate> windows) {
  Open level{++lastId_, {}};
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
  result.reserve(onScreen_.size());
  for (const OnScreen& entry : onScreen_) result.push_back(entry.window);
  return result;
}

void ModalWindows::place(std::uint64_t id, const ShownWindow& shown) {
  const auto same = [&](const OnScreen& entry) {
    return entry.id == id && entry.window.window == shown.window;
  };
  const auto it = std::find_if(onScreen_.begin(), onScreen_.end(), same);
  if (it == onScreen_.end()) {
    // After the windows of the levels opened before this one, before those of later levels.
    const auto before = std::find_if(onScreen_.begin(), onScreen_.end(),
                                     [id](const OnScreen& entry) { return entry.id > id; });
    onScreen_.insert(before, OnScreen{id, shown});
  } else {
    if (it->window.bounds == shown.bounds && it->window.dpi == shown.dpi) return;
    it->window = shown;
  }
  if (onShownChanged_) onShownChanged_();
}

void ModalWindows::hide(std::uint64_t id, std::optional<WindowHandle> window) noexcept {
  const auto gone = [&](const OnScreen& entry) {
    return entry.id == id && (!window || entry.window.window == *window);
  };
  if (std::erase_if(onScreen_, gone) != 0) shownChanged();
}

void ModalWindows::shownChanged() noexcept {
  if (!onShownChanged_) return;
  try {
    onShownChanged_();
  } catch (...) {
    // A window that could not take its shape back keeps the one it had.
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
  levels_.erase(it);
  // Its windows on the screen stay there until they are hidden: the program's windows come back
  // first, so that the activation returns to them as the dialog goes.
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
