// probe.exe: a console program the end-to-end tests run in the same Wine session as quillo.exe.
// It reads facts about the windows on the desktop (classes, styles, z-order, regions, tooltip
// texts), builds reference regions with the platform's own region functions, and acts on windows
// (button clicks, WM_CLOSE and other posted messages, an ordinary window that takes the foreground,
// one that counts the mouse presses it receives, one that holds a hotkey). It reads the monitors as
// a program sees them, changes the display settings from inside the session, and watches which
// messages windows receive while the monitors change. Every command prints one JSON value on
// stdout, UTF-8 (a long-running command one per line); failures go to stderr with exit code 2.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "json_out.h"

namespace {

struct RegionDeleter {
  void operator()(HRGN region) const noexcept { DeleteObject(region); }
};
using Region = std::unique_ptr<std::remove_pointer_t<HRGN>, RegionDeleter>;

struct FontDeleter {
  void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct ScreenDcReleaser {
  void operator()(HDC dc) const noexcept { ReleaseDC(nullptr, dc); }
};
using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcReleaser>;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

// A JSON string literal of UTF-8 text (json_out.h).
using json_out::Quote;

std::string Quote(std::wstring_view text) { return Quote(ToUtf8(text)); }

std::string RectJson(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "[%ld,%ld,%ld,%ld]", static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

std::string HandleJson(HWND window) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

const char* Bool(bool value) { return value ? "true" : "false"; }

void Print(const std::string& json) {
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

long ParseLong(const std::wstring& text) {
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 0);
  if (text.empty() || end == nullptr || *end != L'\0') {
    throw UsageError("not a number: " + ToUtf8(text));
  }
  return value;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::wstring TextOf(HWND window) {
  // SendMessageTimeout keeps a hung window of the program under test from hanging the probe.
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, 2000, &copied)) {
    return {};
  }
  return std::wstring(text, static_cast<std::size_t>(copied));
}

// A top-level window's caption as the system keeps it: no message goes to the window, so a busy
// program is never asked and never woken by the probe. A control keeps its own text (an edit box
// what was typed into it), which only its message tells.
std::wstring CaptionOf(HWND window) {
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return TextOf(window);
  wchar_t text[1024] = {};
  const int length = InternalGetWindowText(window, text, 1024);
  return std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// A window named on the command line: a handle in decimal or 0x hex, or a class name (the first
// visible top-level window of that class in z-order, else the first hidden one).
HWND FindTarget(const std::wstring& name) {
  if (!name.empty() && iswdigit(name[0])) {
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ParseLong(name)));
    if (!IsWindow(window)) throw std::runtime_error("no window " + ToUtf8(name));
    return window;
  }
  HWND hidden = nullptr;
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) != name) continue;
    if (IsWindowVisible(window)) return window;
    if (hidden == nullptr) hidden = window;
  }
  if (hidden == nullptr) throw std::runtime_error("no window of class " + ToUtf8(name));
  return hidden;
}

std::string WindowJson(HWND window, int zorder) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const auto style = static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exstyle = static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return "{\"hwnd\":" + HandleJson(window) + ",\"class\":" + Quote(ClassOf(window)) +
         ",\"caption\":" + Quote(CaptionOf(window)) + ",\"rect\":" + RectJson(rect) +
         ",\"style\":" + std::to_string(style) + ",\"exstyle\":" + std::to_string(exstyle) +
         ",\"visible\":" + Bool(IsWindowVisible(window) != FALSE) +
         ",\"owner\":" + HandleJson(GetWindow(window, GW_OWNER)) +
         ",\"topmost\":" + Bool((exstyle & WS_EX_TOPMOST) != 0) +
         ",\"pid\":" + std::to_string(pid) + ",\"zorder\":" + std::to_string(zorder) + "}";
}

std::string RegionRectsJson(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size == 0) return "[]";
  std::vector<std::byte> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(region, size, data) == 0) throw std::runtime_error("GetRegionData failed");
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  std::string out = "[";
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    if (i > 0) out += ",";
    out += RectJson(rects[i]);
  }
  return out + "]";
}

const char* RegionTypeName(int type) {
  switch (type) {
    case NULLREGION:
      return "null";
    case SIMPLEREGION:
      return "simple";
    case COMPLEXREGION:
      return "complex";
    default:
      return "none";
  }
}

using Args = std::vector<std::wstring>;

void RequireArgs(const Args& args, std::size_t count, const char* usage) {
  if (args.size() < count) throw UsageError(std::string("usage: probe ") + usage);
}

