/*
 * Builds a colour picker button inside a custom control of the form. The button's host callbacks
 * report the control's screen rectangle, repaint it, and capture or release the form's keys as the
 * popup opens and closes. The control's handlers pass painting, mouse, keys and the form's
 * deactivation to the button, and every lambda holds the host and button by reference.
 */
#include "widgets/form_color_picker.h"

#include "resources/texts.h"

namespace quillo {

std::unique_ptr<TColorPickerButton> MakeFormColorPicker(ui::Toolkit& toolkit,
                                                        ui::CustomControl& host,
                                                        const texts::Texts& texts) {
  auto picker = std::make_unique<TColorPickerButton>(
      toolkit, ColorPickerHost{.boundsOnScreen = [&host] { return host.screenRect(); },
                               .repaint = [&host] { host.repaint(); },
                               .dropped =
                                   [&host](bool open) {
                                     if (open) {
                                       host.captureKeys();
                                     } else {
                                       host.releaseKeys();
                                     }
                                   }});
  picker->SetCustomText(texts.OtherColors);
  picker->SetLanguage(texts.language);
  picker->Flat = true;
  picker->SetPopupSpacing(8);
  picker->SetShowSystemColors(false);
  // A reference to the object, not the pointer: returning moves the unique_ptr but leaves the
  // button at its address, so the handlers stay bound to it.
  TColorPickerButton& button = *picker;
  host.setHandlers({
      .paint = [&button](ui::Canvas& canvas, ui::Size size) { button.Paint(canvas, size); },
      .mouseDown =
          [&button, &host](ui::MouseButton pressed, ui::Point p) {
            // Read on every press, so the button handles the press at the form's DPI of that
            // moment, not the DPI it had at creation.
            button.SetDpi(host.dpi());
            button.MouseDown(pressed, {.left = pressed == ui::MouseButton::Left}, p);
          },
      .mouseMove = [&button](ui::Point p) { button.MouseMove({}, p); },
      .mouseUp = [&button](ui::MouseButton released,
                           ui::Point p) { button.MouseUp(released, {}, p); },
      .mouseEnter = [&button] { button.MouseEnter(); },
      .mouseLeave = [&button] { button.MouseLeave(); },
      .keyDown = [&button](int key, ui::Modifiers mods) { button.KeyDown(key, mods); },
      // The keys come from the form: once it is no longer active the popup has lost them.
      .formDeactivated = [&button] { button.FocusLost(); },
  });
  return picker;
}

}  // namespace quillo
