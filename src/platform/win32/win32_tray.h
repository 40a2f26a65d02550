#pragma once
// The notification area on Win32: Shell_NotifyIconW through a hidden top-level window that
// receives the icons' mouse messages. It is a real top-level window, not a message-only one, so
// that it hears the shell's "TaskbarCreated" broadcast when the task bar starts again.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <map>
#include <string>

#include "platform/win32/handles.h"
#include "ui/notification_area.h"

namespace win32 {

// The icons' callback message.
inline constexpr UINT kTrayNotify = WM_USER + 200;

class NotificationArea final : public ui::NotificationArea {
 public:
  NotificationArea(HINSTANCE instance, ui::NotificationEvents& events);
  ~NotificationArea() override;
  NotificationArea(const NotificationArea&) = delete;
  NotificationArea& operator=(const NotificationArea&) = delete;

  ui::ShellResult add(const ui::TrayIconData& icon) override;
  ui::ShellResult modify(const ui::TrayIconData& icon) override;
  ui::ShellResult remove(std::int32_t id) override;

  [[nodiscard]] HWND handle() const { return window_.get(); }

  // The window procedure's side (see window_procedure.h).
  void attach(HWND /*hwnd*/) noexcept {}
  void detach() noexcept { static_cast<void>(window_.release()); }
  LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  [[nodiscard]] NOTIFYICONDATAW Data(const ui::TrayIconData& icon);
  [[nodiscard]] HICON IconFor(const ui::IconImage& image);

  HINSTANCE instance_;
  ui::NotificationEvents& events_;
  UINT taskbarCreated_;
  UniqueWindow window_;
  std::map<std::string, UniqueIcon> icons_;  // loaded at the small icon size, by resource name
};

}  // namespace win32