int CmdList(const Args& args) {
  const std::optional<std::wstring> wanted =
      args.empty() ? std::nullopt : std::optional<std::wstring>(args[0]);
  std::string out = "[";
  int zorder = 0;
  bool first = true;
  for (HWND window : TopLevelWindows()) {
    const int position = zorder++;
    if (wanted && ClassOf(window) != *wanted) continue;
    if (!first) out += ",\n";
    first = false;
    out += WindowJson(window, position);
  }
  Print(out + "]");
  return 0;
}

int CmdWindow(const Args& args) {
  RequireArgs(args, 1, "window WINDOW");
  HWND window = FindTarget(args[0]);
  int zorder = 0;
  for (HWND other : TopLevelWindows()) {
    if (other == window) break;
    ++zorder;
  }
  Print(WindowJson(window, zorder));
  return 0;
}

int CmdRegion(const Args& args) {
  RequireArgs(args, 1, "region WINDOW");
  HWND window = FindTarget(args[0]);
  Region region(CreateRectRgn(0, 0, 0, 0));
  const int type = GetWindowRgn(window, region.get());
  RECT rect{};
  GetWindowRect(window, &rect);
  Print("{\"hwnd\":" + HandleJson(window) + ",\"window\":" + RectJson(rect) +
        ",\"type\":" + Quote(std::string_view(RegionTypeName(type))) +
        ",\"rects\":" + (type == ERROR ? std::string("[]") : RegionRectsJson(region.get())) + "}");
  return 0;
}

int CmdPtInRegion(const Args& args) {
  RequireArgs(args, 3, "ptin WINDOW X Y [X Y ...]");
  HWND window = FindTarget(args[0]);
  Region region(CreateRectRgn(0, 0, 0, 0));
  if (GetWindowRgn(window, region.get()) == ERROR) throw std::runtime_error("window has no region");
  std::string out = "[";
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    if (i > 1) out += ",";
    out += Bool(PtInRegion(region.get(), static_cast<int>(ParseLong(args[i])),
                           static_cast<int>(ParseLong(args[i + 1]))) != FALSE);
  }
  Print(out + "]");
  return 0;
}

// Builds a region from shapes with the platform's own functions: the first shape starts it, every
// further shape joins it (RGN_OR), and "clip L T R B" intersects it with a rectangle.
//   rect L T R B | ellipse L T R B | polygon N X1 Y1 ... XN YN | clip L T R B
int CmdShape(const Args& args) {
  RequireArgs(args, 1, "shape rect|ellipse|polygon|clip ...");
  Region result;
  std::size_t i = 0;
  auto number = [&]() -> int {
    if (i >= args.size()) throw UsageError("shape: missing coordinate");
    return static_cast<int>(ParseLong(args[i++]));
  };
  while (i < args.size()) {
    const std::wstring kind = args[i++];
    Region part;
    int mode = RGN_OR;
    if (kind == L"rect" || kind == L"ellipse" || kind == L"clip") {
      const int l = number(), t = number(), r = number(), b = number();
      part.reset(kind == L"ellipse" ? CreateEllipticRgn(l, t, r, b) : CreateRectRgn(l, t, r, b));
      if (kind == L"clip") mode = RGN_AND;
    } else if (kind == L"polygon") {
      const int count = number();
      if (count < 3) throw UsageError("shape: a polygon needs three points");
      std::vector<POINT> points;
      for (int k = 0; k < count; ++k) {
        const int x = number(), y = number();
        points.push_back(POINT{x, y});
      }
      part.reset(CreatePolygonRgn(points.data(), count, ALTERNATE));
    } else {
      throw UsageError("shape: unknown part " + ToUtf8(kind));
    }
    if (!part) throw std::runtime_error("shape: the platform refused the region");
    if (!result) {
      if (mode == RGN_AND) throw UsageError("shape: clip needs a shape before it");
      result = std::move(part);
    } else {
      CombineRgn(result.get(), result.get(), part.get(), mode);
    }
  }
  Print(RegionRectsJson(result.get()));
  return 0;
}

int CmdTooltips(const Args&) {
  std::string out = "[";
  bool first = true;
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) != L"tooltips_class32") continue;
    RECT rect{};
    GetWindowRect(window, &rect);
    if (!first) out += ",";
    first = false;
    out += "{\"hwnd\":" + HandleJson(window) +
           ",\"visible\":" + Bool(IsWindowVisible(window) != FALSE) +
           ",\"text\":" + Quote(TextOf(window)) + ",\"rect\":" + RectJson(rect) +
           ",\"owner\":" + HandleJson(GetWindow(window, GW_OWNER)) + "}";
  }
  Print(out + "]");
  return 0;
}

int CmdForeground(const Args&) {
  HWND window = GetForegroundWindow();
  Print(window == nullptr ? std::string("null") : WindowJson(window, -1));
  return 0;
}

