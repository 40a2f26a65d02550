/*
 * Converts hotkeys between the settings' modifier bits and those of the hotkey fields, and runs
 * the extra options dialog. The constructor binds the controls and hooks the buttons and the show
 * event. FormShow copies the settings into the controls. OK first checks the hotkeys, then reads
 * every control back into the copy and hands it to OnOk.
 */
#include "dialogs/frm_extra_option.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "resources/message_boxes.h"
#include "resources/texts.h"

namespace quillo {

namespace {

// The modifier bits of the model beside those of the toolkit's hotkey field.
constexpr std::pair<std::uint32_t, std::uint32_t> kModifiers[] = {
    {hotkey_mod::Shift, ui::KeyCombination::kShift},
    {hotkey_mod::Control, ui::KeyCombination::kControl},
    {hotkey_mod::Alt, ui::KeyCombination::kAlt},
    {hotkey_mod::Win, ui::KeyCombination::kWin},
};

// The hotkey fields of the layout, in the order of HotkeyAction.
constexpr const char* kHotkeyFields[kHotkeyActions] = {"hkShowHide", "hkAddVertical",
                                                       "hkAddHorizontal", "hkLock"};

}  // namespace

// An empty hotkey gives an empty combination; modifier bits outside the four mapped pairs are
// dropped.
ui::KeyCombination ToKeyCombination(const Hotkey& hotkey) {
  if (hotkey.empty()) return {};
  ui::KeyCombination keys{.key = hotkey.key, .modifiers = 0};
  for (const auto& [model, field] : kModifiers) {
    if ((hotkey.modifiers & model) != 0) keys.modifiers |= field;
  }
  return keys;
}

// A combination with no key counts as empty, whatever its modifiers: Ctrl pressed alone gives an
// empty hotkey.
Hotkey ToHotkey(const ui::KeyCombination& keys) {
  if (keys.key == 0) return {};
  Hotkey hotkey{.key = keys.key, .modifiers = 0};
  for (const auto& [model, field] : kModifiers) {
    if ((keys.modifiers & field) != 0) hotkey.modifiers |= model;
  }
  return hotkey;
}

TfrmExtraOption::TfrmExtraOption(ui::Toolkit& toolkit, ui::Form& form,
                                 const ExtraSettings& settings, bool startsAtLogon,
                                 const texts::Texts& texts)
    : toolkit_(toolkit),
      texts_(texts),
      form_(form),
      settings_(settings),
      startsAtLogon_(startsAtLogon),
      btnOk_(form.bind<ui::PushButton>("btnOk")),
      btnCancel_(form.bind<ui::PushButton>("btnCancel")),
      chkShowDistances_(form.bind<ui::CheckBox>("chkShowDistances")),
      chkSnapLines_(form.bind<ui::CheckBox>("chkSnapLines")),
      hotkeys_{&form.bind<ui::HotkeyEdit>(kHotkeyFields[0]),
               &form.bind<ui::HotkeyEdit>(kHotkeyFields[1]),
               &form.bind<ui::HotkeyEdit>(kHotkeyFields[2]),
               &form.bind<ui::HotkeyEdit>(kHotkeyFields[3])},
      chkStartAtLogon_(form.bind<ui::CheckBox>("chkStartAtLogon")),
      rgrpLanguage_(form.bind<ui::RadioGroup>("rgrpLanguage")) {
  // Each field's text comes from texts_.HotkeyName of the converted hotkey, so it reads in the
  // dialog's language.
  for (ui::HotkeyEdit* field : hotkeys_) {
    field->setNamer([this](const ui::KeyCombination& keys) {
      const Hotkey hotkey = ToHotkey(keys);
      return texts_.HotkeyName(hotkey.key, hotkey.modifiers);
    });
  }
  btnOk_.setOnClick([this] { btnOkClick(); });
  btnCancel_.setOnClick([this] { btnCancelClick(); });
  form_.setOnShow([this] { FormShow(); });
}

// The show handler captures this and is cleared here, because the form is held by reference and
// may outlive the dialog.
TfrmExtraOption::~TfrmExtraOption() { form_.setOnShow({}); }

void TfrmExtraOption::FormShow() {
  chkShowDistances_.setChecked(settings_.ShowDistances);
  chkSnapLines_.setChecked(settings_.SnapLines);
  for (std::size_t action = 0; action < kHotkeyActions; ++action) {
    // The settings array and the fields are both in HotkeyAction order, so the same index links
    // them.
    hotkeys_[action]->setKeys(ToKeyCombination(settings_.Hotkeys[action]));
  }
  chkStartAtLogon_.setChecked(startsAtLogon_);
  // The LanguageChoice value is used directly as the radio item index.
  rgrpLanguage_.setItemIndex(static_cast<int>(settings_.Language));
}

// Returns true at the first field refused, in action order; an empty field is never refused. A
// combination repeated at a later field is refused there: if the fourth field holds the same keys
// as the second, the fourth is reported and focused.
bool TfrmExtraOption::RefuseHotkeys() {
  for (std::size_t action = 0; action < kHotkeyActions; ++action) {
    const Hotkey hotkey = ToHotkey(hotkeys_[action]->keys());
    if (hotkey.empty()) continue;
    std::string message;
    if (!UsableHotkey(hotkey)) {
      message = texts_.HotkeyNeedsModifier;
    } else {
      for (std::size_t earlier = 0; earlier < action; ++earlier) {
        if (ToHotkey(hotkeys_[earlier]->keys()) == hotkey) {
          message = texts_.HotkeyUsedTwice(texts_.HotkeyName(hotkey.key, hotkey.modifiers));
        }
      }
    }
    if (message.empty()) continue;
    // Only the first refused field is reported; the others are checked again on the next OK.
    toolkit_.showMessageBox(ui::WarningNotice(texts_, message));
    form_.focusControl(*hotkeys_[action]);
    return true;
  }
  return false;
}

void TfrmExtraOption::btnOkClick() {
  // A refused hotkey keeps the dialog open and leaves the copy unchanged.
  if (RefuseHotkeys()) return;
  settings_.ShowDistances = chkShowDistances_.checked();
  settings_.SnapLines = chkSnapLines_.checked();
  for (std::size_t action = 0; action < kHotkeyActions; ++action) {
    settings_.Hotkeys[action] = ToHotkey(hotkeys_[action]->keys());
  }
  settings_.StartAtLogon = chkStartAtLogon_.checked();
  // A negative index, meaning no item is selected, is read as 0, the first choice.
  settings_.Language = static_cast<LanguageChoice>(std::max(rgrpLanguage_.itemIndex(), 0));
  // OnOk runs before the window closes; without a handler, the copy can still be read through
  // Settings().
  if (OnOk) OnOk(settings_);
  form_.closeModal(ui::kModalResultOk);
}

void TfrmExtraOption::btnCancelClick() { form_.closeModal(ui::kModalResultCancel); }

}  // namespace quillo
