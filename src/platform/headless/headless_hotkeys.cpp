/*
 * Simulates the system hotkey table. SystemHotkeys keeps each registration with its owning channel
 * and identifier, alongside combinations held by other programs and ones refused, and logs every
 * add and remove in calls_. Each Hotkeys channel enters channels_ when constructed; on destruction
 * it removes its registrations and then itself. A press finds the holding registration, posts the
 * event to the desktop queue and runs pending tasks, so the event arrives in order with queued
 * work.
 */
#include "platform/headless/headless_hotkeys.h"

#include <algorithm>

#include "platform/headless/headless_desktop.h"

namespace headless {

void SystemHotkeys::holdByOtherProgram(KeyCombination combination) {
  others_.push_back(combination);
}

void SystemHotkeys::letGo(KeyCombination combination) { std::erase(others_, combination); }

// Erasing first means re-adding an identifier with its own combination is not Taken by itself.
// Even when the new add fails, the old combination is gone.
ui::HotkeyResult SystemHotkeys::add(Hotkeys& owner, std::int32_t id, KeyCombination combination) {
  // The identifier's earlier combination goes first, as the platform's window keeps one per
  // identifier here.
  std::erase_if(registrations_,
                [&](const Registration& r) { return r.owner == &owner && r.id == id; });
  ui::HotkeyResult result = ui::HotkeyResult::Registered;
  const auto taken = [&](const Registration& r) { return r.combination == combination; };
  // Refusal is checked before ownership, so a combination both refused and held by another program
  // reports Refused. Unknown modifier bits and key 0 are refused too.
  if (std::find(refused_.begin(), refused_.end(), combination) != refused_.end() ||
      (combination.modifiers & ~ui::hotkey_modifiers::All) != 0 || combination.key == 0) {
    result = ui::HotkeyResult::Refused;
  } else if (std::find(others_.begin(), others_.end(), combination) != others_.end() ||
             std::any_of(registrations_.begin(), registrations_.end(), taken)) {
    result = ui::HotkeyResult::Taken;
  }
  if (result == ui::HotkeyResult::Registered) registrations_.push_back({&owner, id, combination});
  calls_.push_back({HotkeyOp::Add, id, combination, result});
  return result;
}

// An identifier with nothing registered still logs a Remove, with an all-zero combination.
void SystemHotkeys::remove(Hotkeys& owner, std::int32_t id) {
  const auto it =
      std::find_if(registrations_.begin(), registrations_.end(),
                   [&](const Registration& r) { return r.owner == &owner && r.id == id; });
  KeyCombination held;
  if (it != registrations_.end()) {
    held = it->combination;
    registrations_.erase(it);
  }
  calls_.push_back({HotkeyOp::Remove, id, held, ui::HotkeyResult::Registered});
}

void SystemHotkeys::removeAll(Hotkeys& owner) {
  // The identifiers are collected first because remove erases from registrations_, which the loop
  // would otherwise walk while it changes.
  std::vector<std::int32_t> ids;
  for (const Registration& r : registrations_) {
    if (r.owner == &owner) ids.push_back(r.id);
  }
  for (const std::int32_t id : ids) remove(owner, id);
}

bool SystemHotkeys::press(KeyCombination combination) {
  const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                               [&](const Registration& r) { return r.combination == combination; });
  if (it == registrations_.end()) return false;
  // The platform posts the press to the registration's window: it arrives with the queued
  // messages.
  Hotkeys* owner = it->owner;
  const std::int32_t id = it->id;
  // The task checks that the channel still exists when it runs, since an earlier pending task may
  // have destroyed it.
  desktop_.post([this, owner, id] {
    if (std::find(channels_.begin(), channels_.end(), owner) != channels_.end()) {
      owner->events().onHotkey(id);
    }
  });
  desktop_.runPending();
  return true;
}

std::vector<KeyCombination> SystemHotkeys::held() const {
  std::vector<KeyCombination> result;
  result.reserve(registrations_.size());
  for (const Registration& r : registrations_) result.push_back(r.combination);
  return result;
}

Hotkeys::Hotkeys(SystemHotkeys& system, ui::HotkeyEvents& events)
    : system_(system), events_(events) {
  system_.channels_.push_back(this);
}

Hotkeys::~Hotkeys() {
  system_.removeAll(*this);
  std::erase(system_.channels_, this);
}

}  // namespace headless
