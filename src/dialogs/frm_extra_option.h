#pragma once
// The dialog of the extra options ("拡張設定"): distances in the hint, snapping while dragging,
// the system-wide hotkeys, the start at logon and the language, edited on a copy of the main form's
// ExtraSettings. OK hands the whole copy to the opener, once every hotkey can be held (it holds
// Ctrl, Alt or Win, or is a function key) and no two commands share one; Cancel and the close
// box drop it.

#include <array>
#include <functional>

#include "model/extra_settings.h"
#include "resources/texts.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/toolkit.h"

namespace quillo {

// A hotkey as a hotkey field holds it, and back.
[[nodiscard]] ui::KeyCombination ToKeyCombination(const Hotkey& hotkey);
[[nodiscard]] Hotkey ToHotkey(const ui::KeyCombination& keys);

class TfrmExtraOption {
 public:
  // Binds the controls of `form` (laid out by layouts::ExtraOption) and works on `settings`; the
  // toolkit shows the boxes that refuse a hotkey, in the language of `texts`. The box of the start
  // at logon shows `startsAtLogon`: whether the run entry names this copy of the program now.
  TfrmExtraOption(ui::Toolkit& toolkit, ui::Form& form, const ExtraSettings& settings,
                  bool startsAtLogon, const texts::Texts& texts);
  TfrmExtraOption(const TfrmExtraOption&) = delete;
  TfrmExtraOption& operator=(const TfrmExtraOption&) = delete;
  ~TfrmExtraOption();

  // Receives the whole record when OK is pressed.
  std::function<void(const ExtraSettings&)> OnOk;

  [[nodiscard]] const ExtraSettings& Settings() const { return settings_; }

  void FormShow();
  void btnOkClick();
  void btnCancelClick();

 private:
  // A hotkey field whose combination cannot be taken: told, and the field gets the focus.
  bool RefuseHotkeys();

  ui::Toolkit& toolkit_;
  const texts::Texts& texts_;
  ui::Form& form_;
  ExtraSettings settings_;
  bool startsAtLogon_;
  ui::PushButton& btnOk_;
  ui::PushButton& btnCancel_;
  ui::CheckBox& chkShowDistances_;
  ui::CheckBox& chkSnapLines_;
  std::array<ui::HotkeyEdit*, kHotkeyActions> hotkeys_;  // by HotkeyAction
  ui::CheckBox& chkStartAtLogon_;
  ui::RadioGroup& rgrpLanguage_;  // by LanguageChoice
};

}  // namespace quillo
