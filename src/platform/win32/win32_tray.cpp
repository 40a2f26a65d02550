/*
 * Puts the program's icons in the notification area through a hidden window of its own and turns
 * that window's messages into events. Each add or modify builds a NOTIFYICONDATAW naming the
 * window and the icon's id, takes the icon image from a cache filled once per resource name, and
 * hands it to NotifyShell, which tells a timeout apart from other failures. The window procedure
 * passes the icons' callback messages and the shell's "TaskbarCreated" broadcast on to the events
 * object.
 */
#include "platform/win32/win32_tray.h"

#include <algorithm>
#include <string>

#include "platform/win32/system_error.h"
#include "platform/win32/system_libraries.h"
#include "platform/win32/text.h"
#include "platform/win32/window_procedure.h"

namespace win32 {
namespace {

constexpr const wchar_t* kTrayWindowClass = L"QuilloTrayWindow";

ui::ShellResult NotifyShell(DWORD message, NOTIFYICONDATAW& data) {
  ::SetLastError(ERROR_SUCCESS);
  if (ShellNotifyIcon(message, &data)) return ui::ShellResult::Ok;
  return ::GetLastError() == ERROR_TIMEOUT ? ui::ShellResult::TimedOut : ui::ShellResult::Failed;
}

}  // namespace

NotificationArea::NotificationArea(HINSTANCE instance, ui::NotificationEvents& events)
    : instance_(instance),
      events_(events),
      taskbarCreated_(::RegisterWindowMessageW(L"TaskbarCreated")) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(cls);
  cls.lpfnWndProc = &AttachedWindowProc<NotificationArea>;
  cls.hInstance = instance_;
  cls.lpszClassName = kTrayWindowClass;
  // A second notification area finds the class already registered and reuses it.
  if (::RegisterClassExW(&cls) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowLastError("RegisterClassEx(QuilloTrayWindow)");
  }
  // Hidden, unowned and without a size: it only receives messages.
  window_.reset(::CreateWindowExW(WS_EX_TOOLWINDOW, kTrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance_, this));
  if (!window_) ThrowLastError("CreateWindowEx(QuilloTrayWindow)");
}

NotificationArea::~NotificationArea() { window_.reset(); }

NOTIFYICONDATAW NotificationArea::Data(const ui::TrayIconData& icon) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_.get();
  data.uID = static_cast<UINT>(icon.id);
  data.uFlags = NIF_MESSAGE | NIF_ICON;
  data.uCallbackMessage = kTrayNotify;
  data.hIcon = IconFor(icon.icon);
  if (!icon.tip.empty()) {
    data.uFlags |= NIF_TIP;
    const std::wstring tip = Widen(icon.tip);
    // The tip is cut to leave room for the terminator: szTip holds 128 characters, so a
    // 200-character tip keeps its first 127.
    const std::size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
    std::copy_n(tip.data(), length, data.szTip);
    data.szTip[length] = L'\0';
  }
  return data;
}

HICON NotificationArea::IconFor(const ui::IconImage& image) {
  // An empty image gives a null icon, though NIF_ICON stays set.
  if (image.empty()) return nullptr;
  auto found = icons_.find(image.resource);
  if (found == icons_.end()) {
    const std::wstring name = Widen(image.resource);
    UniqueIcon loaded(static_cast<HICON>(
        ::LoadImageW(instance_, name.c_str(), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                     ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
    // A failed load is not cached, so the next call tries the resource again.
    if (!loaded) {
      // A program without that resource still gets an icon to click: the system's own, which
      // is shared and never destroyed.
      return ::LoadIconW(nullptr, IDI_APPLICATION);
    }
    // The cache owns each loaded icon for the life of the area; the shell is only handed the
    // handle.
    found = icons_.emplace(image.resource, std::move(loaded)).first;
  }
  return found->second.get();
}

ui::ShellResult NotificationArea::add(const ui::TrayIconData& icon) {
  NOTIFYICONDATAW data = Data(icon);
  return NotifyShell(NIM_ADD, data);
}

ui::ShellResult NotificationArea::modify(const ui::TrayIconData& icon) {
  NOTIFYICONDATAW data = Data(icon);
  return NotifyShell(NIM_MODIFY, data);
}

ui::ShellResult NotificationArea::remove(std::int32_t id) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_.get();
  data.uID = static_cast<UINT>(id);
  return NotifyShell(NIM_DELETE, data);
}

LRESULT NotificationArea::onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kTrayNotify) {
    events_.onTrayNotify(static_cast<std::int32_t>(wParam),
                         static_cast<std::uint32_t>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    return 0;
  }
  // A zero from RegisterWindowMessage means no message was registered, so nothing is matched
  // against it.
  if (taskbarCreated_ != 0 && msg == taskbarCreated_) {
    events_.onShellRestarted();
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace win32
