/*
 * Binds the knob controls shared by both settings dialogs by name, and routes every user edit to
 * the single onChange_ handler through UserChanged, which stays silent while Fill runs. The shape
 * has no control of its own: three panel and picture pairs, numbered 0 to 2 by their names, choose
 * it through SelectKnobType, and knobType_ holds the choice for ReadInto.
 */
#include "dialogs/knob_editor.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "dialogs/knob_preview.h"

namespace quillo {

// For example, with a range of 1 to 10, a typed 15 gives 10 and 0 gives 1. std::clamp requires
// minValue not to exceed maxValue.
int ThicknessKept(int typed, int minValue, int maxValue) {
  return std::clamp(typed, minValue, maxValue);
}

KnobSettingsEditor::KnobSettingsEditor(ui::Form& form)
    : sbtnLineFat_(form.bind<ui::SpinEdit>("sbtnLineFat")),
      chkShowKnob_(form.bind<ui::CheckBox>("chkShowKnob")),
      rgrpKnobSize_(form.bind<ui::RadioGroup>("rgrpKnobSize")),
      rgrpHKnobPosType_(form.bind<ui::RadioGroup>("rgrpHKnobPosType")),
      rgrpVKnobPosType_(form.bind<ui::RadioGroup>("rgrpVKnobPosType")) {
  // The layout must hold pnlKnob0 to pnlKnob2 and imgKnob0 to imgKnob2. Each lambda captures its
  // own knobType by value, so a click on either the panel or its picture picks that pair's shape.
  for (std::size_t i = 0; i < pnlKnob_.size(); ++i) {
    const int knobType = static_cast<int>(i);
    pnlKnob_[i] = &form.bind<ui::Panel>("pnlKnob" + std::to_string(i));
    imgKnob_[i] = &form.bind<ui::Image>("imgKnob" + std::to_string(i));
    const auto pick = [this, knobType] {
      SelectKnobType(knobType);
      UserChanged();
    };
    pnlKnob_[i]->setOnClick(pick);
    imgKnob_[i]->setOnClick(pick);
    // The paint handlers capture only knobType, never this, and the destructor leaves them in
    // place.
    imgKnob_[i]->setOnPaint(
        [knobType](ui::Canvas& canvas, ui::Size) { DrawKnobPreview(canvas, knobType); });
  }
  sbtnLineFat_.setOnChange([this] { UserChanged(); });
  chkShowKnob_.setOnClick([this] { UserChanged(); });
  for (ui::RadioGroup* group : {&rgrpKnobSize_, &rgrpHKnobPosType_, &rgrpVKnobPosType_}) {
    group->setOnClick([this] { UserChanged(); });
  }
}

KnobSettingsEditor::~KnobSettingsEditor() {
  for (std::size_t i = 0; i < pnlKnob_.size(); ++i) {
    pnlKnob_[i]->setOnClick({});
    imgKnob_[i]->setOnClick({});
  }
  sbtnLineFat_.setOnChange({});
  chkShowKnob_.setOnClick({});
  for (ui::RadioGroup* group : {&rgrpKnobSize_, &rgrpHKnobPosType_, &rgrpVKnobPosType_}) {
    group->setOnClick({});
  }
}

void KnobSettingsEditor::Fill(const LineSettings& settings) {
  // filling_ silences the change events that these setters may raise, so a Fill is never reported
  // as a user edit.
  filling_ = true;
  sbtnLineFat_.setValue(settings.Fat);
  chkShowKnob_.setChecked(settings.ShowKnob);
  SelectKnobType(settings.KnobType);
  rgrpKnobSize_.setItemIndex(KnobSizeItem(settings.KnobSize));
  rgrpVKnobPosType_.setItemIndex(settings.VKnobPosType);
  rgrpHKnobPosType_.setItemIndex(settings.HKnobPosType);
  filling_ = false;
}

void KnobSettingsEditor::ReadInto(LineSettings& settings) const {
  settings.Fat = sbtnLineFat_.value();
  settings.ShowKnob = chkShowKnob_.checked();
  settings.KnobType = knobType_;
  settings.KnobSize = KnobSizeOfItem(rgrpKnobSize_.itemIndex());
  settings.HKnobPosType = rgrpHKnobPosType_.itemIndex();
  settings.VKnobPosType = rgrpVKnobPosType_.itemIndex();
}

// setValue runs only when clamping changes the number, e.g. 12 in a range of 1 to 10 becomes 10.
// That setValue raises the field's change event, which reaches onChange_ because filling_ is false
// here.
void KnobSettingsEditor::ConfirmThickness() {
  const int typed = sbtnLineFat_.value();
  const int kept = ThicknessKept(typed, sbtnLineFat_.minValue(), sbtnLineFat_.maxValue());
  if (kept != typed) sbtnLineFat_.setValue(kept);
}

// Going by the code, a vertical line enables the group named H and a horizontal line the one named
// V. Any other aspect value disables both, and an unticked checkbox disables all three groups.
void KnobSettingsEditor::EnableForLine(std::int32_t aspect) {
  const bool knob = chkShowKnob_.checked();
  rgrpKnobSize_.setEnabled(knob);
  rgrpHKnobPosType_.setEnabled(knob && aspect == aspect::Vertical);
  rgrpVKnobPosType_.setEnabled(knob && aspect == aspect::Horizontal);
}

void KnobSettingsEditor::RepaintPreviews() {
  for (ui::Image* image : imgKnob_) image->repaint();
}

void KnobSettingsEditor::SelectKnobType(int knobType) {
  knobType_ = knobType;
  // A knobType outside 0 to 2 matches no panel, so all three show the button face.
  for (std::size_t i = 0; i < pnlKnob_.size(); ++i) {
    pnlKnob_[i]->setColor(static_cast<int>(i) == knobType ? ui::kHighlightColor
                                                          : ui::kButtonFaceColor);
  }
}

void KnobSettingsEditor::UserChanged() {
  // onChange_ may be unset, in which case user edits are ignored.
  if (!filling_ && onChange_) onChange_();
}

}  // namespace quillo
