#include "platform/win32/handle_ledger.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace win32 {
namespace {

constexpr std::size_t kKinds = 3;

// The one process-wide state of the toolkit: owners are plain values made deep inside functions
// that have no toolkit object at hand, and all they share is these counts. Atomic, so that an
// owner on any thread counts right.
std::array<std::atomic<std::int64_t>, kKinds>& Counts() noexcept {
  static std::array<std::atomic<std::int64_t>, kKinds> counts{};
  return counts;
}

std::atomic<std::int64_t>* CountOf(HandleKind kind) noexcept {
  switch (kind) {
    case HandleKind::Menu:
      return &Counts()[0];
    case HandleKind::Icon:
      return &Counts()[1];
    case HandleKind::GdiObject:
      return &Counts()[2];
    case HandleKind::Uncounted:
      break;
  }
  return nullptr;
}

}  // namespace

void CountTaken(HandleKind kind) noexcept {
  if (auto* count = CountOf(kind)) count->fetch_add(1, std::memory_order_relaxed);
}

void CountReleased(HandleKind kind) noexcept {
  if (auto* count = CountOf(kind)) count->fetch_sub(1, std::memory_order_relaxed);
}

HeldHandles HandlesHeld() noexcept {
  return HeldHandles{.menus = Counts()[0].load(std::memory_order_relaxed),
                     .icons = Counts()[1].load(std::memory_order_relaxed),
                     .gdiObjects = Counts()[2].load(std::memory_order_relaxed)};
}

}  // namespace win32