// The input state of the thread that owns the window: its active and focus windows, the window
// that holds the mouse capture and whether a menu is being tracked.
int CmdInput(const Args& args) {
  RequireArgs(args, 1, "input WINDOW");
  const DWORD thread = GetWindowThreadProcessId(FindTarget(args[0]), nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread, &info)) throw std::runtime_error("GetGUIThreadInfo failed");
  Print("{\"active\":" + HandleJson(info.hwndActive) + ",\"focus\":" + HandleJson(info.hwndFocus) +
        ",\"capture\":" + HandleJson(info.hwndCapture) +
        ",\"menu\":" + Bool((info.flags & GUI_INMENUMODE) != 0) +
        ",\"foreground\":" + HandleJson(GetForegroundWindow()) + "}");
  return 0;
}

// A message answered by another process's window, with a time-out so that a hung window of the
// program under test does not hang the probe.
LRESULT SendState(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &answer)) {
    return 0;
  }
  return static_cast<LRESULT>(answer);
}

int CmdChildren(const Args& args) {
  RequireArgs(args, 1, "children WINDOW");
  std::string out = "[";
  bool first = true;
  for (HWND child : ChildWindows(FindTarget(args[0]))) {
    RECT rect{};
    GetWindowRect(child, &rect);
    if (!first) out += ",\n";
    first = false;
    out += "{\"hwnd\":" + HandleJson(child) + ",\"class\":" + Quote(ClassOf(child)) +
           ",\"text\":" + Quote(TextOf(child)) + ",\"rect\":" + RectJson(rect) +
           ",\"id\":" + std::to_string(GetDlgCtrlID(child)) +
           ",\"visible\":" + Bool(IsWindowVisible(child) != FALSE) +
           ",\"enabled\":" + Bool(IsWindowEnabled(child) != FALSE) + ",\"style\":" +
           std::to_string(static_cast<unsigned long>(GetWindowLongPtrW(child, GWL_STYLE))) +
           ",\"checked\":" +
           Bool(ClassOf(child) == L"Button" && SendState(child, BM_GETCHECK) == BST_CHECKED) + "}";
  }
  Print(out + "]");
  return 0;
}

// Memory in another process for the list view's answers, freed with the object.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, std::size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    if (address_ == nullptr) throw std::runtime_error("VirtualAllocEx failed");
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  [[nodiscard]] void* get() const { return address_; }

 private:
  HANDLE process_;
  void* address_;
};

struct ProcessCloser {
  void operator()(HANDLE process) const noexcept { CloseHandle(process); }
};

