#include "platform/win32/hint_control.h"

#include <commctrl.h>

#include <utility>

#include "platform/win32/dialog_support.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_libraries.h"

namespace win32 {
namespace {

TTTOOLINFOW ToolOf(HWND window) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // The tool is the window itself: it covers the whole client area whatever size the window
  // takes, and the control watches the window's mouse messages on its own.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  return tool;
}

// The system's hint font (the status font, which tooltips take) made for `dpi`: asked of the
// system for that DPI where it can answer (Windows 10 from 1607 on), else the font for the
// system's DPI scaled to it.
HFONT MakeHintFont(UINT dpi) {
  using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (auto forDpi = SystemFunction<ForDpiFn>(L"user32.dll", "SystemParametersInfoForDpi");
      forDpi != nullptr &&
      forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) != FALSE) {
    return ::CreateFontIndirectW(&metrics.lfStatusFont);
  }
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == FALSE) {
    return nullptr;
  }
  metrics.lfStatusFont.lfHeight = ::MulDiv(metrics.lfStatusFont.lfHeight, static_cast<int>(dpi),
                                           static_cast<int>(DpiOf(nullptr)));
  return ::CreateFontIndirectW(&metrics.lfStatusFont);
}

}  // namespace

HintControl::HintControl(HINSTANCE instance, HWND owner,
                         std::function<void(std::function<void()>)> schedule)
    : instance_(instance), owner_(owner), schedule_(std::move(schedule)) {}

void HintControl::addTool(HWND window) {
  waiting_[window];
  scheduleBuild();
}

void HintControl::removeTool(HWND window) {
  if (waiting_.erase(window) > 0 || !tip_) return;
  TTTOOLINFOW tool = ToolOf(window);
  ::SendMessageW(tip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintControl::setText(HWND window, const std::wstring& text) {
  if (const auto waiting = waiting_.find(window); waiting != waiting_.end()) {
    waiting->second = text;
    return;
  }
  if (!tip_) return;
  TTTOOLINFOW tool = ToolOf(window);
  std::wstring copy = text;  // the control copies the text; it only wants a writable pointer
  tool.lpszText = copy.data();
  ::SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintControl::setDelay(unsigned ms) {
  delayMs_ = ms;
  if (!tip_) return;
  const auto value = static_cast<WORD>(ms > 0x7FFF ? 0x7FFF : ms);
  ::SendMessageW(tip_.get(), TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(value, 0));
}

void HintControl::useDpi(UINT dpi) {
  if (!tip_ || dpi == 0 || dpi == fontDpi_) return;
  auto made = fonts_.find(dpi);
  if (made == fonts_.end()) {
    UniqueHandle<HFONT, GdiObjectDeleter> created(MakeHintFont(dpi));
    if (!created) return;  // the tip keeps the font it has
    made = fonts_.emplace(dpi, std::move(created)).first;
  }
  ::SendMessageW(tip_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(made->second.get()), FALSE);
  // A tip on the screen takes the size of its text in the new font.
  ::SendMessageW(tip_.get(), TTM_UPDATE, 0, 0);
  fontDpi_ = dpi;
}

HWND HintControl::handle() {
  build();
  return tip_.get();
}

void HintControl::scheduleBuild() {
  if (buildScheduled_) return;
  schedule_([this] {
    buildScheduled_ = false;
    build();
  });
  buildScheduled_ = true;
}

void HintControl::build() {
  if (!tip_) {
    UseCommonControls();
    // Always-tip: lines are tool windows that are seldom active, and their hints show regardless.
    tip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                                 instance_, nullptr));
    if (!tip_) ThrowLastError("CreateWindowEx(tooltips_class32)");
    setDelay(delayMs_);
    // The control starts with the system's hint font, made for the system's DPI: a desktop whose
    // monitors all have that DPI never changes it.
    fontDpi_ = DpiOf(nullptr);
  }
  while (!waiting_.empty()) {
    const auto next = waiting_.extract(waiting_.begin());
    if (::IsWindow(next.key())) addToControl(next.key(), next.mapped());
  }
}

void HintControl::addToControl(HWND window, const std::wstring& text) {
  TTTOOLINFOW tool = ToolOf(window);
  std::wstring copy = text;
  tool.lpszText = copy.data();
  if (::SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
    ThrowLastError("TTM_ADDTOOL");
  }
}

}  // namespace win32
