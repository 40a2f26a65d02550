#include "platform/win32/hint_control.h"

#include <commctrl.h>

#include "platform/win32/system_error.h"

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

HintControl::HintControl(HINSTANCE instance, HWND owner) {
  // Always-tip: lines are tool windows that are seldom active, and their hints show regardless.
  tip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               instance, nullptr));
  if (!tip_) ThrowLastError("CreateWindowEx(tooltips_class32)");
  setDelay(delayMs_);
}

void HintControl::addTool(HWND window) {
  TTTOOLINFOW tool = ToolOf(window);
  wchar_t empty[] = L"";
  tool.lpszText = empty;
  if (::SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
    ThrowLastError("TTM_ADDTOOL");
  }
}

void HintControl::removeTool(HWND window) {
  TTTOOLINFOW tool = ToolOf(window);
  ::SendMessageW(tip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintControl::setText(HWND window, const std::wstring& text) {
  TTTOOLINFOW tool = ToolOf(window);
  std::wstring copy = text;  // the control copies the text; it only wants a writable pointer
  tool.lpszText = copy.data();
  ::SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintControl::setDelay(unsigned ms) {
  delayMs_ = ms;
  const auto value = static_cast<WORD>(ms > 0x7FFF ? 0x7FFF : ms);
  ::SendMessageW(tip_.get(), TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(value, 0));
}

}  // namespace win32
