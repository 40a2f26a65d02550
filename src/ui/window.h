#pragma once
// Top-level windows of the toolkit. A form creates its window through the Toolkit, handing it the
// WindowEvents that receive the platform's events; the form owns the Window, and destroying the
// Window destroys the platform window.

#include <string>

#include "ui/canvas.h"
#include "ui/geometry.h"
#include "ui/input.h"
#include "ui/shape.h"
#include "ui/top_level_windows.h"
#include "ui/window_layers.h"

namespace ui {

struct WindowSpec {
  std::string className;  // the platform window class, e.g. "TfrmLine"
  std::string caption;
  bool toolWindow = false;  // no task bar button, not in the task switcher
  bool topmost = false;     // above every ordinary window
  // A click (at the release of the left button) makes the window the active one, with the
  // keyboard focus; a press alone never does.
  bool activateOnClick = true;
  // Drops down from a control of a dialog: it takes input while its dialog does. Any other
  // window created while a modal window is open takes none until the last one ends.
  bool dropDown = false;
  // The band the window shows in among the program's windows.
  WindowLayer layer = WindowLayer::Ordinary;
  Rect bounds{0, 0, 130, 63};
};

// What the form wants once its close handler has run.
enum class CloseAction : std::uint8_t {
  None,  // the close is refused; the window stays
  Hide,  // the window is hidden and kept
  Free,  // the window is hidden now and released once the events already queued for it are handled
};

// Events from the platform to a form. Every call arrives on the user-interface thread.
class WindowEvents {
 public:
  WindowEvents() = default;
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  virtual void onShow() {}
  virtual void onPaint(Canvas& /*canvas*/) {}
  virtual CloseAction onClose() { return CloseAction::Hide; }
  // A close that another program asked for, not the user on this window (WindowDispatcher::
  // closeFromOutside); most forms take it as any close.
  virtual CloseAction onCloseFromOutside() { return onClose(); }
  // Runs after a close that answered Free, once the window's queued events are handled. The form
  // lets its owner destroy it here; nothing of the window is touched after this call returns.
  virtual void onRelease() {}
  virtual HitTest onHitTest(Point /*screen*/) { return HitTest::Default; }
  virtual void onMouseDown(MouseButton /*button*/, Modifiers /*mods*/, Point /*client*/) {}
  virtual void onMouseMove(Modifiers /*mods*/, Point /*client*/) {}
  virtual void onMouseUp(MouseButton /*button*/, Modifiers /*mods*/, Point /*client*/) {}
  virtual void onDblClick() {}
  virtual void onKeyDown(int /*key*/, Modifiers /*mods*/) {}
  // Another program's top-level window has become the active one (the message WM_APPHOOK, which
  // a sender outside the program may send as well).
  virtual void onAppHook(WindowHandle /*activated*/) {}

 protected:
  ~WindowEvents() = default;
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  [[nodiscard]] virtual Rect bounds() const = 0;
  // Moves and sizes the window without changing its place in the z-order.
  virtual void setBounds(const Rect& bounds) = 0;
  // Moves the window (size kept) and puts it at the top of the topmost band.
  virtual void moveTopmost(Point topLeft) = 0;
  // Replaces the window's shape and repaints it.
  virtual void setShape(const Shape& shape) = 0;
  // Takes the shape away: the window is its whole rectangle again.
  virtual void clearShape() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  [[nodiscard]] virtual bool visible() const = 0;
  // Paints the whole window now, through WindowEvents::onPaint.
  virtual void repaint() = 0;
  virtual void setCursor(CursorKind cursor) = 0;
  // The tooltip text shown while the mouse rests on the window.
  virtual void setHint(const std::string& text) = 0;
  // The DPI the hint's text is drawn for: that of the monitor the window shows on, so that the
  // hint is as large on a monitor of 144 dpi as on one of 96 (kDefaultDpi until it is set).
  virtual void setHintDpi(int dpi) = 0;
  virtual void captureMouse() = 0;
  virtual void releaseMouse() = 0;
  [[nodiscard]] virtual bool hasCapture() const = 0;
  // A close request, answered by WindowEvents::onClose.
  virtual void close() = 0;

  // The window's handle, as TopLevelWindows names windows.
  [[nodiscard]] virtual WindowHandle windowHandle() const = 0;
  // Queues WindowEvents::onAppHook for the window, behind the events already waiting for it; on
  // Win32 it is the message WM_APPHOOK itself, posted to the window.
  virtual void postAppHook(WindowHandle activated) = 0;
};

}  // namespace ui
