/*
 * Watches the registry keys that a display change rewrites and tells a window when they change.
 * Each key gets an auto-reset event, a change request and a thread-pool wait on that event. The
 * pool callback only posts `message_` with the key's index, and the window must call rearm with
 * that index before another notice can arrive. The destructor ends the waits before it closes the
 * keys.
 */
#include "platform/win32/display_watch.h"

namespace win32 {
namespace {

// The keys a display change rewrites: the video devices' map and the monitors' device entries.
constexpr std::array<const wchar_t*, 2> kKeys{L"HARDWARE\\DEVICEMAP\\VIDEO",
                                              L"SYSTEM\\CurrentControlSet\\Enum\\DISPLAY"};
// Reports subkeys added or deleted and values set; with the subtree flag in rearm, this covers
// every key below too.
constexpr DWORD kFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

}  // namespace

DisplayWatch::DisplayWatch(HWND window, UINT message) : window_(window), message_(message) {
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    Watch& watch = watches_[i];
    // Signalled gets only a pointer to this element, so the owner and index it posts must live in
    // it; the array never moves, because the object can be neither copied nor moved.
    watch.owner = this;
    watch.index = i;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKeys[i], 0, KEY_NOTIFY, &watch.key) != ERROR_SUCCESS) {
      // A null key marks the watch as unused, so rearm and the destructor pass over it.
      watch.key = nullptr;
      continue;
    }
    // Auto-reset, so each signal releases the registered wait once and posts one message.
    watch.event = UniqueKernelHandle{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    if (!watch.event) continue;
    rearm(i);
    if (!::RegisterWaitForSingleObject(&watch.wait, watch.event.get(), &DisplayWatch::Signalled,
                                       &watch, INFINITE, WT_EXECUTEDEFAULT)) {
      // Null, so the destructor does not unregister a wait that was never made.
      watch.wait = nullptr;
    }
  }
}

DisplayWatch::~DisplayWatch() {
  for (Watch& watch : watches_) {
    // Waits until a callback under way has returned, so that none runs after this object.
    if (watch.wait != nullptr) ::UnregisterWaitEx(watch.wait, INVALID_HANDLE_VALUE);
    if (watch.key != nullptr) ::RegCloseKey(watch.key);
  }
}

void DisplayWatch::rearm(WPARAM index) noexcept {
  // The index comes back from a posted wParam; any value outside the array is ignored.
  if (index >= watches_.size()) return;
  Watch& watch = watches_[index];
  if (watch.key == nullptr || !watch.event) return;
  ::RegNotifyChangeKeyValue(watch.key, TRUE, kFilter, watch.event.get(), TRUE);
}

void CALLBACK DisplayWatch::Signalled(PVOID context, BOOLEAN /*timedOut*/) noexcept {
  // Runs on a pool thread, so it only posts; the window handles the change and rearms on its own
  // thread.
  const auto* watch = static_cast<const Watch*>(context);
  ::PostMessageW(watch->owner->window_, watch->owner->message_, watch->index, 0);
}

}  // namespace win32
