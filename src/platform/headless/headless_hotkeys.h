#pragma once
// System-wide hotkeys on the headless desktop: the system's table of combinations and who holds
// each, combinations held by other programs or refused as tests script them, every request the
// program made, and presses sent by tests.

#include <cstdint>
#include <vector>

#include "ui/hotkeys.h"

namespace headless {

class Desktop;
class Hotkeys;

struct KeyCombination {
  std::uint32_t key = 0;
  std::uint32_t modifiers = 0;
  friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

enum class HotkeyOp : std::uint8_t { Add, Remove };

struct HotkeyCall {
  HotkeyOp op = HotkeyOp::Add;
  std::int32_t id = 0;
  KeyCombination combination;  // for Remove, the one the identifier held (none: all zero)
  ui::HotkeyResult result = ui::HotkeyResult::Registered;
};

class SystemHotkeys {
 public:
  explicit SystemHotkeys(Desktop& desktop) : desktop_(desktop) {}
  SystemHotkeys(const SystemHotkeys&) = delete;
  SystemHotkeys& operator=(const SystemHotkeys&) = delete;

  // Another program holds the combination from now on (until letGo), so the program is refused
  // it; one the program holds already stays the program's.
  void holdByOtherProgram(KeyCombination combination);
  void letGo(KeyCombination combination);
  // The platform refuses the combination for a reason of its own.
  void refuse(KeyCombination combination) { refused_.push_back(combination); }

  // The user presses the combination: the registration that holds it hears it, then posted
  // tasks run. Answers whether a registration of the program held it.
  bool press(KeyCombination combination);

  // The combinations the program holds now, in the order they were registered.
  [[nodiscard]] std::vector<KeyCombination> held() const;
  [[nodiscard]] const std::vector<HotkeyCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Channels open now.
  [[nodiscard]] std::size_t channels() const { return channels_.size(); }

 private:
  friend class Hotkeys;
  struct Registration {
    Hotkeys* owner;
    std::int32_t id;
    KeyCombination combination;
  };

  ui::HotkeyResult add(Hotkeys& owner, std::int32_t id, KeyCombination combination);
  void remove(Hotkeys& owner, std::int32_t id);
  void removeAll(Hotkeys& owner);

  Desktop& desktop_;
  std::vector<Hotkeys*> channels_;
  std::vector<Registration> registrations_;
  std::vector<KeyCombination> others_;   // held by other programs
  std::vector<KeyCombination> refused_;  // refused by the platform
  std::vector<HotkeyCall> calls_;
};

class Hotkeys final : public ui::Hotkeys {
 public:
  Hotkeys(SystemHotkeys& system, ui::HotkeyEvents& events);
  ~Hotkeys() override;

  ui::HotkeyResult add(std::int32_t id, std::uint32_t key, std::uint32_t modifiers) override {
    return system_.add(*this, id, {key, modifiers});
  }
  void remove(std::int32_t id) override { system_.remove(*this, id); }

  [[nodiscard]] ui::HotkeyEvents& events() { return events_; }

 private:
  SystemHotkeys& system_;
  ui::HotkeyEvents& events_;
};

}  // namespace headless
