#include "platform/win32/win32_top_level_windows.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/messages.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_libraries.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/window_handle.h"
#include "platform/win32/window_procedure.h"

namespace win32 {

namespace {

constexpr const wchar_t* kWatchWindowClass = L"QuilloForegroundWatch";

// The system's announcement of a new foreground window. An out-of-context hook calls back on the
// thread that set it, from that thread's message loop, and with no context of the caller's: the
// watch windows of this thread hear of it through their queue.
void CALLBACK ForegroundEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND /*window*/, LONG /*object*/,
                              LONG /*child*/, DWORD /*thread*/, DWORD /*time*/) {
  if (event != EVENT_SYSTEM_FOREGROUND) return;
  const DWORD thread = ::GetCurrentThreadId();
  HWND watch = nullptr;
  while ((watch = ::FindWindowExW(HWND_MESSAGE, watch, kWatchWindowClass, nullptr)) != nullptr) {
    if (::GetWindowThreadProcessId(watch, nullptr) == thread) {
      ::PostMessageW(watch, messages::kForegroundChanged, 0, 0);
    }
  }
}

// Told by the system through an event hook: nothing runs until the foreground changes.
class HookWatch final : public ui::ForegroundWatch {
 public:
  HookWatch(HINSTANCE instance, std::function<void()> onChange) : onChange_(std::move(onChange)) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &AttachedWindowProc<HookWatch>;
    cls.hInstance = instance;
    cls.lpszClassName = kWatchWindowClass;
    if (::RegisterClassExW(&cls) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      ThrowLastError("RegisterClassEx(QuilloForegroundWatch)");
    }
    window_.reset(::CreateWindowExW(0, kWatchWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    instance, this));
    if (!window_) ThrowLastError("CreateWindowEx(QuilloForegroundWatch)");
    hook_.reset(::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                  &ForegroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT));
    if (!hook_) ThrowLastError("SetWinEventHook");
  }
  HookWatch(const HookWatch&) = delete;
  HookWatch& operator=(const HookWatch&) = delete;
  ~HookWatch() override {
    hook_.reset();
    window_.reset();
  }

  // The window procedure's side (see window_procedure.h).
  void attach(HWND /*hwnd*/) noexcept {}
  void detach() noexcept { static_cast<void>(window_.release()); }
  LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == messages::kForegroundChanged) {
      onChange_();
      return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }

 private:
  std::function<void()> onChange_;
  UniqueWindow window_;
  UniqueWinEventHook hook_;
};

}  // namespace

bool RunningUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string TopLevelWindows::className(ui::WindowHandle window) const {
  // As a 513-byte buffer holds it; class names are ASCII in practice, and a longer one is cut.
  constexpr int kBufferChars = 513;
  std::wstring name(kBufferChars, L'\0');
  const int length = ::GetClassNameW(HwndOf(window), name.data(), kBufferChars);
  if (length <= 0) return {};
  name.resize(static_cast<std::size_t>(length));
  return Narrow(name);
}

std::optional<ui::WindowOwner> TopLevelWindows::owner(ui::WindowHandle window) const {
  const HWND hwnd = HwndOf(window);
  if (hwnd == nullptr || ::IsWindow(hwnd) == FALSE) return std::nullopt;
  if (::GetAncestor(hwnd, GA_PARENT) != ::GetDesktopWindow()) return std::nullopt;  // a child
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(hwnd, &process);
  if (thread == 0) return std::nullopt;
  return ui::WindowOwner{process, thread};
}

ui::WindowHandle TopLevelWindows::rootOwner(ui::WindowHandle window) const {
  return HandleOf(::GetAncestor(HwndOf(window), GA_ROOTOWNER));
}

std::uint32_t TopLevelWindows::currentProcess() const { return ::GetCurrentProcessId(); }

namespace {

// What the desktop window manager tells of a window, where there is one (dwmapi.dll, loaded when
// a drag first lists the windows): the visible frame inside the invisible resize border of
// Windows 10 and 11, and whether the window is cloaked (drawn for nobody).
class DesktopWindowManager {
 public:
  struct Look {
    std::optional<RECT> frame;
    bool cloaked = false;
  };

  static Look LookOf(HWND hwnd) {
    using AttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
    constexpr DWORD kCloaked = 14;             // DWMWA_CLOAKED
    static const auto attribute =
        SystemLibraryFunction<AttributeFunction>(L"dwmapi.dll", "DwmGetWindowAttribute");
    Look look;
    if (attribute == nullptr) return look;
    RECT frame{};
    if (SUCCEEDED(attribute(hwnd, kExtendedFrameBounds, &frame, sizeof frame)) &&
        frame.right > frame.left && frame.bottom > frame.top) {
      look.frame = frame;
    }
    DWORD cloaked = 0;
    if (SUCCEEDED(attribute(hwnd, kCloaked, &cloaked, sizeof cloaked))) look.cloaked = cloaked != 0;
    return look;
  }
};

BOOL CALLBACK CollectVisibleWindow(HWND hwnd, LPARAM context) noexcept {
  auto& found = *reinterpret_cast<std::vector<ui::VisibleWindow>*>(context);
  DWORD process = 0;
  if (::IsWindowVisible(hwnd) == FALSE || ::IsIconic(hwnd) != FALSE ||
      ::GetWindowThreadProcessId(hwnd, &process) == 0 || process == ::GetCurrentProcessId()) {
    return TRUE;
  }
  RECT r{};
  if (::GetWindowRect(hwnd, &r) == FALSE || r.right <= r.left || r.bottom <= r.top) return TRUE;
  try {
    std::wstring title(static_cast<std::size_t>(std::max(::GetWindowTextLengthW(hwnd), 0)) + 1,
                       L'\0');
    title.resize(static_cast<std::size_t>(
        std::max(::GetWindowTextW(hwnd, title.data(), static_cast<int>(title.size())), 0)));
    ui::VisibleWindow window;
    window.handle = HandleOf(hwnd);
    window.bounds = {r.left, r.top, r.right, r.bottom};
    window.title = Narrow(title);
    const DesktopWindowManager::Look look = DesktopWindowManager::LookOf(hwnd);
    if (look.frame) {
      window.frame =
          ui::Rect{look.frame->left, look.frame->top, look.frame->right, look.frame->bottom};
    }
    window.cloaked = look.cloaked;
    window.maximized = ::IsZoomed(hwnd) != FALSE;
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(hwnd, name, 256);
    window.className = Narrow(std::wstring(name, static_cast<std::size_t>(std::max(length, 0))));
    found.push_back(std::move(window));
  } catch (...) {
    return FALSE;  // out of memory: the windows found so far
  }
  return TRUE;
}

}  // namespace

std::vector<ui::VisibleWindow> TopLevelWindows::visibleWindows() const {
  std::vector<ui::VisibleWindow> found;
  ::EnumWindows(&CollectVisibleWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

ui::WindowHandle TopLevelWindows::foreground() const { return HandleOf(::GetForegroundWindow()); }

std::unique_ptr<ui::ForegroundWatch> TopLevelWindows::watchForeground(
    std::function<void()> onChange) {
  // Wine's hook returns a handle but never calls back; a hook the system refuses tells nothing
  // either. The caller then looks at the foreground window itself.
  if (RunningUnderWine()) return nullptr;
  try {
    return std::make_unique<HookWatch>(toolkit_.instance(), std::move(onChange));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace win32
