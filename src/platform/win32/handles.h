#pragma once
// Owners for the window system's handles: one deleter per handle type, so that every handle the
// toolkit creates is released exactly once.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { ::DeleteObject(object); }
};

struct KernelHandleDeleter {
  void operator()(HANDLE handle) const noexcept { ::CloseHandle(handle); }
};

struct WindowDeleter {
  void operator()(HWND window) const noexcept { ::DestroyWindow(window); }
};

struct MenuDeleter {
  void operator()(HMENU menu) const noexcept { ::DestroyMenu(menu); }
};

struct IconDeleter {
  void operator()(HICON icon) const noexcept { ::DestroyIcon(icon); }
};

struct WinEventHookDeleter {
  void operator()(HWINEVENTHOOK hook) const noexcept { ::UnhookWinEvent(hook); }
};

struct WindowsHookDeleter {
  void operator()(HHOOK hook) const noexcept { ::UnhookWindowsHookEx(hook); }
};

struct FindDeleter {
  void operator()(HANDLE find) const noexcept { ::FindClose(find); }
};

template <typename Handle, typename Deleter>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

using UniqueRgn = UniqueHandle<HRGN, GdiObjectDeleter>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectDeleter>;
using UniqueWindow = UniqueHandle<HWND, WindowDeleter>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleDeleter>;
using UniqueMenu = UniqueHandle<HMENU, MenuDeleter>;  // destroys its submenus with it
using UniqueIcon = UniqueHandle<HICON, IconDeleter>;
using UniqueWinEventHook = UniqueHandle<HWINEVENTHOOK, WinEventHookDeleter>;
using UniqueWindowsHook = UniqueHandle<HHOOK, WindowsHookDeleter>;
using UniqueFind = UniqueHandle<HANDLE, FindDeleter>;  // FindFirstFile's search

}  // namespace win32
