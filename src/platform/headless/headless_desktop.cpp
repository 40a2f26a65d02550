/*
 * Simulates the desktop that the headless windows live on: z-order, virtual time, timers, posted
 * messages and mouse and keyboard state. Input methods pick a target window, deliver the event and
 * then drain waiting messages with runPending. advance moves the clock, firing due timers in order
 * and draining after each. Modal levels disable windows through the callback set in the
 * constructor. Refusal counters let tests make window creation, posts and timers fail.
 */
#include "platform/headless/headless_desktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace headless {

// Shared by the desktop's list and the caller's timer handle; cancelling only sets the flag, and
// advance later erases the entry.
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
  // Dropping the handle stops the timer.
  ~HeadlessTimer() override { entry_->cancelled = true; }

 private:
  std::shared_ptr<Scheduled> entry_;
};

// The callback maps a handle back to its window to enable or disable it; an unknown handle is
// ignored. Forms open their modal levels through openModal, so they see the current z-order.
Desktop::Desktop()
    : modalWindows_([this](ui::WindowHandle handle, bool enabled) {
        if (Window* window = windowOfHandle(handle)) window->setEnabled(enabled);
      }) {
  forms_.setModalScope([this] { return std::make_shared<ui::ModalWindows::Level>(openModal()); });
}

void Desktop::setStacking(ui::Stacking stacking) {
  stacking_ = stacking;
  modalWindows_.setStacking(stacking);
}

ui::ModalWindows::Level Desktop::openModal() {
  // Candidates go in z-order, bottom to top, with each window's enabled state.
  std::vector<ui::ModalWindows::Candidate> candidates;
  candidates.reserve(zOrder_.size());
  for (const Window* w : zOrder_) candidates.push_back({w->windowHandle(), w->enabled()});
  return modalWindows_.open(candidates);
}

Desktop::~Desktop() = default;

std::vector<ui::Monitor> Desktop::monitors() const {
  // Without an explicit list, one monitor is built from screen_ and workArea_ with the forms' DPI.
  if (!monitors_.empty()) return monitors_;
  std::vector<ui::Monitor> one = ui::SingleMonitor(screen_, workArea_);
  one.front().dpi = forms_.dpi();
  return one;
}

void Desktop::setMonitors(std::vector<ui::Monitor> monitors) {
  monitors_ = std::move(monitors);
  // An empty list keeps the previous screen and work area, and monitors() falls back to them.
  if (monitors_.empty()) return;
  const ui::Monitor& primary = ui::PrimaryMonitor(monitors_);
  screen_ = {primary.bounds.width(), primary.bounds.height()};
  workArea_ = primary.workArea;
}

std::unique_ptr<ui::Window> Desktop::createWindow(const ui::WindowSpec& description,
                                                  ui::WindowEvents& events) {
  // Evaluation stops early, so refuseSkip_ drops only on matching creations while refusals remain.
  // Example: skip 1, count 1 lets the first matching creation through and throws on the second.
  if (refuseCount_ > 0 && description.className == refusedClass_ && refuseSkip_-- <= 0) {
    --refuseCount_;
    throw std::runtime_error("CreateWindowEx failed: " + description.className);
  }
  auto window = std::make_unique<Window>(*this, description, events, nextHandle_);
  // Handles advance by two; a new window goes on top of the z-order. Drop-downs are not tracked by
  // the modal windows.
  nextHandle_ += 2;
  zOrder_.push_back(window.get());
  if (!description.dropDown) modalWindows_.created(window->windowHandle());
  return window;
}

Window* Desktop::windowOfHandle(ui::WindowHandle handle) const {
  const auto it = std::find_if(zOrder_.begin(), zOrder_.end(),
                               [handle](const Window* w) { return w->windowHandle() == handle; });
  return it == zOrder_.end() ? nullptr : *it;
}

void Desktop::post(std::function<void()> task) { tasks_.post(std::move(task)); }

bool Desktop::announce(std::uint64_t number) {
  // Each refused post returns false and queues nothing; accepted numbers are consumed by
  // runPending.
  if (refusedPosts_ > 0) {
    --refusedPosts_;
    return false;
  }
  messages_.push_back(number);
  return true;
}

std::unique_ptr<ui::Timer> Desktop::startTimer(unsigned intervalMs, bool repeat,
                                               std::function<void()> onTick) {
  if (refusedTimers_ > 0) {
    --refusedTimers_;
    throw std::runtime_error("SetTimer failed");
  }
  auto entry = std::make_shared<Scheduled>();
  // Increasing ids break ties between timers due at the same time.
  entry->id = nextTimerId_++;
  entry->due = now_ + intervalMs;
  entry->interval = intervalMs;
  entry->repeat = repeat;
  entry->onTick = std::move(onTick);
  timers_.push_back(entry);
  return std::make_unique<HeadlessTimer>(std::move(entry));
}

void Desktop::runPending() {
  // The messages in the order they were posted; the make-up call comes, as a timer does, only
  // when no message waits.
  for (;;) {
    if (!messages_.empty()) {
      const std::uint64_t number = messages_.front();
      messages_.pop_front();
      tasks_.runUpTo(number);
    } else if (makeUpAsked_) {
      makeUpAsked_ = false;
      tasks_.runWaiting();
    } else {
      break;
    }
  }
}

