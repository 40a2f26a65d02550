#include "ui/window_dispatcher.h"

namespace ui {
namespace {

// Resets a flag when the scope ends, also by an exception.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

// Counts a running input handler; when the outermost one ends and the release came meanwhile, the
// release goes back into the queue.
class WindowDispatcher::HandlerScope {
 public:
  explicit HandlerScope(WindowDispatcher& dispatcher) : dispatcher_(dispatcher) {
    ++dispatcher_.handlers_;
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  ~HandlerScope() {
    if (--dispatcher_.handlers_ == 0 && dispatcher_.releaseDeferred_) {
      dispatcher_.releaseDeferred_ = false;
      try {
        dispatcher_.driver_.postRelease();
      } catch (...) {
        // The window stays hidden until the program ends; nothing else depends on it.
      }
    }
  }

 private:
  WindowDispatcher& dispatcher_;
};

void WindowDispatcher::mouseDown(MouseButton button, Modifiers mods, Point client) {
  // A left press keeps the mouse until the button is released, so a drag goes on when the cursor
  // leaves a thin window. The press does not activate the window: under Wine, activating a
  // borderless tool window remaps it and ends the pointer grab of the very press that began the
  // drag. The release activates it instead.
  if (button == MouseButton::Left) {
    driver_.setCaptureNow();
    leftPressed_ = true;
  }
  const HandlerScope scope(*this);
  events_.onMouseDown(button, mods, client);
}

void WindowDispatcher::doubleClick(Modifiers mods, Point client) {
  // The press is where the pointer is on the screen; the double click may turn or move the
  // window, so the press that follows it is measured against the window as it is then, and a drag
  // from this press follows the mouse from that point.
  const Rect before = driver_.screenBounds();
  const Point screen{before.left + client.x, before.top + client.y};
  driver_.setCaptureNow();
  leftPressed_ = true;
  const HandlerScope scope(*this);
  events_.onDblClick();
  const Rect after = driver_.screenBounds();
  events_.onMouseDown(MouseButton::Left, mods, {screen.x - after.left, screen.y - after.top});
}

void WindowDispatcher::mouseMove(Modifiers mods, Point client) {
  const HandlerScope scope(*this);
  events_.onMouseMove(mods, client);
}

void WindowDispatcher::keyDown(int key, Modifiers mods) {
  const HandlerScope scope(*this);
  events_.onKeyDown(key, mods);
}

void WindowDispatcher::mouseUp(MouseButton button, Modifiers mods, Point client) {
  const bool click = button == MouseButton::Left && leftPressed_;
  if (button == MouseButton::Left) {
    leftPressed_ = false;
    if (driver_.holdsCapture()) driver_.releaseCaptureNow();
  }
  const HandlerScope scope(*this);
  events_.onMouseUp(button, mods, client);
  // Only now, with no button held, may the window take the activation, so that keys reach it.
  if (click && activateOnClick_ && !closing_ && !releasing_) driver_.activateNow();
}

void WindowDispatcher::close() { close(false); }

void WindowDispatcher::closeFromOutside() { close(true); }

void WindowDispatcher::close(bool fromOutside) {
  if (closing_ || releasing_) return;
  CloseAction action = CloseAction::None;
  {
    // A close handler that fails leaves the window as it was, open to another close.
    const FlagScope inside(closing_);
    action = fromOutside ? events_.onCloseFromOutside() : events_.onClose();
  }
  if (action == CloseAction::None) return;
  leftPressed_ = false;
  driver_.hideNow();
  if (action == CloseAction::Free) {
    // Marked first: the form has let the window go, so a second close must find it going even
    // if the release could not be queued.
    releasing_ = true;
    driver_.postRelease();
  }
}

void WindowDispatcher::releaseArrived() {
  if (handlers_ > 0) {
    releaseDeferred_ = true;
    return;
  }
  events_.onRelease();
}

}  // namespace ui
