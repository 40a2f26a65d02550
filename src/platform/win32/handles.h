#pragma once
// Owners for the window system's handles: one deleter per handle type, so that every handle the
// toolkit creates is released exactly once, and the ledger's count of each kind it holds.

#include <windows.h>

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/win32/handle_ledger.h"

namespace win32 {

struct GdiObjectDeleter {
  static constexpr HandleKind kKind = HandleKind::GdiObject;
  void operator()(HGDIOBJ object) const noexcept { ::DeleteObject(object); }
};

struct KernelHandleDeleter {
  static constexpr HandleKind kKind = HandleKind::Uncounted;
  void operator()(HANDLE handle) const noexcept { ::CloseHandle(handle); }
};

struct WindowDeleter {
  static constexpr HandleKind kKind = HandleKind::Uncounted;
  void operator()(HWND window) const noexcept { ::DestroyWindow(window); }
};

struct MenuDeleter {
  static constexpr HandleKind kKind = HandleKind::Menu;
  void operator()(HMENU menu) const noexcept { ::DestroyMenu(menu); }
};

struct IconDeleter {
  static constexpr HandleKind kKind = HandleKind::Icon;
  void operator()(HICON icon) const noexcept { ::DestroyIcon(icon); }
};

struct WinEventHookDeleter {
  static constexpr HandleKind kKind = HandleKind::Uncounted;
  void operator()(HWINEVENTHOOK hook) const noexcept { ::UnhookWinEvent(hook); }
};

struct WindowsHookDeleter {
  static constexpr HandleKind kKind = HandleKind::Uncounted;
  void operator()(HHOOK hook) const noexcept { ::UnhookWindowsHookEx(hook); }
};

struct FindDeleter {
  static constexpr HandleKind kKind = HandleKind::Uncounted;
  void operator()(HANDLE find) const noexcept { ::FindClose(find); }
};

struct RegistryKeyDeleter {
  static constexpr HandleKind kKind = HandleKind::Uncounted;
  void operator()(HKEY key) const noexcept { ::RegCloseKey(key); }
};

// The one owner of a handle: move-only, destroys it with the deleter, and keeps the ledger's
// count of its kind. A null handle is no handle and counts nothing.
template <typename Handle, typename Deleter>
class UniqueHandle {
  static_assert(std::is_pointer_v<Handle>);

 public:
  UniqueHandle() noexcept = default;
  UniqueHandle(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): as unique_ptr
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {
    if (handle_ != nullptr) CountTaken(Deleter::kKind);
  }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  [[nodiscard]] Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }
  friend bool operator==(const UniqueHandle& owner, std::nullptr_t) noexcept {
    return owner.handle_ == nullptr;
  }

  void reset(Handle handle = nullptr) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (handle_ != nullptr) CountTaken(Deleter::kKind);
    if (old != nullptr) {
      Deleter{}(old);
      CountReleased(Deleter::kKind);
    }
  }

  // The handle goes to the window system, which destroys it from now on; it leaves the ledger.
  [[nodiscard]] Handle release() noexcept {
    if (handle_ != nullptr) CountReleased(Deleter::kKind);
    return std::exchange(handle_, nullptr);
  }

 private:
  Handle handle_ = nullptr;
};

using UniqueRgn = UniqueHandle<HRGN, GdiObjectDeleter>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectDeleter>;
using UniqueWindow = UniqueHandle<HWND, WindowDeleter>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleDeleter>;
using UniqueMenu = UniqueHandle<HMENU, MenuDeleter>;
using UniqueRegistryKey = UniqueHandle<HKEY, RegistryKeyDeleter>;  // destroys its submenus with it
using UniqueIcon = UniqueHandle<HICON, IconDeleter>;
using UniqueWinEventHook = UniqueHandle<HWINEVENTHOOK, WinEventHookDeleter>;
using UniqueWindowsHook = UniqueHandle<HHOOK, WindowsHookDeleter>;
using UniqueFind = UniqueHandle<HANDLE, FindDeleter>;  // FindFirstFile's search

}  // namespace win32
