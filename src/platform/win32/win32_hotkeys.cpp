#include "platform/win32/win32_hotkeys.h"

#include "platform/win32/system_error.h"
#include "platform/win32/window_procedure.h"

namespace win32 {
namespace {

constexpr const wchar_t* kHotkeysWindowClass = L"QuilloHotkeys";
// A key held down sends one WM_HOTKEY, not one per repeat. Windows 7 and later know the flag;
// an older system refuses it, and the key is registered without it then.
constexpr UINT kNoRepeat = 0x4000;  // MOD_NOREPEAT

}  // namespace

UINT HotkeyModifierFlags(std::uint32_t modifiers) {
  UINT flags = 0;
  if ((modifiers & ui::hotkey_modifiers::Alt) != 0) flags |= MOD_ALT;
  if ((modifiers & ui::hotkey_modifiers::Control) != 0) flags |= MOD_CONTROL;
  if ((modifiers & ui::hotkey_modifiers::Shift) != 0) flags |= MOD_SHIFT;
  if ((modifiers & ui::hotkey_modifiers::Win) != 0) flags |= MOD_WIN;
  return flags;
}

Hotkeys::Hotkeys(HINSTANCE instance, ui::HotkeyEvents& events) : events_(events) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(cls);
  cls.lpfnWndProc = &AttachedWindowProc<Hotkeys>;
  cls.hInstance = instance;
  cls.lpszClassName = kHotkeysWindowClass;
  if (::RegisterClassExW(&cls) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowLastError("RegisterClassEx(QuilloHotkeys)");
  }
  window_.reset(::CreateWindowExW(0, kHotkeysWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, this));
  if (!window_) ThrowLastError("CreateWindowEx(QuilloHotkeys)");
}

Hotkeys::~Hotkeys() {
  // Destroying the window would release them too; the system is told first, one by one.
  for (const std::int32_t id : held_) ::UnregisterHotKey(window_.get(), id);
  held_.clear();
  window_.reset();
}

ui::HotkeyResult Hotkeys::add(std::int32_t id, std::uint32_t key, std::uint32_t modifiers) {
  // A window keeps every combination registered under one identifier: the old one goes first.
  remove(id);
  if (key == 0 || key > 0xFF || (modifiers & ~ui::hotkey_modifiers::All) != 0) {
    return ui::HotkeyResult::Refused;
  }
  const UINT flags = HotkeyModifierFlags(modifiers);
  const auto vk = static_cast<UINT>(key);
  BOOL done = ::RegisterHotKey(window_.get(), id, flags | kNoRepeat, vk);
  if (done == FALSE && ::GetLastError() == ERROR_INVALID_PARAMETER) {
    done = ::RegisterHotKey(window_.get(), id, flags, vk);
  }
  if (done == FALSE) {
    return ::GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? ui::HotkeyResult::Taken
                                                               : ui::HotkeyResult::Refused;
  }
  held_.insert(id);
  return ui::HotkeyResult::Registered;
}

void Hotkeys::remove(std::int32_t id) {
  if (held_.erase(id) != 0) ::UnregisterHotKey(window_.get(), id);
}

LRESULT Hotkeys::onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HOTKEY) {
    const auto id = static_cast<std::int32_t>(wParam);
    if (held_.count(id) != 0) events_.onHotkey(id);
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace win32
