#include "platform/win32/win32_window.h"

#include <utility>
#include <vector>

#include "platform/win32/canvas.h"
#include "platform/win32/cursors.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/region.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/window_handle.h"
#include "ui/scoped_flag.h"

namespace win32 {

Window::Window(Toolkit& toolkit, const ui::WindowSpec& description, ui::WindowEvents& events)
    : toolkit_(toolkit),
      events_(events),
      dispatcher_(events, *this, description.activateOnClick),
      layer_(description.layer),
      toolWindow_(description.toolWindow),
      activateOnClick_(description.activateOnClick) {
  const std::wstring className = Widen(description.className);
  toolkit_.registerWindowClass(className);
  DWORD exStyle = 0;
  if (description.toolWindow) exStyle |= WS_EX_TOOLWINDOW;
  if (description.topmost) exStyle |= WS_EX_TOPMOST;
  const ui::Rect& b = description.bounds;
  // The handle comes back through WM_NCCREATE (attach) before CreateWindowEx returns.
  const HWND created = ::CreateWindowExW(
      exStyle, className.c_str(), Widen(description.caption).c_str(), WS_POPUP, b.left, b.top,
      b.width(), b.height(), toolkit_.appWindow(), nullptr, toolkit_.instance(), this);
  if (created == nullptr) ThrowLastError("CreateWindowEx");
  try {
    toolkit_.hints().addTool(hwnd_);
  } catch (...) {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
    throw;
  }
  if (!description.dropDown) toolkit_.modalWindows().created(HandleOf(hwnd_));
  toolkit_.windowCreated(*this);
}

Window::~Window() {
  if (hwnd_ == nullptr) return;  // already destroyed with its owner
  const HWND hwnd = hwnd_;
  // The form is being destroyed: no more events reach it, not even those sent while the window
  // itself goes away.
  ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  toolkit_.hints().removeTool(hwnd);
  toolkit_.modalWindows().destroyed(HandleOf(hwnd));
  toolkit_.windowDestroyed(*this);
  ::DestroyWindow(hwnd);
}

// Where the program last put the window. Under Wine with a window manager, the window's rectangle
// follows the manager's answers to earlier moves for a moment after each move, so reading it back
// between quick moves (an arrow key held down) would lose steps.
ui::Rect Window::bounds() const {
  if (placed_) return *placed_;
  RECT r{};
  if (hwnd_ == nullptr || !::GetWindowRect(hwnd_, &r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

void Window::setBounds(const ui::Rect& b) {
  if (::SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width(), b.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE) != FALSE) {
    placed_ = b;
    applyShape(false);
  }
}

void Window::moveTopmost(ui::Point topLeft) {
  const ui::Rect now = bounds();
  // Moving never activates: the activation waits for the release of the button (see
  // ui::WindowDispatcher).
  if (::SetWindowPos(hwnd_, HWND_TOPMOST, topLeft.x, topLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE) != FALSE) {
    placed_ = ui::Rect::fromOriginSize(topLeft, {now.width(), now.height()});
    stayBeneathModal();
    applyShape(false);
  }
}

void Window::setShape(const ui::Shape& shape) {
  shape_ = shape;
  applyShape(true);
}

void Window::clearShape() {
  shape_.reset();
  applyShape(true);
}

void Window::keepBeneath() { applyShape(false); }

void Window::applyShape(bool always) {
  if (hwnd_ == nullptr) return;
  const std::vector<ui::ShownWindow> shown = toolkit_.modalWindows().shown();
  std::optional<ui::Shape> wanted =
      ui::ShapeBeneath(shape_, bounds(), layer_, shown, toolkit_.stacking());
  if (!always && wanted == applied_) return;
  if (!wanted) {
    ::SetWindowRgn(hwnd_, nullptr, TRUE);
  } else {
    UniqueRgn region = RegionFromShape(*wanted);
    if (::SetWindowRgn(hwnd_, region.get(), TRUE) == 0) ThrowLastError("SetWindowRgn");
    // The window system owns the region from here on and deletes it with the next shape.
    static_cast<void>(region.release());
  }
  applied_ = std::move(wanted);
}

void Window::stayBeneathModal() {
  if (!ui::ShowsAbove(ui::WindowLayer::Dialog, layer_)) return;
  // Just beneath the first of them: the later ones are above it.
  for (const ui::ShownWindow& modal : toolkit_.modalWindows().shown()) {
    const HWND above = HwndOf(modal.window);
    if (::IsWindow(above) == FALSE) continue;
    ::SetWindowPos(hwnd_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

void Window::show() {
  if (visible()) return;
  // The form sizes, shapes and colours itself before anything of it is on the screen.
  events_.onShow();
  // A tool window (a line) appears without taking the activation from the window the user works
  // in; it becomes active when it is clicked.
  ::ShowWindow(hwnd_, toolWindow_ ? SW_SHOWNA : SW_SHOW);
  stayBeneathModal();
  ::UpdateWindow(hwnd_);
}

void Window::hide() {
  if (hasCapture()) ::ReleaseCapture();
  ::ShowWindow(hwnd_, SW_HIDE);
}

bool Window::visible() const { return hwnd_ != nullptr && ::IsWindowVisible(hwnd_) != FALSE; }

void Window::repaint() { ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void Window::setCursor(ui::CursorKind cursor) {
  cursor_ = cursor;
  applyCursorNow();
}

void Window::applyCursorNow() {
  // The system asks for the cursor only when the mouse moves over a window that does not hold the
  // capture; a change made while the mouse rests on the window or drags it shows at once.
  POINT p{};
  if (!::GetCursorPos(&p)) return;
  if (hasCapture() || ::WindowFromPoint(p) == hwnd_) ::SetCursor(CursorFor(cursor_));
}

void Window::setHint(const std::string& text) { toolkit_.hints().setText(hwnd_, Widen(text)); }

void Window::setHintDpi(int dpi) {
  hintDpi_ = dpi > 0 ? static_cast<UINT>(dpi) : 0;
  // Under the mouse now (a drag onto another monitor): its tip changes at once.
  if (hasCapture()) toolkit_.hints().useDpi(hintDpi_);
}

void Window::captureMouse() { ::SetCapture(hwnd_); }

void Window::releaseMouse() {
  if (hasCapture()) ::ReleaseCapture();
}

bool Window::hasCapture() const { return hwnd_ != nullptr && ::GetCapture() == hwnd_; }

void Window::close() { dispatcher_.close(); }

ui::WindowHandle Window::windowHandle() const { return HandleOf(hwnd_); }

void Window::postAppHook(ui::WindowHandle activated) {
  // The very message another program would send, so that both arrive the same way.
  const auto wParam = reinterpret_cast<WPARAM>(HwndOf(activated));
  if (::PostMessageW(hwnd_, messages::kAppHook, wParam, 0)) return;
  // The queue is full: the toolkit's task queue makes up for the refused message.
  std::weak_ptr<int> alive = life_;
  toolkit_.post([this, alive, activated] {
    if (!alive.expired()) events_.onAppHook(activated);
  });
}

void Window::setCaptureNow() { ::SetCapture(hwnd_); }

void Window::releaseCaptureNow() { ::ReleaseCapture(); }

void Window::activateNow() {
  if (!visible()) return;
  ::SetForegroundWindow(hwnd_);
  // Wine turns a borderless tool window into one its window manager handles the first time the
  // window is placed while it is active, and maps its X window anew to do so, which ends the
  // pointer grab of any press held at that moment. A placement that changes nothing makes that
  // happen here, while no button is down, rather than at the next press (a double click turning
  // the line, a drag). It does not say SWP_NOACTIVATE: the window is the active one, and a window
  // mapped as active is the one the window manager gives the keyboard focus. Elsewhere it is a
  // no-op.
  ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void Window::postRelease() {
  // A task of the toolkit, queued behind the events already waiting for the window, which
  // arrives even when the queue was full when it was posted; a window destroyed before it
  // arrives never sees it, so the form is not released twice.
  std::weak_ptr<int> alive = life_;
  toolkit_.post([this, alive] {
    if (!alive.expired()) dispatcher_.releaseArrived();
  });
}

void Window::paint() {
  const PaintScope scope(hwnd_);
  DcCanvas canvas(scope.dc());
  events_.onPaint(canvas);
}

LRESULT Window::onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole window
    case WM_NCHITTEST:
      if (dispatcher_.hitTest(PointOf(lParam)) == ui::HitTest::Nowhere) return HTNOWHERE;
      break;
    case WM_MOUSEACTIVATE:
      // A press never activates: the release does (ui::WindowDispatcher). Wine asks the same
      // when a window manager hands the window the keyboard focus (at a press on it, or once it
      // has mapped it), as for a press on the menu bar (Wine 8; older versions: the caption),
      // which this window has not: that offer is taken, or Wine gives the focus to another
      // window, and the keys go there.
      if (activateOnClick_ && (LOWORD(lParam) == HTMENU || LOWORD(lParam) == HTCAPTION)) {
        return MA_ACTIVATE;
      }
      return MA_NOACTIVATE;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == hwnd) {
        ::SetCursor(CursorFor(cursor_));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
      dispatcher_.mouseDown(ui::MouseButton::Left, MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      dispatcher_.doubleClick(MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:  // the second press of a quick pair is still a press
      dispatcher_.mouseDown(ui::MouseButton::Right, MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      dispatcher_.mouseDown(ui::MouseButton::Middle, MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      dispatcher_.mouseUp(ui::MouseButton::Left, MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_RBUTTONUP:
      dispatcher_.mouseUp(ui::MouseButton::Right, MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_MBUTTONUP:
      dispatcher_.mouseUp(ui::MouseButton::Middle, MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      // The tip that may show next is this window's: in the font for its monitor's DPI.
      toolkit_.hints().useDpi(hintDpi_);
      dispatcher_.mouseMove(MouseModifiers(wParam), PointOf(lParam));
      return 0;
    case WM_KEYDOWN:
      dispatcher_.keyDown(static_cast<int>(wParam), KeyModifiers());
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        // Alt+F4 or the system menu: the user's own close, which the default handling turns
        // into the WM_CLOSE below.
        const ui::ScopedFlag own(userClose_, true);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
      }
      break;
    case WM_CLOSE:
      // Any other WM_CLOSE comes from another program (an installer, "taskkill" without /F).
      if (userClose_) {
        dispatcher_.close();
      } else {
        dispatcher_.closeFromOutside();
      }
      return 0;
    case WM_DPICHANGED:
      // A line keeps its physical pixels on a monitor of another DPI: the size the system
      // suggests is not taken, the behaviour fits the window to its monitor itself. The DPI may
      // be a monitor's new scale, which no display change announces: the program reads the
      // monitors again as for a change of the display devices (an index past every watch rearms
      // none), and finds nothing new when the window only went onto another monitor.
      ::PostMessageW(toolkit_.appWindow(), messages::kDisplayDevicesChanged, ~WPARAM{0}, 0);
      return 0;
    case messages::kAppHook:
      // The sender gets no answer: 0, whether it waits for one or not.
      events_.onAppHook(HandleOf(reinterpret_cast<HWND>(wParam)));
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace win32
