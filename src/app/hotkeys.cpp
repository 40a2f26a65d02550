#include "app/hotkeys.h"

#include <utility>

#include "resources/texts.h"
#include "ui/scoped_flag.h"

namespace quillo {

// The settings keep the modifiers as the toolkit takes them.
static_assert(hotkey_mod::Shift == ui::hotkey_modifiers::Shift);
static_assert(hotkey_mod::Control == ui::hotkey_modifiers::Control);
static_assert(hotkey_mod::Alt == ui::hotkey_modifiers::Alt);
static_assert(hotkey_mod::Win == ui::hotkey_modifiers::Win);

namespace {

// A command's identifier with the platform: its place in the set, from 1.
std::int32_t IdOf(std::size_t action) { return static_cast<std::int32_t>(action) + 1; }

std::string NameOf(const Hotkey& hotkey, ui::Language language) {
  return texts::HotkeyName(hotkey.key, hotkey.modifiers, language);
}

}  // namespace

std::string HotkeyRefusals::Message(bool othersHeld, const texts::Texts& texts) const {
  return texts.HotkeysNotRegistered(taken, repeated, refused, othersHeld);
}

GlobalHotkeys::GlobalHotkeys(ui::Toolkit& toolkit, std::function<void(HotkeyAction)> run)
    : toolkit_(toolkit), run_(std::move(run)) {}

GlobalHotkeys::~GlobalHotkeys() { Release(); }

void GlobalHotkeys::Release() {
  if (channel_) {
    for (std::size_t action = 0; action < kHotkeyActions; ++action) {
      if (held_[action]) channel_->remove(IdOf(action));
    }
  }
  held_.fill(false);
  channel_.reset();
}

HotkeyRefusals GlobalHotkeys::Register(const HotkeySet& hotkeys, ui::Language language) {
  Release();
  registered_ = hotkeys;
  HotkeyRefusals refusals;
  for (std::size_t action = 0; action < kHotkeyActions; ++action) {
    const Hotkey& hotkey = hotkeys[action];
    // One no program may hold system-wide is never asked for (the settings never hold one).
    if (!UsableHotkey(hotkey)) continue;
    bool earlier = false;
    for (std::size_t before = 0; before < action; ++before) earlier |= hotkeys[before] == hotkey;
    if (earlier) {
      refusals.repeated.push_back(NameOf(hotkey, language));
      continue;
    }
    if (!channel_) channel_ = toolkit_.createHotkeys(*this);
    switch (channel_->add(IdOf(action), hotkey.key, hotkey.modifiers)) {
      case ui::HotkeyResult::Registered:
        held_[action] = true;
        break;
      case ui::HotkeyResult::Taken:
        refusals.taken.push_back(NameOf(hotkey, language));
        break;
      case ui::HotkeyResult::Refused:
        refusals.refused.push_back(NameOf(hotkey, language));
        break;
    }
  }
  // Nothing held: no window waits for presses.
  if (!HoldsAny()) channel_.reset();
  return refusals;
}

bool GlobalHotkeys::Holds(HotkeyAction action) const {
  return held_[static_cast<std::size_t>(action)];
}

bool GlobalHotkeys::HoldsAll() const {
  for (std::size_t action = 0; action < kHotkeyActions; ++action) {
    if (!registered_[action].empty() && !held_[action]) return false;
  }
  return true;
}

bool GlobalHotkeys::HoldsAny() const {
  for (const bool held : held_) {
    if (held) return true;
  }
  return false;
}

void GlobalHotkeys::onHotkey(std::int32_t id) {
  // Inside a modal window or a menu the program waits for the user's answer there: a command
  // now would change what the window shows or works on. The press is dropped, not kept for
  // later, when it would come as a surprise. So is a press while a hotkey's command still runs
  // (a command that handles messages meanwhile).
  if (running_ || toolkit_.inModalLoop()) return;
  if (id < 1 || static_cast<std::size_t>(id) > kHotkeyActions) return;
  const auto action = static_cast<std::size_t>(id - 1);
  if (!held_[action]) return;
  const ui::ScopedFlag running(running_, true);
  run_(static_cast<HotkeyAction>(action));
}

}  // namespace quillo