// The rows of a list view (LVM_GETITEMCOUNT, LVM_GETITEMTEXTW), its column count and the
// selected row (LVM_GETNEXTITEM), read from another process through memory allocated there.
int CmdListView(const Args& args) {
  RequireArgs(args, 1, "listview WINDOW");
  HWND view = FindTarget(args[0]);
  DWORD pid = 0;
  GetWindowThreadProcessId(view, &pid);
  std::unique_ptr<std::remove_pointer_t<HANDLE>, ProcessCloser> process(OpenProcess(
      PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
      pid));
  if (!process) throw std::runtime_error("OpenProcess failed");
  constexpr int kTextChars = 256;
  RemoteBuffer item(process.get(), sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
  auto* remoteText = static_cast<wchar_t*>(item.get()) + sizeof(LVITEMW) / sizeof(wchar_t);
  HWND header = reinterpret_cast<HWND>(SendState(view, LVM_GETHEADER));
  const auto columns =
      static_cast<int>(header != nullptr ? SendState(header, HDM_GETITEMCOUNT) : 0);
  const auto count = static_cast<int>(SendState(view, LVM_GETITEMCOUNT));
  std::string widths = "[";
  for (int column = 0; column < columns; ++column) {
    if (column > 0) widths += ",";
    widths += std::to_string(static_cast<int>(SendState(view, LVM_GETCOLUMNWIDTH, column)));
  }
  widths += "]";
  std::string out = "{\"count\":" + std::to_string(count) +
                    ",\"columns\":" + std::to_string(columns) + ",\"widths\":" + widths +
                    ",\"selected\":" +
                    std::to_string(static_cast<int>(
                        SendState(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))) +
                    ",\"rows\":[";
  for (int row = 0; row < count; ++row) {
    out += row > 0 ? ",[" : "[";
    for (int column = 0; column < columns; ++column) {
      LVITEMW request{};
      request.iSubItem = column;
      request.pszText = remoteText;
      request.cchTextMax = kTextChars;
      SIZE_T done = 0;
      if (!WriteProcessMemory(process.get(), item.get(), &request, sizeof request, &done)) {
        throw std::runtime_error("WriteProcessMemory failed");
      }
      const auto length = static_cast<int>(SendState(
          view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(item.get())));
      wchar_t text[kTextChars] = {};
      if (!ReadProcessMemory(process.get(), remoteText, text, sizeof text, &done)) {
        throw std::runtime_error("ReadProcessMemory failed");
      }
      if (column > 0) out += ",";
      out += Quote(
          std::wstring_view(text, static_cast<std::size_t>(std::clamp(length, 0, kTextChars - 1))));
    }
    out += "]";
  }
  Print(out + "]}");
  return 0;
}

// The client area of a window in screen coordinates.
int CmdClient(const Args& args) {
  RequireArgs(args, 1, "client WINDOW");
  HWND window = FindTarget(args[0]);
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  Print("{\"client\":" + RectJson(client) + "}");
  return 0;
}

int CmdClick(const Args& args) {
  RequireArgs(args, 2, "click WINDOW BUTTON-TEXT");
  HWND parent = FindTarget(args[0]);
  for (HWND child : ChildWindows(parent)) {
    if (TextOf(child) == args[1]) {
      // Posted, not sent: the click may open a modal loop that would block the probe.
      PostMessageW(child, BM_CLICK, 0, 0);
      Print("{\"clicked\":" + HandleJson(child) + "}");
      return 0;
    }
  }
  throw std::runtime_error("no control with the text " + ToUtf8(args[1]));
}

int CmdClose(const Args& args) {
  RequireArgs(args, 1, "close WINDOW");
  HWND window = FindTarget(args[0]);
  PostMessageW(window, WM_CLOSE, 0, 0);
  Print("{\"closed\":" + HandleJson(window) + "}");
  return 0;
}

// Paints a window and its controls again, whole, and waits until it has: what it shows then is
// what it paints from its state, whatever a partial repaint left before.
int CmdRedraw(const Args& args) {
  RequireArgs(args, 1, "redraw WINDOW");
  HWND window = FindTarget(args[0]);
  const bool redrawn = RedrawWindow(window, nullptr, nullptr,
                                    RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN |
                                        RDW_UPDATENOW) != FALSE;
  Print(std::string("{\"redrawn\":") + Bool(redrawn) + "}");
  return redrawn ? 0 : 1;
}

// A message posted to a window, as another program sends its notices.
int CmdPost(const Args& args) {
  RequireArgs(args, 3, "post WINDOW MESSAGE WPARAM");
  HWND window = FindTarget(args[0]);
  const auto message = static_cast<UINT>(ParseLong(args[1]));
  const auto wparam = static_cast<WPARAM>(ParseLong(args[2]));
  const bool posted = PostMessageW(window, message, wparam, 0) != FALSE;
  Print(std::string("{\"posted\":") + Bool(posted) + "}");
  return posted ? 0 : 1;
}

// The shell's announcement that the task bar has started again, as a restarted Explorer sends
// it to every top-level window, COUNT times in a row.
int CmdTaskbar(const Args& args) {
  RequireArgs(args, 1, "taskbar COUNT");
  const long count = ParseLong(args[0]);
  const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  if (message == 0) throw std::runtime_error("RegisterWindowMessage(TaskbarCreated) failed");
  long posted = 0;
  for (long i = 0; i < count; ++i) {
    if (PostMessageW(HWND_BROADCAST, message, 0, 0) != FALSE) ++posted;
  }
  Print("{\"posted\":" + std::to_string(posted) + "}");
  return posted == count ? 0 : 1;
}

int CmdDesktop(const Args&) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  POINT cursor{};
  GetCursorPos(&cursor);
  Print("{\"workarea\":" + RectJson(work) + ",\"screen\":[" +
        std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "," +
        std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "],\"virtual\":[" +
        std::to_string(GetSystemMetrics(SM_XVIRTUALSCREEN)) + "," +
        std::to_string(GetSystemMetrics(SM_YVIRTUALSCREEN)) + "," +
        std::to_string(GetSystemMetrics(SM_CXVIRTUALSCREEN)) + "," +
        std::to_string(GetSystemMetrics(SM_CYVIRTUALSCREEN)) + "],\"cursor\":[" +
        std::to_string(cursor.x) + "," + std::to_string(cursor.y) + "]}");
  return 0;
}

