#include "platform/win32/dialog_support.h"

#include <string>

#include "platform/win32/text.h"
#include "resources/texts.h"

namespace win32 {
namespace {

constexpr int kFormFontHeight = -12;

}  // namespace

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

UINT DpiAt(POINT screen) {
  // GetDpiForMonitor lives in shcore.dll, which older systems lack: loaded from the system folder
  // only when a dialog asks, and kept loaded for the object's life.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  struct Library {
    HMODULE module = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
      if (module != nullptr) ::FreeLibrary(module);
    }
  } shcore;
  if (shcore.module != nullptr) {
    auto forMonitor = reinterpret_cast<GetDpiForMonitorFn>(
        reinterpret_cast<void (*)()>(::GetProcAddress(shcore.module, "GetDpiForMonitor")));
    UINT x = 0;
    UINT y = 0;
    if (forMonitor != nullptr &&
        SUCCEEDED(forMonitor(::MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), kEffectiveDpi,
                             &x, &y)) &&
        y != 0) {
      return y;
    }
  }
  return DpiOf(nullptr);
}

int ScaleToDpi(int pixels, UINT dpi) {
  return ::MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

UniqueFont MakeFormFont(UINT dpi) {
  LOGFONTW font{};
  font.lfHeight = ScaleToDpi(kFormFontHeight, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = Widen(quillo::texts::kFormFontFace);
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return UniqueFont(::CreateFontIndirectW(&font));
}

RECT OuterRect(RECT client, DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  if (auto adjust = SystemFunction<AdjustForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi")) {
    if (adjust(&client, style, FALSE, exStyle, dpi)) return client;
  }
  ::AdjustWindowRectEx(&client, style, FALSE, exStyle);
  return client;
}

ThreadWindowsDisabled::ThreadWindowsDisabled() {
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled_));
  for (HWND window : disabled_) ::EnableWindow(window, FALSE);
}

void ThreadWindowsDisabled::restore() noexcept {
  for (HWND window : disabled_) {
    if (::IsWindow(window)) ::EnableWindow(window, TRUE);
  }
  disabled_.clear();
}

}  // namespace win32
