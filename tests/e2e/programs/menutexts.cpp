// menutexts.exe: the whole program in this process, as quillo.exe runs it, with its tray menu and
// a line's context menu opened and read while they are on the screen: the platform's menu of each
// (the popup window's menu handle, which only the process that owns a menu can read), item by
// item with the submenus, and the tray icon's tip. Prints JSON lines, UTF-8:
//   {"menu":"tray","items":[...]}, {"menu":"line","items":[...]}, {"tip":"..."}
// where an item is its caption, or {"caption":...,"items":[...]} for a submenu, and "-" a
// separator. Each menu is closed again without a choice. Exit code 1 when a menu did not open.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/frm_main.h"
#include "app/program.h"
#include "json_out.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_toolkit.h"
#include "resources/texts.h"
#include "widgets/tray_icon.h"

namespace {

constexpr UINT kMenuGetHandle = 0x01E1;  // MN_GETHMENU
constexpr UINT kLookMs = 100;

using json_out::Print;
using json_out::Quote;

std::string Items(HMENU menu) {
  std::string json = "[";
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ",";
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    if ((info.fType & MFT_SEPARATOR) != 0) {
      json += "\"-\"";
      continue;
    }
    wchar_t caption[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), caption, 256, MF_BYPOSITION);
    const std::string text = Quote(win32::Narrow(caption));
    json += info.hSubMenu != nullptr
                ? "{\"caption\":" + text + ",\"items\":" + Items(info.hSubMenu) + "}"
                : text;
  }
  return json + "]";
}

// Reads the program's popup menu while it is open: a hidden window of this thread whose timer
// the menu's own loop delivers.
class MenuReader {
 public:
  MenuReader() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &MenuReader::Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuilloMenuReader";
    ::RegisterClassW(&windowClass);
    window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  MenuReader(const MenuReader&) = delete;
  MenuReader& operator=(const MenuReader&) = delete;
  ~MenuReader() { ::DestroyWindow(window_); }

  // Opens the menu with `open` and prints it under `name` once it is on the screen.
  bool Read(const char* name, const std::function<void()>& open) {
    reading_ = name;
    read_ = false;
    ::SetTimer(window_, 1, kLookMs, nullptr);
    open();
    ::KillTimer(window_, 1);
    return read_;
  }
  [[nodiscard]] bool done() const { return read_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* reader = reinterpret_cast<MenuReader*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && reader != nullptr) {
      reader->Look();
      return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
  }

  void Look() {
    if (read_) return;
    HWND popup = nullptr;
    while ((popup = ::FindWindowExW(nullptr, popup, L"#32768", nullptr)) != nullptr) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(popup, &process);
      if (process == ::GetCurrentProcessId() && ::IsWindowVisible(popup)) break;
    }
    if (popup == nullptr) return;
    const auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, kMenuGetHandle, 0, 0));
    if (menu == nullptr) return;
    Print(std::string("{\"menu\":\"") + reading_ + "\",\"items\":" + Items(menu) + "}");
    read_ = true;
    ::EndMenu();
  }

  HWND window_ = nullptr;
  const char* reading_ = "";
  bool read_ = false;
};

}  // namespace

int wmain() {
  try {
    win32::Toolkit toolkit;
    win32::Application application(toolkit);
    toolkit.setHintDelay(quillo::kHintDelayMs);
    application.setTitle(quillo::texts::kAppTitle);
    quillo::TrayIconRegistry trayIcons(toolkit);
    quillo::TfrmMain main(toolkit, application, trayIcons);
    main.FormCreate();
    application.processMessages();
    MenuReader reader;
    bool opened = reader.Read("tray", [&] { main.pmnuMain().popup({200, 200}); });
    if (main.Lines().empty()) throw std::runtime_error("no line to open the menu of");
    const auto line = reinterpret_cast<HWND>(main.Lines().front()->Window().windowHandle());
    opened = reader.Read("line", [&] {
      ::PostMessageW(line, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(0, 20));
      ::PostMessageW(line, WM_RBUTTONUP, 0, MAKELPARAM(0, 20));
      for (int i = 0; i < 50 && !reader.done(); ++i) {
        application.processMessages();
        ::Sleep(20);
      }
    }) && opened;
    Print("{\"tip\":" + Quote(main.TrayIcon1().TipHelp()) + "}");
    return opened ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
}