// The font the mapper really selects for a requested face name in the Shift-JIS character set:
// GetTextFace answers with the requested name when a substitute applies, so the family and full
// names come from the selected font file itself.
int CmdFont(const Args& args) {
  RequireArgs(args, 1, "font FACE [TEXT]");
  LOGFONTW request{};
  request.lfHeight = -12;
  request.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(request.lfFaceName, args[0].c_str(), LF_FACESIZE);
  Font font(CreateFontIndirectW(&request));
  ScreenDc dc(GetDC(nullptr));
  const HGDIOBJ previous = SelectObject(dc.get(), font.get());
  wchar_t face[LF_FACESIZE] = {};
  const int length = GetTextFaceW(dc.get(), LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  std::wstring family, full;
  if (const UINT size = GetOutlineTextMetricsW(dc.get(), 0, nullptr); size > 0) {
    std::vector<std::byte> buffer(size);
    auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc.get(), size, outline) > 0) {
      auto name = [&](PSTR offset) {
        return std::wstring(reinterpret_cast<const wchar_t*>(
            buffer.data() + reinterpret_cast<std::uintptr_t>(offset)));
      };
      family = name(outline->otmpFamilyName);
      full = name(outline->otmpFullName);
    }
  }
  SIZE extent{};
  if (args.size() > 1) {
    GetTextExtentPoint32W(dc.get(), args[1].c_str(), static_cast<int>(args[1].size()), &extent);
  }
  SelectObject(dc.get(), previous);
  Print("{\"requested\":" + Quote(args[0]) + ",\"width\":" + std::to_string(extent.cx) +
        ",\"face\":" +
        Quote(std::wstring_view(face, static_cast<std::size_t>(length > 0 ? length - 1 : 0))) +
        ",\"family\":" + Quote(family) + ",\"full\":" + Quote(full) +
        ",\"charset\":" + std::to_string(metrics.tmCharSet) + "}");
  return 0;
}

// Keeps the Wine session alive between probe calls, so that each call is quick; ended by the
// test's wineserver -k.
int CmdIdle(const Args&) {
  Print("{\"idle\":true}");
  Sleep(INFINITE);
  return 0;
}

struct OwnWindowState {
  COLORREF color = RGB(0, 128, 0);
  bool record = false;  // the window counts the mouse presses it receives, in its caption
  int left = 0, right = 0, middle = 0;
  bool hotkey = false;  // it holds a system-wide hotkey and counts its presses too
  int hotkeys = 0;
};

// The counts as the window's caption, a JSON object, so that "window" reads them back.
void ShowPresses(HWND window, const OwnWindowState& state) {
  std::string json = "{\"left\":" + std::to_string(state.left) +
                     ",\"right\":" + std::to_string(state.right) +
                     ",\"middle\":" + std::to_string(state.middle);
  if (state.hotkey) json += ",\"hotkeys\":" + std::to_string(state.hotkeys);
  json += "}";
  SetWindowTextA(window, json.c_str());
}

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      const auto* state =
          reinterpret_cast<const OwnWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      SetDCBrushColor(dc, state != nullptr ? state->color : RGB(0, 128, 0));
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      auto* state = reinterpret_cast<OwnWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      if (state != nullptr && state->record) {
        int& count = message == WM_LBUTTONDOWN   ? state->left
                     : message == WM_RBUTTONDOWN ? state->right
                                                 : state->middle;
        ++count;
        ShowPresses(window, *state);
      }
      return DefWindowProcW(window, message, wparam, lparam);
    }
    case WM_HOTKEY: {
      auto* state = reinterpret_cast<OwnWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      if (state != nullptr && state->hotkey) {
        ++state->hotkeys;
        ShowPresses(window, *state);
      }
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// An ordinary (not topmost) window of another program that takes the foreground: a plain popup
// filled with one colour, until it is closed. Prints its handle once it is shown. A recording
// window counts the presses of each mouse button that reach it.
// With a hotkey (MOD_ flags and a virtual-key code) the window registers it first, as another
// program that holds the combination, and says whether it got it.
struct HeldHotkey {
  UINT modifiers = 0;
  UINT key = 0;
};

int RunOwnWindow(const Args& args, bool record, std::optional<HeldHotkey> hotkey = std::nullopt) {
  const int l = static_cast<int>(ParseLong(args[0])), t = static_cast<int>(ParseLong(args[1]));
  const int r = static_cast<int>(ParseLong(args[2])), b = static_cast<int>(ParseLong(args[3]));
  OwnWindowState state{static_cast<COLORREF>(ParseLong(args[4]))};
  state.record = record;
  const std::wstring title = args.size() > 5 ? args[5] : L"Probe window";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = OwnWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"QuilloProbeWindow";
  if (RegisterClassExW(&windowClass) == 0) throw std::runtime_error("RegisterClassEx failed");
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_POPUP, l, t, r - l,
                                b - t, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) throw std::runtime_error("CreateWindowEx failed");
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  bool registered = false;
  if (hotkey) {
    registered = RegisterHotKey(window, 1, hotkey->modifiers, hotkey->key) != FALSE;
    state.hotkey = true;
  }
  if (record) ShowPresses(window, state);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  UpdateWindow(window);
  Print("{\"hwnd\":" + HandleJson(window) +
        (hotkey ? std::string(",\"hotkey\":") + Bool(registered) : std::string()) + "}");
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int CmdOwnWindow(const Args& args) {
  RequireArgs(args, 5, "own-window L T R B COLOR [TITLE]");
  return RunOwnWindow(args, false);
}

int CmdRecorder(const Args& args) {
  RequireArgs(args, 5, "recorder L T R B COLOR");
  return RunOwnWindow(args, true);
}

int CmdHotkey(const Args& args) {
  RequireArgs(args, 7, "hotkey L T R B COLOR MODIFIERS KEY");
  const HeldHotkey hotkey{static_cast<UINT>(ParseLong(args[5])),
                          static_cast<UINT>(ParseLong(args[6]))};
  return RunOwnWindow(Args(args.begin(), args.begin() + 5), true, hotkey);
}

int CmdActivate(const Args& args) {
  RequireArgs(args, 1, "activate WINDOW");
  HWND window = FindTarget(args[0]);
  const bool done = SetForegroundWindow(window) != FALSE;
  Print(std::string("{\"activated\":") + Bool(done) + "}");
  return done ? 0 : 1;
}

// --- Monitors ---------------------------------------------------------------------------------

template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (module == nullptr) module = LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Monitor rectangles in physical pixels, as the per-monitor aware program under test sees them,
// where the platform knows DPI awareness at all.
void SeePhysicalPixels() {
  using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (const auto set = SystemFunction<SetContext>(L"user32.dll", "SetThreadDpiAwarenessContext")) {
    set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
}

// The effective DPI of a monitor, or 0 where the platform has no GetDpiForMonitor.
unsigned MonitorDpi(HMONITOR monitor) {
  using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  const auto get = SystemFunction<GetDpi>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (get == nullptr || FAILED(get(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y))) return 0;
  return x;
}

std::string MonitorJson(HMONITOR monitor) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) throw std::runtime_error("GetMonitorInfo failed");
  const unsigned dpi = MonitorDpi(monitor);
  return "{\"device\":" + Quote(std::wstring_view(info.szDevice)) +
         ",\"monitor\":" + RectJson(info.rcMonitor) + ",\"work\":" + RectJson(info.rcWork) +
         ",\"primary\":" + Bool((info.dwFlags & MONITORINFOF_PRIMARY) != 0) +
         ",\"dpi\":" + (dpi != 0 ? std::to_string(dpi) : std::string("null")) + "}";
}

