#pragma once
// The notification area (tray) of the task bar: icons added, changed and removed by identifier,
// and the shell's mouse notifications for them, delivered on the user-interface thread.

#include <cstdint>
#include <string>

namespace ui {

// An icon image, named by the program's icon resource ("ICON1"). An empty name is no image.
struct IconImage {
  std::string resource;
  [[nodiscard]] bool empty() const { return resource.empty(); }
  friend bool operator==(const IconImage&, const IconImage&) = default;
};

// What one icon in the notification area shows.
struct TrayIconData {
  std::int32_t id = 0;  // unique among the program's icons
  IconImage icon;
  std::string tip;  // UTF-8, already cut to what the shell takes; empty: no tooltip is sent
  friend bool operator==(const TrayIconData&, const TrayIconData&) = default;
};

// How the shell answered. A time-out (the platform's ERROR_TIMEOUT, 1460) means the shell was too
// busy to answer in time; the request may or may not have been carried out.
enum class ShellResult : std::uint8_t { Ok, TimedOut, Failed };

// The mouse messages the shell reports for an icon (the platform's own values).
namespace tray_messages {
inline constexpr std::uint32_t kMouseMove = 0x200;
inline constexpr std::uint32_t kLeftDown = 0x201;
inline constexpr std::uint32_t kLeftUp = 0x202;
inline constexpr std::uint32_t kLeftDblClk = 0x203;
inline constexpr std::uint32_t kRightDown = 0x204;
inline constexpr std::uint32_t kRightUp = 0x205;
inline constexpr std::uint32_t kRightDblClk = 0x206;
inline constexpr std::uint32_t kMiddleDown = 0x207;
inline constexpr std::uint32_t kMiddleUp = 0x208;
}  // namespace tray_messages

// Events from the shell. Every call arrives on the user-interface thread.
class NotificationEvents {
 public:
  NotificationEvents() = default;
  NotificationEvents(const NotificationEvents&) = delete;
  NotificationEvents& operator=(const NotificationEvents&) = delete;

  // A mouse message for the icon with that identifier; the identifier may be unknown.
  virtual void onTrayNotify(std::int32_t id, std::uint32_t mouseMessage) = 0;
  // The shell started again (after a crash of the task bar) and shows none of the icons any more.
  virtual void onShellRestarted() = 0;

 protected:
  ~NotificationEvents() = default;
};

class NotificationArea {
 public:
  NotificationArea() = default;
  NotificationArea(const NotificationArea&) = delete;
  NotificationArea& operator=(const NotificationArea&) = delete;
  virtual ~NotificationArea() = default;

  virtual ShellResult add(const TrayIconData& icon) = 0;
  virtual ShellResult modify(const TrayIconData& icon) = 0;
  virtual ShellResult remove(std::int32_t id) = 0;
};

}  // namespace ui
