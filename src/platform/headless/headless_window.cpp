/*
 * Keeps in memory what a screen window would show: its bounds, shape, visibility, cursor, hint and
 * the fills of its last paint. Input goes to a ui::WindowDispatcher, which calls back through the
 * private ui::WindowDriver methods to capture the mouse, activate, hide and post a release. Mouse
 * capture and focus live in the Desktop, which this class changes as its friend. Posted tasks
 * check a weak pointer to life_, so a task that runs after the window is destroyed does nothing.
 * Hit tests and pixel reads use the window's shape as cut around the desktop's modal windows.
 */
#include "platform/headless/headless_window.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/headless/headless_desktop.h"

namespace headless {

Window::Window(Desktop& desktop, ui::WindowSpec description, ui::WindowEvents& events,
               ui::WindowHandle handle)
    : desktop_(desktop),
      handle_(handle),
      description_(std::move(description)),
      events_(events),
      bounds_(description_.bounds),
      dispatcher_(events, *this, description_.activateOnClick) {}

// Unregisters from the desktop so that the desktop keeps no pointer to a destroyed window.
Window::~Window() { desktop_.remove(this); }

void Window::postAppHook(ui::WindowHandle activated) {
  // Like any posted message, it waits behind the events already queued, and a window destroyed
  // meanwhile never sees it.
  std::weak_ptr<int> alive = life_;
  desktop_.post([this, alive, activated] {
    // alive expires when life_ is destroyed with the window, so the hook is then dropped.
    if (!alive.expired()) events_.onAppHook(activated);
  });
}

void Window::setBounds(const ui::Rect& bounds) { bounds_ = bounds; }

void Window::moveTopmost(ui::Point topLeft) {
  // Keeps the size, moves the top-left corner to the point and raises the window above the others.
  bounds_ = ui::Rect::fromOriginSize(topLeft, {bounds_.width(), bounds_.height()});
  desktop_.raise(this);
}

void Window::setShape(const ui::Shape& shape) {
  // exchange clears the flag, so only the next call is refused; the throw comes before shape_
  // changes, so the old shape stays and shapeCount_ does not count the attempt.
  if (std::exchange(refuseShape_, false)) throw std::runtime_error("SetWindowRgn failed");
  shape_ = shape;
  ++shapeCount_;
  repaint();
}

void Window::clearShape() {
  shape_.reset();
  repaint();
}

void Window::show() {
  // Showing a window that is already visible neither calls onShow again nor repaints it.
  if (visible_) return;
  events_.onShow();
  visible_ = true;
  desktop_.raise(this);
  repaint();
}

void Window::hide() {
  visible_ = false;
  // A hidden window gives up any mouse capture and focus that it held.
  if (hasCapture()) releaseMouse();
  if (desktop_.focus_ == this) desktop_.focus_ = nullptr;
}

void Window::repaint() {
  // A hidden window does not paint, and paintCount_ stays as it was.
  if (!visible_) return;
  auto canvas =
      std::make_unique<Canvas>(ui::Size{bounds_.width(), bounds_.height()}, desktop_.look());
  events_.onPaint(*canvas);
  lastPaint_.clear();
  // Only the fills are copied into lastPaint_; every other figure is kept only in lastCanvas_.
  for (const FillRectOp& fill : canvas->fills()) lastPaint_.push_back({fill.rect, fill.color});
  lastCanvas_ = std::move(canvas);
  ++paintCount_;
}

void Window::captureMouse() { desktop_.capture_ = this; }

void Window::releaseMouse() {
  if (desktop_.capture_ == this) desktop_.capture_ = nullptr;
}

bool Window::hasCapture() const { return desktop_.capture_ == this; }

void Window::close() { dispatcher_.close(); }

void Window::activateNow() {
  if (!visible_) return;
  desktop_.focus_ = this;
  desktop_.raise(this);
}

void Window::postRelease() {
  // A window destroyed before the task runs is not released twice.
  std::weak_ptr<int> alive = life_;
  ui::WindowDispatcher* input = &dispatcher_;
  desktop_.post([alive, input] {
    if (!alive.expired()) input->releaseArrived();
  });
}

bool Window::covers(ui::Point client) const {
  // Window points run from 0 to width - 1, so with a width of 10, x = 10 lies outside.
  if (client.x < 0 || client.y < 0 || client.x >= bounds_.width() || client.y >= bounds_.height()) {
    return false;
  }
  const std::optional<ui::Shape> shown = shownShape();
  // With no shape, the whole of the bounds belongs to the window.
  return !shown || ShapeContains(*shown, client);
}

std::optional<ui::Shape> Window::shownShape() const {
  const std::vector<ui::ShownWindow> modal = desktop_.modalWindows_.shown();
  return ui::ShapeBeneath(shape_, bounds_, description_.layer, modal, desktop_.stacking_);
}

std::optional<ui::Color> Window::pixel(ui::Point client) const {
  if (!visible_ || !covers(client)) return std::nullopt;
  std::optional<ui::Color> color;
  for (const Fill& fill : lastPaint_) {
    // Later fills overwrite earlier ones, so the last fill covering the point gives its colour; a
    // point that no fill covers gives nullopt even inside the window.
    if (fill.rect.contains(client)) color = fill.color;
  }
  return color;
}

}  // namespace headless