std::vector<HMONITOR> Monitors() {
  std::vector<HMONITOR> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

std::string MonitorsJson() {
  std::string out = "[";
  for (HMONITOR monitor : Monitors()) {
    if (out.size() > 1) out += ",";
    out += MonitorJson(monitor);
  }
  return out + "]";
}

int CmdMonitors(const Args&) {
  SeePhysicalPixels();
  Print(MonitorsJson());
  return 0;
}

// The monitor that holds a point (MONITOR_DEFAULTTONULL): null where none does.
int CmdFromPoint(const Args& args) {
  RequireArgs(args, 2, "frompoint X Y");
  SeePhysicalPixels();
  const POINT point{ParseLong(args[0]), ParseLong(args[1])};
  HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONULL);
  Print(monitor == nullptr ? std::string("null") : MonitorJson(monitor));
  return 0;
}

// Gives one display device a new mode for now, leaving the stored settings as they are (so that
// "reset" goes back to them): a width and height of 0 detach the device.
int ChangeDisplay(const std::wstring& device, DWORD width, DWORD height, POINT position) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_POSITION;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmPosition.x = position.x;
  mode.dmPosition.y = position.y;
  const LONG result = ChangeDisplaySettingsExW(device.c_str(), &mode, nullptr, 0, nullptr);
  if (result != DISP_CHANGE_SUCCESSFUL) {
    throw std::runtime_error("ChangeDisplaySettingsEx: " + std::to_string(result));
  }
  Print("{\"changed\":" + Quote(device) + "}");
  return 0;
}

int CmdDetach(const Args& args) {
  RequireArgs(args, 1, "detach DEVICE");
  return ChangeDisplay(args[0], 0, 0, POINT{0, 0});
}

int CmdSetMode(const Args& args) {
  RequireArgs(args, 5, "setmode DEVICE W H X Y");
  return ChangeDisplay(args[0], static_cast<DWORD>(ParseLong(args[1])),
                       static_cast<DWORD>(ParseLong(args[2])),
                       POINT{ParseLong(args[3]), ParseLong(args[4])});
}

// Applies the stored display settings again: the layout the session started with.
int CmdReset(const Args&) {
  const LONG applied = ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
  if (applied != DISP_CHANGE_SUCCESSFUL) {
    throw std::runtime_error("ChangeDisplaySettingsEx: " + std::to_string(applied));
  }
  Print("{\"reset\":true}");
  return 0;
}