std::size_t Desktop::runningTimers() const {
  // Cancelled timers not yet erased by advance are not counted.
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

void Desktop::advance(std::uint64_t ms) {
  const std::uint64_t end = now_ + ms;
  // Messages waiting before the clock moves run first.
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
      // max(1) keeps an interval of 0 from firing forever at the same instant. A one-shot timer is
      // cancelled before its tick, so onTick may start a new one. Example: a 100 ms repeating
      // timer under advance(250) fires at 100 and 200, leaving now_ at 250 and the next due time
      // at 300.
      entry->due += std::max(1U, entry->interval);
    } else {
      entry->cancelled = true;
    }
    entry->onTick();
    runPending();
  }
  now_ = end;
}

ui::MessageResult Desktop::showMessageBox(const ui::MessageBoxSpec& description) {
  // The modal level is held for the whole call; the box is placed on the monitor nearest the
  // cursor.
  const ui::ModalWindows::Level modal = openModal();
  const std::vector<ui::Monitor> all = monitors();
  return messageBoxes_.show(description, ui::NearestMonitor(all, cursor_));
}

std::optional<std::string> Desktop::showFileDialog(const ui::FileDialogSpec& description) {
  ui::ModalWindows::Level modal = openModal();
  if (const std::optional<ui::Rect>& bounds = fileDialogs_.bounds()) {
    // A dialog with known bounds takes the next handle, advancing it by one rather than two.
    modal.shownAt(nextHandle_++, *bounds, forms_.dpi());
  }
  return fileDialogs_.show(description);
}

void Desktop::remove(Window* window) {
  std::erase(zOrder_, window);
  modalWindows_.destroyed(window->windowHandle());
  // Clearing capture and focus keeps later input from reaching the removed window.
  if (capture_ == window) capture_ = nullptr;
  if (focus_ == window) focus_ = nullptr;
}

void Desktop::raise(Window* window) {
  std::erase(zOrder_, window);
  // The end of zOrder_ is the top.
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
  // Searches from the top; the screen point is made client-relative for covers().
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
  mods.alt = alt_;
  mods.left = leftHeld_;
  mods.right = rightHeld_;
  mods.middle = middleHeld_;
  return mods;
}

Window* Desktop::target(bool forPress) {
  // Capture takes input wherever the cursor is, but a disabled captor gets none. A press on a
  // window that reports Nowhere is counted in swallowed_ and delivered to no one.
  if (capture_ != nullptr) return capture_->enabled() ? capture_ : nullptr;
  Window* w = windowAt(cursor_);
  if (w == nullptr) return nullptr;
  if (w->events().onHitTest(cursor_) == ui::HitTest::Nowhere) {
    if (forPress) ++swallowed_;
    return nullptr;
  }
  return w->enabled() ? w : nullptr;
}

namespace {
ui::Point ClientOf(const Window& w, ui::Point screen) {
  return {screen.x - w.bounds().left, screen.y - w.bounds().top};
}
}  // namespace

void Desktop::hold(ui::MouseButton button, bool down) {
  switch (button) {
    case ui::MouseButton::Left:
      leftHeld_ = down;
      break;
    case ui::MouseButton::Right:
      rightHeld_ = down;
      break;
    case ui::MouseButton::Middle:
      middleHeld_ = down;
      break;
  }
}

Window* Desktop::press(ui::MouseButton button) {
  Window* w = target(true);
  if (w == nullptr) return nullptr;
  // The button counts as held only if some window takes the press.
  hold(button, true);
  w->input().mouseDown(button, modifiers(), ClientOf(*w, cursor_));
  runPending();
  return w;
}

Window* Desktop::moveTo(ui::Point screen) {
  cursor_ = screen;
  Window* w = target(false);
  if (w == nullptr) return nullptr;
  w->input().mouseMove(modifiers(), ClientOf(*w, cursor_));
  runPending();
  return w;
}

Window* Desktop::release(ui::MouseButton button) {
  // The button is released even when no window takes the release.
  hold(button, false);
  Window* w = target(false);
  if (w == nullptr) return nullptr;
  w->input().mouseUp(button, modifiers(), ClientOf(*w, cursor_));
  runPending();
  return w;
}

Window* Desktop::doubleClickPress() {
  // The platform's sequence: press, release, then the second press arrives as a double click.
  if (press(ui::MouseButton::Left) == nullptr) return nullptr;
  release(ui::MouseButton::Left);
  Window* w = target(true);
  if (w == nullptr) return nullptr;
  hold(ui::MouseButton::Left, true);
  // The second press arrives as a double click rather than a mouseDown, and the button stays held
  // afterwards.
  w->input().doubleClick(modifiers(), ClientOf(*w, cursor_));
  runPending();
  return w;
}

Window* Desktop::doubleClick() {
  Window* w = doubleClickPress();
  if (w != nullptr) release(ui::MouseButton::Left);
  return w;
}

Window* Desktop::keyDown(int key) {
  // Keys go only to the focused window, and only while it is visible and enabled.
  Window* w = focus_;
  if (w == nullptr || !w->visible() || !w->enabled()) return nullptr;
  w->input().keyDown(key, modifiers());
  runPending();
  return w;
}

}  // namespace headless
