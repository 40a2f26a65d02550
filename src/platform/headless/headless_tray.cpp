/*
 * Stands in for the shell's notification area. Each NotificationArea registers itself as a channel
 * when it is built and forwards add, modify and remove to the Tray. The Tray keeps the shown icons
 * under their owner and id and logs every request in calls_ together with its answer. Results
 * scripted separately for add and modify each replace the shell's own answer for one call and
 * decide whether the change is still applied. notify and the restart calls deliver events to the
 * channels and then run the desktop's pending tasks.
 */
#include "platform/headless/headless_tray.h"

#include <algorithm>

#include "platform/headless/headless_desktop.h"

namespace headless {

void Tray::scriptAdd(ui::ShellResult result, bool carriedOut) {
  addScript_.push_back({result, carriedOut});
}

void Tray::scriptModify(ui::ShellResult result, bool carriedOut) {
  modifyScript_.push_back({result, carriedOut});
}

// Icons are matched on both the owner and the id, so two channels can show the same id.
Tray::Shown* Tray::find(const NotificationArea* owner, std::int32_t id) {
  auto it = std::find_if(shown_.begin(), shown_.end(),
                         [&](const Shown& s) { return s.data.id == id && s.owner == owner; });
  return it == shown_.end() ? nullptr : &*it;
}

ui::ShellResult Tray::add(NotificationArea& owner, const ui::TrayIconData& icon) {
  Shown* existing = find(&owner, icon.id);
  // Without a script, adding an id that the owner already shows fails and changes nothing.
  ui::ShellResult result = existing == nullptr ? ui::ShellResult::Ok : ui::ShellResult::Failed;
  bool apply = existing == nullptr;
  if (!addScript_.empty()) {
    result = addScript_.front().result;
    // A scripted failure changes nothing unless carriedOut is set; an applied add of an existing
    // icon replaces its data rather than adding a duplicate.
    apply = result == ui::ShellResult::Ok || addScript_.front().carriedOut;
    addScript_.pop_front();
  }
  if (apply) {
    if (existing != nullptr) {
      existing->data = icon;
    } else {
      shown_.push_back({&owner, icon});
    }
  }
  calls_.push_back({TrayOp::Add, icon, result});
  return result;
}

ui::ShellResult Tray::modify(NotificationArea& owner, const ui::TrayIconData& icon) {
  Shown* existing = find(&owner, icon.id);
  ui::ShellResult result = existing != nullptr ? ui::ShellResult::Ok : ui::ShellResult::Failed;
  bool apply = existing != nullptr;
  if (!modifyScript_.empty()) {
    result = modifyScript_.front().result;
    // Unlike add, a scripted answer never creates an icon here: modify only ever changes an icon
    // that already exists.
    apply =
        existing != nullptr && (result == ui::ShellResult::Ok || modifyScript_.front().carriedOut);
    modifyScript_.pop_front();
  }
  if (apply) existing->data = icon;
  calls_.push_back({TrayOp::Modify, icon, result});
  return result;
}

ui::ShellResult Tray::remove(NotificationArea& owner, std::int32_t id) {
  Shown* existing = find(&owner, id);
  ui::ShellResult result = ui::ShellResult::Failed;
  if (existing != nullptr) {
    // Turns the pointer that find returned back into a position in shown_ so that element can be
    // erased.
    shown_.erase(shown_.begin() + (existing - shown_.data()));
    result = ui::ShellResult::Ok;
  }
  // A Delete call logs only the id, with every other field left at its default.
  ui::TrayIconData data;
  data.id = id;
  calls_.push_back({TrayOp::Delete, data, result});
  return result;
}

void Tray::notify(std::int32_t id, std::uint32_t mouseMessage) {
  // A copy: a handler may open or close a channel.
  std::vector<NotificationArea*> targets;
  for (const Shown& s : shown_) {
    // An icon whose area is gone has a null owner and is skipped, so an id shown only by such
    // icons goes to every channel.
    if (s.data.id == id && s.owner != nullptr) {
      targets.push_back(s.owner);
      break;
    }
  }
  if (targets.empty()) targets = channels_;
  for (NotificationArea* channel : targets) {
    // Each target is checked to be still open before it is told, since an earlier handler may have
    // closed it.
    if (std::find(channels_.begin(), channels_.end(), channel) != channels_.end()) {
      channel->events().onTrayNotify(id, mouseMessage);
    }
  }
  // Tasks that the handlers posted run only after every channel has been told.
  desktop_.runPending();
}

void Tray::restartShell() {
  // The icons are cleared before the announcement, so handlers that add their icons again start
  // from an empty tray.
  shown_.clear();
  announceShellRestart();
}

void Tray::announceShellRestart() {
  // Copied because a handler may open or close a channel during the loop.
  const std::vector<NotificationArea*> all = channels_;
  for (NotificationArea* channel : all) channel->events().onShellRestarted();
  desktop_.runPending();
}

std::vector<ui::TrayIconData> Tray::icons() const {
  std::vector<ui::TrayIconData> result;
  for (const Shown& s : shown_) result.push_back(s.data);
  return result;
}

const ui::TrayIconData* Tray::icon(std::int32_t id) const {
  for (const Shown& s : shown_) {
    // Returns the first icon with this id, whichever channel owns it.
    if (s.data.id == id) return &s.data;
  }
  return nullptr;
}

NotificationArea::NotificationArea(Tray& tray, ui::NotificationEvents& events)
    : tray_(tray), events_(events) {
  // The tray now delivers notifications to this area until its destructor removes it.
  tray_.channels_.push_back(this);
}

NotificationArea::~NotificationArea() {
  // Its icons stay on show, as the shell keeps an icon whose window is gone until the mouse
  // passes over it; nothing reaches them any more.
  for (Tray::Shown& s : tray_.shown_) {
    if (s.owner == this) s.owner = nullptr;
  }
  std::erase(tray_.channels_, this);
}

}  // namespace headless
