#include "platform/win32/win32_application.h"

#include <utility>

#include "platform/win32/error_box.h"
#include "platform/win32/handles.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/messages.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/window_handle.h"
#include "platform/win32/z_order.h"

namespace win32 {
namespace {

class MutexLock final : public ui::InstanceLock {
 public:
  explicit MutexLock(UniqueKernelHandle mutex) : mutex_(std::move(mutex)) {}

 private:
  UniqueKernelHandle mutex_;  // null: the mutex could not be created; nothing is held
};

void SetExStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
  const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  ::SetWindowLongPtrW(hwnd, GWL_EXSTYLE, on ? (style | bit) : (style & ~bit));
}

}  // namespace

Application::Application(Toolkit& toolkit) : toolkit_(toolkit), app_(toolkit.appWindow()) {
  toolkit_.setAppWindowHook([this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return onAppMessage(msg, wParam, lParam, result);
  });
  displayWatch_ = std::make_unique<DisplayWatch>(app_, messages::kDisplayDevicesChanged);
}

Application::~Application() {
  displayWatch_.reset();
  toolkit_.setAppWindowHook({});
}

std::unique_ptr<ui::InstanceLock> Application::acquireInstance(const std::string& mutexName) {
  // Creating and testing in one call: of two starts at the same moment only one creates it.
  UniqueKernelHandle mutex{::CreateMutexW(nullptr, FALSE, Widen(mutexName).c_str())};
  if (mutex && ::GetLastError() == ERROR_ALREADY_EXISTS) return nullptr;
  return std::make_unique<MutexLock>(std::move(mutex));
}

std::unique_ptr<ui::InstanceLock> Application::acquireAcrossSessions(const std::string& name) {
  UniqueKernelHandle mutex{::CreateMutexW(nullptr, FALSE, (L"Global\\" + Widen(name)).c_str())};
  const DWORD error = ::GetLastError();
  if (mutex && error == ERROR_ALREADY_EXISTS) return nullptr;
  if (!mutex && error == ERROR_ACCESS_DENIED) return nullptr;
  return std::make_unique<MutexLock>(std::move(mutex));
}

std::uint32_t Application::sessionId() const {
  DWORD session = 0;
  if (::ProcessIdToSessionId(::GetCurrentProcessId(), &session) == FALSE) return 0;
  return session;
}

void Application::activateOtherInstance(const std::string& windowClass) {
  HWND target = ::FindWindowW(Widen(windowClass).c_str(), nullptr);
  if (target == nullptr) return;
  ::SetForegroundWindow(target);
  // The form's owner is the other instance's application window: that one is minimised.
  if (HWND owner = ::GetWindow(target, GW_OWNER); owner != nullptr) target = owner;
  if (::IsIconic(target)) ::SendMessageW(target, WM_SYSCOMMAND, SC_RESTORE, -1);
}

void Application::setTitle(const std::string& title) {
  ::SetWindowTextW(app_, Widen(title).c_str());
}

void Application::useProgramIcon() {
  const HINSTANCE instance = toolkit_.instance();
  // Shared icons from the module's resources: never destroyed.
  const auto big = ::LoadImageW(instance, L"ICON1", IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                ::GetSystemMetrics(SM_CYICON), LR_SHARED);
  const auto small = ::LoadImageW(instance, L"ICON1", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                  ::GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  if (big != nullptr) ::SendMessageW(app_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small != nullptr) {
    ::SendMessageW(app_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
}

void Application::setTaskbarButton(bool shown) {
  // The task bar notices a style change only while the window is hidden and shown again.
  ::ShowWindow(app_, SW_HIDE);
  SetExStyleBit(app_, WS_EX_TOOLWINDOW, !shown);
  ::ShowWindow(app_, SW_SHOW);
}

bool Application::taskbarButton() const {
  return ::IsWindowVisible(app_) != FALSE &&
         (::GetWindowLongPtrW(app_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

void Application::processMessages() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuit(static_cast<int>(msg.wParam));  // the message loop still has to see it
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void Application::minimize() {
  if (::IsIconic(app_)) return;
  // Every window the application window owns disappears with it. Windows does that by itself;
  // Wine does not, so the owned windows are hidden here and shown again by restore().
  ::ShowOwnedPopups(app_, FALSE);
  ::ShowWindow(app_, SW_MINIMIZE);
}

void Application::restore() {
  if (!::IsIconic(app_)) return;
  ::ShowWindow(app_, SW_RESTORE);
  ::ShowOwnedPopups(app_, TRUE);
  if (onRestore_) onRestore_();
}

bool Application::minimized() const { return ::IsIconic(app_) != FALSE; }

ui::WindowHandle Application::windowHandle() const { return HandleOf(app_); }

void Application::bringToTopmost() { BringOwnedToTopmost(app_); }

void Application::showError(const std::string& message, ui::Language language) {
  ShowErrorBox(message, language);
}

void Application::terminate() { PostQuit(0); }

bool Application::onAppMessage(UINT msg, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) {
  switch (msg) {
    case WM_ENDSESSION:
      // The logon ends: the program saves what it must, then the message loop stops. The
      // process is ended once every window has answered, so nothing may wait for the user here.
      if (wParam != FALSE) {
        if (onSessionEnd_) {
          try {
            onSessionEnd_();
          } catch (...) {
            // An error box now would hold up the end of the session.
          }
        }
        terminate();
      }
      result = 0;
      return true;
    case WM_DISPLAYCHANGE:
      if (onDisplayChange_) onDisplayChange_();
      return false;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA && onDisplayChange_) onDisplayChange_();
      return false;
    case messages::kDisplayDevicesChanged:
      // A change from outside the system's own display settings, which announce themselves
      // with WM_DISPLAYCHANGE: the monitors may be new ones.
      if (displayWatch_) displayWatch_->rearm(wParam);
      if (onDisplayChange_) onDisplayChange_();
      result = 0;
      return true;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE && onDeactivate_) onDeactivate_();
      return false;
    case WM_SYSCOMMAND:
      // The task bar button's commands, and a second start asking to restore this instance.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          minimize();
          result = 0;
          return true;
        case SC_RESTORE:
          restore();
          result = 0;
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace win32
