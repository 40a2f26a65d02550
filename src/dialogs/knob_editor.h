#pragma once
// The knob settings both settings dialogs edit: thickness, whether the knob is shown, its shape,
// its size and its place along the line. Both layouts hold the same knob controls under the same
// names; the editor binds them once, fills them from a LineSettings and reads them back into one.
// The colour, the line preview and the general options stay with each dialog.

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "model/line_settings.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quillo {

// The size group's item for a knob size: 5, 10, 15 are items 0, 1, 2, a size between two takes
// the item below, a size below 5 no item (−1). Back, the item's size; no item reads as 0.
[[nodiscard]] constexpr int KnobSizeItem(std::int32_t knobSize) { return knobSize / 5 - 1; }
[[nodiscard]] constexpr std::int32_t KnobSizeOfItem(int item) { return (item + 1) * 5; }

// The thickness a dialog keeps for the number its field reads: the nearer bound of the field's
// range when the number lies outside it.
[[nodiscard]] int ThicknessKept(int typed, int minValue, int maxValue);

class KnobSettingsEditor {
 public:
  // Binds the knob controls of `form`, laid out by either settings dialog's layout.
  explicit KnobSettingsEditor(ui::Form& form);
  KnobSettingsEditor(const KnobSettingsEditor&) = delete;
  KnobSettingsEditor& operator=(const KnobSettingsEditor&) = delete;
  // Takes its handlers back from the controls, which may outlive it.
  ~KnobSettingsEditor();

  // Runs after each change the user makes to a knob control; Fill reports none.
  void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

  // Shows thickness, knob shown, shape, size and both places of `settings`.
  void Fill(const LineSettings& settings);
  // Writes what the controls show into those fields of `settings`, the thickness as the field
  // reads it now; the other fields stay. A shape outside 0..2 that the user has not replaced
  // stays as it came.
  void ReadInto(LineSettings& settings) const;
  // The dialog keeps its result: a thickness outside the field's range takes the nearer bound,
  // as when the field loses the focus (a change the change handler hears).
  void ConfirmThickness();

  // For one line: the size group applies while the knob is shown, and of the two place groups
  // the one across the line's direction (the vertical place on a vertical line).
  void EnableForLine(std::int32_t aspect);
  void RepaintPreviews();

  // The chosen shape: the highlighted panel frames its picture. Any value outside 0..2
  // highlights none and is kept until the user picks a shape.
  void SelectKnobType(int knobType);
  [[nodiscard]] int KnobType() const { return knobType_; }

 private:
  void UserChanged();

  ui::SpinEdit& sbtnLineFat_;
  ui::CheckBox& chkShowKnob_;
  std::array<ui::Panel*, 3> pnlKnob_{};
  std::array<ui::Image*, 3> imgKnob_{};
  ui::RadioGroup& rgrpKnobSize_;
  ui::RadioGroup& rgrpHKnobPosType_;
  ui::RadioGroup& rgrpVKnobPosType_;
  int knobType_ = 0;
  bool filling_ = false;
  std::function<void()> onChange_;
};

}  // namespace quillo
