#pragma once
// The notification area of the headless desktop: the icons it shows with their tips, every
// request the program made, answers scripted by tests, and mouse notifications sent by tests.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "ui/notification_area.h"

namespace headless {

class Desktop;
class NotificationArea;

enum class TrayOp : std::uint8_t { Add, Modify, Delete };

struct TrayCall {
  TrayOp op = TrayOp::Add;
  ui::TrayIconData data;  // only the id for Delete
  ui::ShellResult result = ui::ShellResult::Ok;
};

class Tray {
 public:
  explicit Tray(Desktop& desktop) : desktop_(desktop) {}
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  // The next add (modify) answers this instead of the shell's own answer. With carriedOut the
  // shell still does what was asked, as a busy shell sometimes does after a time-out.
  void scriptAdd(ui::ShellResult result, bool carriedOut = false);
  void scriptModify(ui::ShellResult result, bool carriedOut = false);

  // A mouse message from the shell, as the icon's owner receives it; then posted tasks run.
  // It goes to the channel that added the icon, or to every channel when no icon has the id.
  void notify(std::int32_t id, std::uint32_t mouseMessage);
  // The task bar crashed and came back: every icon is gone, then the restart is announced.
  void restartShell();
  // The same announcement with every icon still on show, as the shell also sends it on other
  // occasions.
  void announceShellRestart();

  // The icons shown now, in the order they were added.
  [[nodiscard]] std::vector<ui::TrayIconData> icons() const;
  [[nodiscard]] const ui::TrayIconData* icon(std::int32_t id) const;
  [[nodiscard]] const std::vector<TrayCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Channels open now.
  [[nodiscard]] std::size_t channels() const { return channels_.size(); }

 private:
  friend class NotificationArea;
  struct Shown {
    NotificationArea* owner;
    ui::TrayIconData data;
  };
  struct Scripted {
    ui::ShellResult result;
    bool carriedOut;
  };

  ui::ShellResult add(NotificationArea& owner, const ui::TrayIconData& icon);
  ui::ShellResult modify(NotificationArea& owner, const ui::TrayIconData& icon);
  ui::ShellResult remove(NotificationArea& owner, std::int32_t id);
  Shown* find(const NotificationArea* owner, std::int32_t id);

  Desktop& desktop_;
  std::vector<NotificationArea*> channels_;
  std::vector<Shown> shown_;
  std::vector<TrayCall> calls_;
  std::deque<Scripted> addScript_;
  std::deque<Scripted> modifyScript_;
};

class NotificationArea final : public ui::NotificationArea {
 public:
  NotificationArea(Tray& tray, ui::NotificationEvents& events);
  ~NotificationArea() override;

  ui::ShellResult add(const ui::TrayIconData& icon) override { return tray_.add(*this, icon); }
  ui::ShellResult modify(const ui::TrayIconData& icon) override {
    return tray_.modify(*this, icon);
  }
  ui::ShellResult remove(std::int32_t id) override { return tray_.remove(*this, id); }

  [[nodiscard]] ui::NotificationEvents& events() { return events_; }

 private:
  Tray& tray_;
  ui::NotificationEvents& events_;
};

}  // namespace headless
