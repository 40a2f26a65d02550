#include "platform/headless/headless_desktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace headless {

struct Desktop::Scheduled {
  std::uint64_t id = 0;
  std::uint64_t due = 0;
  unsigned interval = 0;
  bool repeat = false;
  bool cancelled = false;
  std::function<void()> onTick;
};

class Desktop::HeadlessTimer final : public ui::Timer {
 public:
  explicit HeadlessTimer(std::shared_ptr<Scheduled> entry) : entry_(std::move(entry)) {}
  ~HeadlessTimer() override { entry_->cancelled = true; }

 private:
  std::shared_ptr<Scheduled> entry_;
};

Desktop::Desktop() = default;

Desktop::~Desktop() = default;

std::unique_ptr<ui::Window> Desktop::createWindow(const ui::WindowSpec& description,
                                                  ui::WindowEvents& events) {
  if (refuseCount_ > 0 && description.className == refusedClass_ && refuseSkip_-- <= 0) {
    --refuseCount_;
    throw std::runtime_error("CreateWindowEx failed: " + description.className);
  }
  auto window = std::make_unique<Window>(*this, description, events);
  zOrder_.push_back(window.get());
  return window;
}

void Desktop::post(std::function<void()> task) { posted_.push_back(std::move(task)); }

std::unique_ptr<ui::Timer> Desktop::startTimer(unsigned intervalMs, bool repeat,
                                               std::function<void()> onTick) {
  auto entry = std::make_shared<Scheduled>();
  entry->id = nextTimerId_++;
  entry->due = now_ + intervalMs;
  entry->interval = intervalMs;
  entry->repeat = repeat;
  entry->onTick = std::move(onTick);
  timers_.push_back(entry);
  return std::make_unique<HeadlessTimer>(std::move(entry));
}

void Desktop::runPending() {
  while (!posted_.empty()) {
    std::vector<std::function<void()>> batch;
    batch.swap(posted_);
    for (auto& task : batch) task();
  }
}

void Desktop::advance(std::uint64_t ms) {
  const std::uint64_t end = now_ + ms;
  runPending();
  for (;;) {
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
      return a->due != b->due ? a->due < b->due : a->id < b->id;
    });
    if (next == timers_.end() || (*next)->due > end) break;
    std::shared_ptr<Scheduled> entry = *next;
    now_ = entry->due;
    if (entry->repeat) {
      entry->due += std::max(1U, entry->interval);
    } else {
      entry->cancelled = true;
    }
    entry->onTick();
    runPending();
  }
  now_ = end;
}

void Desktop::remove(Window* window) {
  std::erase(zOrder_, window);
  if (capture_ == window) capture_ = nullptr;
}

void Desktop::raise(Window* window) {
  std::erase(zOrder_, window);
  zOrder_.push_back(window);
}

std::vector<Window*> Desktop::windowsOfClass(const std::string& className) const {
  std::vector<Window*> found;
  for (Window* w : zOrder_) {
    if (w->description().className == className) found.push_back(w);
  }
  return found;
}

Window* Desktop::windowAt(ui::Point screen) const {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    Window* w = *it;
    const ui::Rect b = w->bounds();
    if (w->visible() && w->covers({screen.x - b.left, screen.y - b.top})) return w;
  }
  return nullptr;
}

ui::Modifiers Desktop::modifiers() const {
  ui::Modifiers mods;
  mods.shift = shift_;
  mods.left = leftHeld_;
  mods.right = rightHeld_;
  mods.middle = middleHeld_;
  return mods;
}

Window* Desktop::target(bool forPress) {
  if (capture_ != nullptr) return capture_;
  Window* w = windowAt(cursor_);
  if (w == nullptr) return nullptr;
  if (w->events().onHitTest(cursor_) == ui::HitTest::Nowhere) {
    if (forPress) ++swallowed_;
    return nullptr;
  }
  return w;
}

namespace {
ui::Point ClientOf(const Window& w, ui::Point screen) {
  return {screen.x - w.bounds().left, screen.y - w.bounds().top};
}
}  // namespace

Window* Desktop::press(ui::MouseButton button) {
  Window* w = target(true);
  if (w == nullptr) return nullptr;
  switch (button) {
    case ui::MouseButton::Left:
      leftHeld_ = true;
      break;
    case ui::MouseButton::Right:
      rightHeld_ = true;
      break;
    case ui::MouseButton::Middle:
      middleHeld_ = true;
      break;
  }
  // As on the platform, a left press on a form captures the mouse until the release.
  if (button == ui::MouseButton::Left) capture_ = w;
  w->events().onMouseDown(button, modifiers(), ClientOf(*w, cursor_));
  runPending();
  return w;
}

Window* Desktop::moveTo(ui::Point screen) {
  cursor_ = screen;
  Window* w = target(false);
  if (w == nullptr) return nullptr;
  w->events().onMouseMove(modifiers(), ClientOf(*w, cursor_));
  runPending();
  return w;
}

Window* Desktop::release(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::Left:
      leftHeld_ = false;
      break;
    case ui::MouseButton::Right:
      rightHeld_ = false;
      break;
    case ui::MouseButton::Middle:
      middleHeld_ = false;
      break;
  }
  Window* w = target(false);
  if (w == nullptr) return nullptr;
  w->events().onMouseUp(button, modifiers(), ClientOf(*w, cursor_));
  if (button == ui::MouseButton::Left && capture_ == w) capture_ = nullptr;
  runPending();
  return w;
}

Window* Desktop::doubleClick() {
  // The platform's sequence: press, release, then the second press arrives as a double click
  // (the form's double-click event followed by its mouse-down), then the release.
  Window* w = press(ui::MouseButton::Left);
  if (w == nullptr) return nullptr;
  release(ui::MouseButton::Left);
  w = target(true);
  if (w == nullptr) return nullptr;
  w->events().onDblClick();
  runPending();
  press(ui::MouseButton::Left);
  release(ui::MouseButton::Left);
  return w;
}

void Desktop::keyDown(Window& focus, int key) {
  focus.events().onKeyDown(key, modifiers());
  runPending();
}

}  // namespace headless
