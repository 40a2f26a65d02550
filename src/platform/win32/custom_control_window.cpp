/*
 * Registers one window class per module on first use and creates its child windows. Each window
 * keeps the CustomControlHost from its creation parameters in its user data, set at WM_NCCREATE
 * and read back for every message. Procedure sends messages to default handling until the host has
 * both a control and an input, and it catches any exception from Handle and passes it to
 * host.fail. Handle paints off the screen and passes presses, releases, moves and capture loss to
 * the form's FormInput, while mouse entry and leave go straight to the control.
 */
#include "platform/win32/custom_control_window.h"

#include <windowsx.h>

#include <memory>

#include "platform/win32/canvas.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"QuilloControl";

// Releases map like their presses; any other message, left-button ones included, answers Left, so
// only button messages should reach it.
ui::MouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return ui::MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return ui::MouseButton::Middle;
    default:
      return ui::MouseButton::Left;
  }
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, CustomControlHost& host) {
  ui::CustomControl& control = *host.control;
  ui::FormInput& input = *host.input;
  // GET_X_LPARAM keeps the sign, so a captured mouse left of or above the control gives negative
  // coordinates; it is read for every message but used only by the mouse cases.
  const ui::Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: {
      const PaintScope paint(window);
      RECT client{};
      ::GetClientRect(window, &client);
      const ui::Size size{client.right, client.bottom};
      // A null paint DC, or an empty client area such as the 0×0 size the window is created with,
      // draws nothing; EndPaint still runs when paint goes out of scope.
      if (paint.dc() == nullptr || size.width <= 0 || size.height <= 0) return 0;
      // The whole control is drawn off the screen, starting from the form's face, and copied in
      // one step: nothing of an earlier picture stays, and nothing flickers.
      DcCanvas screen(paint.dc());
      const std::unique_ptr<ui::Picture> picture = screen.createPicture(size);
      picture->canvas().fillRect({0, 0, size.width, size.height},
                                 ui::SystemColorValue(ui::SystemColor::ButtonFace));
      control.paint(picture->canvas(), size);
      screen.drawPicture(*picture, {0, 0});
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole control
    case WM_MOUSEACTIVATE:
      // Activation stays where it is, and the press message is still delivered.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      input.mouseDown(control, ButtonOf(message), at);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      input.mouseUp(control, ButtonOf(message), at);
      return 0;
    case WM_CAPTURECHANGED:
      input.mouseCaptureLost(control);
      return 0;
    case WM_MOUSEMOVE:
      // A TME_LEAVE request yields one WM_MOUSELEAVE, so it is made again on the first move after
      // each leave, while the control is not hovered.
      if (!control.hovered()) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        ::TrackMouseEvent(&track);
        control.userMouseEnter();
      }
      input.mouseMove(control, at);
      return 0;
    case WM_MOUSELEAVE:
      control.userMouseLeave();
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  // Messages that arrive before WM_NCCREATE find no host and get default handling below.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* host = reinterpret_cast<CustomControlHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (host == nullptr || host->control == nullptr || host->input == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return Handle(window, message, wParam, lParam, *host);
  } catch (...) {
    if (host->fail) host->fail(std::current_exception());
    // Whatever message threw answers 0.
    return 0;
  }
}

void RegisterOnce(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class already registered in this module is reused, so every window after the first skips
  // registration.
  if (::GetClassInfoExW(instance, kClassName, &existing)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassExW(&windowClass);
}

}  // namespace

HWND CreateCustomControlWindow(HWND parent, int id, CustomControlHost& host) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterOnce(instance);
  // The window starts at 0,0 with no size for its parent to lay out; the id travels in the menu
  // slot, as a child's control id does, and &host arrives as lpCreateParams.
  return ::CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                           0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           &host);
}

}  // namespace win32
