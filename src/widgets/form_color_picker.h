#pragma once
// The colour picker button as the settings dialogs hold it: in a custom control of the form, with
// the text "その他の色..." (in the language of its texts), flat, the popup 8 pixels below the
// button and no system colours.

#include <memory>

#include "resources/texts.h"
#include "ui/controls.h"
#include "ui/toolkit.h"
#include "widgets/color_picker_button.h"

namespace quillo {

// The control paints the button and passes it the mouse; while the popup is open the control
// holds the form's keys for it (the focus stays where it was), and the form's loss of the
// activation closes the popup. The popup is laid out for the DPI the form is shown at. The host
// must outlive the button, or be given other handlers first.
[[nodiscard]] std::unique_ptr<TColorPickerButton> MakeFormColorPicker(ui::Toolkit& toolkit,
                                                                      ui::CustomControl& host,
                                                                      const texts::Texts& texts);

}  // namespace quillo
