// barelines.exe: the least a program can do to show guide lines: N borderless topmost tool
// windows, each cut by a window region to a one-pixel line with a triangular knob and filled
// black, shown one after the other, with nothing else (no toolkit, no tray icon, no settings).
// It is the yardstick for how soon the real program can show its lines.
//
//   barelines.exe [N]     N from 1 to 1000, default 1
//
// It runs until the process is ended.

#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"BareLine";
constexpr int kMaxLines = 1000;
constexpr int kKnobSize = 10;

int LineCount(const wchar_t* commandLine) {
  while (*commandLine != L'\0' && std::iswspace(*commandLine) != 0) ++commandLine;
  if (*commandLine == L'\0') return 1;
  wchar_t* end = nullptr;
  const long n = std::wcstol(commandLine, &end, 10);
  if (end == commandLine || n < 1 || n > kMaxLines) return -1;
  return static_cast<int>(n);
}

LRESULT CALLBACK LineProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      ::FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// The line along the window's left edge and the triangle of the knob at its bottom end.
HRGN LineRegion(int height) {
  HRGN line = ::CreateRectRgn(0, 0, 1, height);
  const POINT knob[] = {
      {1, height - kKnobSize}, {1 + kKnobSize, height - kKnobSize / 2}, {1, height}};
  HRGN triangle = ::CreatePolygonRgn(knob, 3, WINDING);
  ::CombineRgn(line, line, triangle, RGN_OR);
  ::DeleteObject(triangle);
  return line;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR commandLine,
                    int /*showCommand*/) {
  const int count = LineCount(commandLine);
  if (count < 0) return 2;

  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(cls);
  cls.lpfnWndProc = &LineProc;
  cls.hInstance = instance;
  cls.hCursor = ::LoadCursorW(nullptr, IDC_SIZEWE);
  cls.lpszClassName = kClassName;
  if (::RegisterClassExW(&cls) == 0) return 1;

  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int height = work.bottom - work.top;
  const int width = 1 + kKnobSize;
  std::vector<HWND> windows;
  windows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int left = work.left + 20 + (i * 4) % (work.right - work.left - 40);
    HWND hwnd =
        ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"BareLine", WS_POPUP, left,
                          work.top, width, height, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) return 1;
    ::SetWindowRgn(hwnd, LineRegion(height), FALSE);
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    ::UpdateWindow(hwnd);
    windows.push_back(hwnd);
  }

  MSG msg{};
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}