// --- Watching the messages of a display change -------------------------------------------------

// One JSON line per event, from two threads, each with the wall-clock time in milliseconds since
// 1970 so that the test can set it beside the moments it changed the display.
class EventLog {
 public:
  void Write(const std::string& fields) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::lock_guard<std::mutex> lock(mutex_);
    Print("{\"t\":" + std::to_string(now) + "," + fields + "}");
  }

 private:
  std::mutex mutex_;
};

struct WatchedWindow {
  EventLog* log;
  const char* name;
};

struct KeyCloser {
  void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

struct EventCloser {
  void operator()(HANDLE event) const noexcept { CloseHandle(event); }
};
using Event = std::unique_ptr<std::remove_pointer_t<HANDLE>, EventCloser>;

// A registry key whose changes (values and subkeys, the whole tree) signal an event, armed again
// after each signal.
class KeyWatch {
 public:
  KeyWatch(const wchar_t* path, const char* name)
      : name_(name), event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_NOTIFY, &key) == ERROR_SUCCESS) {
      key_.reset(key);
    }
    Arm();
  }
  void Arm() {
    if (key_) {
      RegNotifyChangeKeyValue(key_.get(), TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                              event_.get(), TRUE);
    }
  }
  [[nodiscard]] HANDLE event() const { return event_.get(); }
  [[nodiscard]] const char* name() const { return name_; }

 private:
  const char* name_;
  Event event_;
  Key key_;
};

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
  }
  if (const auto* watched =
          reinterpret_cast<const WatchedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    watched->log->Write("\"window\":" + Quote(std::string_view(watched->name)) +
                        ",\"msg\":" + std::to_string(message) +
                        ",\"wparam\":" + std::to_string(static_cast<unsigned long long>(wparam)) +
                        ",\"lparam\":" + std::to_string(static_cast<long long>(lparam)));
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    SetDCBrushColor(dc, RGB(255, 0, 255));
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Logs every message that two top-level windows receive for SECONDS: a visible topmost tool window
// at L T R B and a hidden window, as a program keeps for its tray icon. A thread without a message
// loop reads the monitors every 50 ms and logs each new layout, to tell when the platform's answers
// change without any message being handled. The loop also logs each change of the registry keys
// where the platform lists its display devices. The first line names the two windows.
int CmdWatch(const Args& args) {
  RequireArgs(args, 5, "watch SECONDS L T R B");
  SeePhysicalPixels();
  const DWORD milliseconds = static_cast<DWORD>(ParseLong(args[0])) * 1000;
  const int l = static_cast<int>(ParseLong(args[1])), t = static_cast<int>(ParseLong(args[2]));
  const int r = static_cast<int>(ParseLong(args[3])), b = static_cast<int>(ParseLong(args[4]));
  EventLog log;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WatchProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"QuilloProbeWatch";
  if (RegisterClassExW(&windowClass) == 0) throw std::runtime_error("RegisterClassEx failed");
  WatchedWindow visibleState{&log, "visible"}, hiddenState{&log, "hidden"};
  HWND visible = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                 windowClass.lpszClassName, L"Probe watch", WS_POPUP, l, t, r - l,
                                 b - t, nullptr, nullptr, instance, &visibleState);
  HWND hidden =
      CreateWindowExW(0, windowClass.lpszClassName, L"Probe watch (hidden)", WS_OVERLAPPEDWINDOW, 0,
                      0, 100, 100, nullptr, nullptr, instance, &hiddenState);
  if (visible == nullptr || hidden == nullptr) throw std::runtime_error("CreateWindowEx failed");
  ShowWindow(visible, SW_SHOWNOACTIVATE);
  UpdateWindow(visible);
  log.Write("\"visible\":" + HandleJson(visible) + ",\"hidden\":" + HandleJson(hidden) +
            ",\"monitors\":" + MonitorsJson());

  const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread reader([&log, stop] {
    SeePhysicalPixels();
    std::string last = MonitorsJson();
    while (WaitForSingleObject(stop, 50) == WAIT_TIMEOUT) {
      std::string now = MonitorsJson();
      if (now != last) log.Write("\"layout\":" + now);
      last = std::move(now);
    }
  });
  KeyWatch keys[] = {{L"HARDWARE\\DEVICEMAP\\VIDEO", "devicemap"},
                     {L"System\\CurrentControlSet\\Enum\\DISPLAY", "enum"}};
  const HANDLE events[] = {keys[0].event(), keys[1].event()};
  constexpr DWORD kKeys = 2;
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG message{};
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    const DWORD woken =
        MsgWaitForMultipleObjects(kKeys, events, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    if (woken < WAIT_OBJECT_0 + kKeys) {
      KeyWatch& key = keys[woken - WAIT_OBJECT_0];
      log.Write("\"registry\":" + Quote(std::string_view(key.name())));
      key.Arm();
    }
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.hwnd == nullptr) {
        log.Write("\"window\":\"thread\",\"msg\":" + std::to_string(message.message));
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  SetEvent(stop);
  reader.join();
  CloseHandle(stop);
  DestroyWindow(visible);
  DestroyWindow(hidden);
  log.Write("\"end\":true");
  return 0;
}

constexpr const char* kUsage =
    "usage: probe COMMAND ...\n"
    "  list [CLASS]              top-level windows in z-order, topmost first\n"
    "  window WINDOW             one window\n"
    "  children WINDOW           child windows (class, text, rect, id, style, check state)\n"
    "  listview WINDOW           a list view's rows of texts and its selected row\n"
    "  client WINDOW             the client area in screen coordinates\n"
    "  region WINDOW             the window region as rectangles (window coordinates)\n"
    "  ptin WINDOW X Y ...       PtInRegion for each point\n"
    "  shape PARTS...            rectangles of a region built by the platform\n"
    "  tooltips                  tooltip windows with their texts\n"
    "  foreground                the foreground window\n"
    "  input WINDOW              active, focus and capture windows of the window's thread\n"
    "  desktop                   work area, screen size, virtual screen, cursor\n"
    "  monitors                  each monitor: device, rect, work area, primary, DPI\n"
    "  frompoint X Y             the monitor that holds the point, or null\n"
    "  detach DEVICE             take a display device (e.g. \\\\.\\DISPLAY2) off the desktop\n"
    "  setmode DEVICE W H X Y    give a display device a size and a place\n"
    "  reset                     apply the stored display settings again\n"
    "  watch SECONDS L T R B     log every message of a visible topmost and a hidden window,\n"
    "                            every new layout of the monitors and every change of the\n"
    "                            display devices' registry keys, as JSON lines\n"
    "  font FACE [TEXT]                 the font selected for FACE in Shift-JIS\n"
    "  click WINDOW TEXT         click the child button with TEXT\n"
    "  close WINDOW              post WM_CLOSE\n"
    "  post WINDOW MSG WPARAM    post a message (lParam 0)\n"
    "  redraw WINDOW             paint a window and its controls again, whole\n"
    "  activate WINDOW           SetForegroundWindow\n"
    "  taskbar COUNT             broadcast \"TaskbarCreated\" COUNT times\n"
    "  own-window L T R B COLOR [TITLE]   an ordinary window that takes the foreground\n"
    "  recorder L T R B COLOR    the same, with the counts of the mouse presses it\n"
    "                            received as its caption ({\"left\":N,\"right\":N,\"middle\":N})\n"
    "  hotkey L T R B COLOR MODIFIERS KEY   a recorder that holds the hotkey (MOD_ flags,\n"
    "                            virtual-key code) and counts its presses (\"hotkeys\")\n"
    "  idle                      wait until ended (keeps the Wine session running)\n"
    "WINDOW is a handle (decimal or 0x hex) or a window class name.\n";

int Run(const Args& all) {
  if (all.empty()) throw UsageError(kUsage);
  const std::wstring command = all[0];
  const Args args(all.begin() + 1, all.end());
  struct Entry {
    const wchar_t* name;
    int (*run)(const Args&);
  };
  static constexpr Entry kCommands[] = {
      {L"list", CmdList},         {L"window", CmdWindow},         {L"children", CmdChildren},
      {L"region", CmdRegion},     {L"ptin", CmdPtInRegion},       {L"shape", CmdShape},
      {L"tooltips", CmdTooltips}, {L"foreground", CmdForeground}, {L"desktop", CmdDesktop},
      {L"font", CmdFont},         {L"click", CmdClick},           {L"close", CmdClose},
      {L"activate", CmdActivate}, {L"own-window", CmdOwnWindow},  {L"idle", CmdIdle},
      {L"recorder", CmdRecorder}, {L"input", CmdInput},           {L"taskbar", CmdTaskbar},
      {L"listview", CmdListView}, {L"client", CmdClient},         {L"post", CmdPost},
      {L"monitors", CmdMonitors}, {L"frompoint", CmdFromPoint},   {L"detach", CmdDetach},
      {L"setmode", CmdSetMode},   {L"reset", CmdReset},           {L"watch", CmdWatch},
      {L"hotkey", CmdHotkey},     {L"redraw", CmdRedraw},
  };
  for (const Entry& entry : kCommands) {
    if (command == entry.name) return entry.run(args);
  }
  throw UsageError(kUsage);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    return Run(Args(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "probe: %s\n", error.what());
    return 2;
  }
}
