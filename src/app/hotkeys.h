#pragma once
// The system-wide hotkeys of the settings: each one set is registered for its command, and a
// press runs the command, unless the program is inside a modal window or a menu then. What the
// system would not register is told by the names the user reads.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/extra_settings.h"
#include "resources/texts.h"
#include "ui/hotkeys.h"
#include "ui/toolkit.h"

namespace quillo {

using HotkeySet = decltype(ExtraSettings::Hotkeys);

// The hotkeys a registration left out, each by its name ("Ctrl+Alt+G").
struct HotkeyRefusals {
  std::vector<std::string> taken;     // another program holds the combination
  std::vector<std::string> repeated;  // an earlier command of the set has the same combination
  std::vector<std::string> refused;   // the system refused it otherwise

  [[nodiscard]] bool empty() const { return taken.empty() && repeated.empty() && refused.empty(); }
  // The notice that tells them; with othersHeld it says that the other hotkeys work.
  [[nodiscard]] std::string Message(bool othersHeld, const texts::Texts& texts) const;
  friend bool operator==(const HotkeyRefusals&, const HotkeyRefusals&) = default;
};

class GlobalHotkeys final : private ui::HotkeyEvents {
 public:
  // `run` carries out the command of a pressed hotkey, on the user-interface thread.
  GlobalHotkeys(ui::Toolkit& toolkit, std::function<void(HotkeyAction)> run);
  GlobalHotkeys(const GlobalHotkeys&) = delete;
  GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;
  ~GlobalHotkeys();

  // Lets go of every hotkey held, then registers each one of the set that is not empty. A
  // combination the system refuses is simply not held; the other commands keep theirs.
  HotkeyRefusals Register(const HotkeySet& hotkeys, ui::Language language = ui::Language::Japanese);
  // Lets go of every hotkey.
  void Release();

  // The set registered last, and whether its command's combination is held.
  [[nodiscard]] const HotkeySet& Registered() const { return registered_; }
  [[nodiscard]] bool Holds(HotkeyAction action) const;
  [[nodiscard]] bool HoldsAll() const;
  [[nodiscard]] bool HoldsAny() const;

 private:
  void onHotkey(std::int32_t id) override;

  ui::Toolkit& toolkit_;
  std::function<void(HotkeyAction)> run_;
  std::unique_ptr<ui::Hotkeys> channel_;  // only while a hotkey is held
  HotkeySet registered_{};
  std::array<bool, kHotkeyActions> held_{};
  bool running_ = false;  // a command of a hotkey runs now
};

}  // namespace quillo
