/*
 * Helpers shared by the program's dialogs: DPI lookups, scaling from 96 DPI, outer window
 * rectangles for a client size, and the disabling of the program's windows while a modal dialog is
 * open. A ui::ModalWindows registry hangs as a property on the application window.
 * ThreadWindowsDisabled finds it through the owner or its root owner, or else makes its own. It
 * hands the registry the thread's visible windows and their enabled state, then tells the opened
 * level where the dialog shows and when it hides.
 */
#include "platform/win32/dialog_support.h"

#include "platform/win32/form_font.h"
#include "platform/win32/system_libraries.h"
#include "platform/win32/window_handle.h"

namespace win32 {

// Asks the window, then the system, then a screen DC for LOGPIXELSY; a zero at each step falls to
// the next, and 96 is the last resort.
UINT DpiOf(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  using GetDpiForSystemFn = UINT(WINAPI*)();
  if (auto forWindow = SystemFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow")) {
    if (const UINT dpi = forWindow(window); dpi != 0) return dpi;
  }
  if (auto forSystem = SystemFunction<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem")) {
    if (const UINT dpi = forSystem(); dpi != 0) return dpi;
  }
  const WindowDc screen(nullptr);
  const int dpi = screen.get() != nullptr ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT DpiOfMonitor(HMONITOR monitor) {
  // GetDpiForMonitor lives in shcore.dll, which older systems lack: looked up once, when first
  // asked, from the system folder, and the library kept for the life of the process. A line asks
  // at every drag step and key, and twice for each line at the start.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  static const auto forMonitor =
      SystemLibraryFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  // The vertical DPI answers, as LOGPIXELSY does in DpiOf; a failed call or a zero falls back
  // below.
  if (forMonitor != nullptr && SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y)) && y != 0) {
    return y;
  }
  // With no window, DpiOf falls through to the system DPI.
  return DpiOf(nullptr);
}

int ScaleToDpi(int pixels, UINT dpi) {
  // MulDiv rounds: 10 px at 144 DPI gives 15, and 5 px at 120 DPI gives 6 (from 6.25).
  return ::MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

UniqueFont MakeFormFont(UINT dpi) { return MakeFormFont(dpi, ui::kJapaneseFormFont); }

RECT OuterRect(RECT client, DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  // Where this function is missing or fails, the plain call sizes the frame without the DPI
  // argument; the rectangle grows outward, so left and top turn negative.
  if (auto adjust = SystemFunction<AdjustForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi")) {
    if (adjust(&client, style, FALSE, exStyle, dpi)) return client;
  }
  ::AdjustWindowRectEx(&client, style, FALSE, exStyle);
  return client;
}

namespace {

constexpr const wchar_t* kModalWindowsProperty = L"Quillo.ModalWindows";

}  // namespace

void EnableProgramWindow(ui::WindowHandle window, bool enabled) noexcept {
  const HWND hwnd = HwndOf(window);
  // The handle may outlive its window, so a destroyed window is skipped.
  if (::IsWindow(hwnd)) ::EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

// A null pointer takes the registry off the window.
void RegisterModalWindows(HWND appWindow, ui::ModalWindows* windows) {
  if (windows == nullptr) {
    ::RemovePropW(appWindow, kModalWindowsProperty);
  } else {
    ::SetPropW(appWindow, kModalWindowsProperty, windows);
  }
}

ui::ModalWindows* ModalWindowsOf(HWND owner) {
  if (owner == nullptr) return nullptr;
  // The application window itself, or the window that owns every window of the program.
  for (HWND window : {owner, ::GetAncestor(owner, GA_ROOTOWNER)}) {
    if (window == nullptr) continue;
    if (auto* windows = static_cast<ui::ModalWindows*>(::GetPropW(window, kModalWindowsProperty))) {
      return windows;
    }
  }
  return nullptr;
}

ThreadWindowsDisabled::ThreadWindowsDisabled(HWND owner) {
  windows_ = ModalWindowsOf(owner);
  if (windows_ == nullptr) {
    // The registry made here lasts only as long as this object.
    own_ = std::make_unique<ui::ModalWindows>(&EnableProgramWindow);
    windows_ = own_.get();
  }
  std::vector<ui::ModalWindows::Candidate> candidates;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        // Only visible windows are offered, each with whether it is enabled at this moment.
        if (::IsWindowVisible(window)) {
          reinterpret_cast<std::vector<ui::ModalWindows::Candidate>*>(list)->push_back(
              {HandleOf(window), ::IsWindowEnabled(window) != FALSE});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&candidates));
  level_ = windows_->open(candidates);
}

void ThreadWindowsDisabled::shownAt(HWND window, UINT dpi) {
  RECT r{};
  // If the window's rectangle cannot be read, nothing is reported.
  if (!::GetWindowRect(window, &r)) return;
  level_.shownAt(HandleOf(window), {r.left, r.top, r.right, r.bottom}, static_cast<int>(dpi));
}

void ThreadWindowsDisabled::hidden(HWND window) noexcept { level_.hidden(HandleOf(window)); }

}  // namespace win32
