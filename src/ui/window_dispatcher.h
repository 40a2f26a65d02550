#pragma once
// The rules every platform follows when events reach a top-level window of the toolkit: a left
// press keeps the mouse until its release, a press does not take the activation and the release
// gives it, the second press of a double click turns into the double click and then a press
// measured against the window as the double click left it, and a close runs the form's handler
// once, hides the window and releases the form after the window's queued events. The platform
// only routes its messages here and lends its raw operations; the headless desktop does the same,
// so it cannot pass where the real window system fails.

#include "ui/geometry.h"
#include "ui/input.h"
#include "ui/window.h"

namespace ui {

// The platform's raw operations on one window, without rules of their own.
class WindowDriver {
 public:
  WindowDriver() = default;
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  [[nodiscard]] virtual Rect screenBounds() const = 0;
  virtual void setCaptureNow() = 0;
  virtual void releaseCaptureNow() = 0;
  [[nodiscard]] virtual bool holdsCapture() const = 0;
  // Makes the window the active one, with the keyboard focus.
  virtual void activateNow() = 0;
  virtual void hideNow() = 0;
  // Calls WindowDispatcher::releaseArrived once the events already queued for the window are
  // handled, unless the window is destroyed first.
  virtual void postRelease() = 0;

 protected:
  ~WindowDriver() = default;
};

class WindowDispatcher {
 public:
  WindowDispatcher(WindowEvents& events, WindowDriver& driver, bool activateOnClick)
      : events_(events), driver_(driver), activateOnClick_(activateOnClick) {}
  WindowDispatcher(const WindowDispatcher&) = delete;
  WindowDispatcher& operator=(const WindowDispatcher&) = delete;

  [[nodiscard]] HitTest hitTest(Point screen) { return events_.onHitTest(screen); }
  void mouseDown(MouseButton button, Modifiers mods, Point client);
  // The second press of a quick pair of left presses.
  void doubleClick(Modifiers mods, Point client);
  void mouseMove(Modifiers mods, Point client);
  void mouseUp(MouseButton button, Modifiers mods, Point client);
  void keyDown(int key, Modifiers mods);

  // A close request from the program, or from the user's own action on the window (Alt+F4, the
  // window's system menu).
  void close();
  // A close request that no action of the user on this window caused: another program asks the
  // program's windows to close (an installer, an updater, "taskkill" without /F).
  void closeFromOutside();
  // The release queued by a close that answered Free has arrived; the form may destroy the window
  // (and with it this dispatcher) in here. While one of the form's handlers is still running (a
  // popup menu or a message box shown from it runs a modal loop, and the window may be closed
  // from inside that loop), the release is queued again once the outermost handler returns, so
  // that no handler finds its form destroyed under it.
  void releaseArrived();
  [[nodiscard]] bool closing() const { return closing_; }
  [[nodiscard]] bool releasing() const { return releasing_; }

 private:
  WindowEvents& events_;
  WindowDriver& driver_;
  bool activateOnClick_;
  bool leftPressed_ = false;      // a left press reached this window and its release has not
  bool closing_ = false;          // inside the close handler
  bool releasing_ = false;        // closed with Free: the release is on its way
  int handlers_ = 0;              // the form's input handlers running now, nested
  bool releaseDeferred_ = false;  // the release arrived while a handler was running

  class HandlerScope;
  void close(bool fromOutside);
};

}  // namespace ui
