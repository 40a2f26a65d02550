#include "platform/win32/hint_control.h"

#include <commctrl.h>

#include <utility>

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
