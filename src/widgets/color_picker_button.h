#pragma once
// The colour picker button: a small control without a window of its own that shows the chosen
// colour as a swatch with a drop-down arrow, and drops down the colour popup on a left press.
// Its host (a custom control of a form) calls Paint and the mouse methods, tells it where it is on
// the screen and repaints it when asked.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/canvas.h"
#include "ui/input.h"
#include "ui/toolkit.h"
#include "widgets/color_popup.h"

namespace quillo {

enum class IndicatorBorder : std::uint8_t { ibNone, ibFlat, ibSunken, ibRaised };

// What the button needs from the control that hosts it.
struct ColorPickerHost {
  std::function<ui::Rect()> boundsOnScreen;  // the button's rectangle in screen coordinates
  std::function<void()> repaint;             // paint the button again, now
  // The popup opened or closed: while it is open the host hands the button the keys pressed in
  // its window (KeyDown), since the focus stays where it was.
  std::function<void(bool open)> dropped = {};
};

class TColorPickerButton final : private ColorPopupOwner {
 public:
  enum class State : std::uint8_t { Up, Disabled, Down, Exclusive };

  TColorPickerButton(ui::Toolkit& toolkit, ColorPickerHost host);
  ~TColorPickerButton();
  TColorPickerButton(const TColorPickerButton&) = delete;
  TColorPickerButton& operator=(const TColorPickerButton&) = delete;

  // Published properties.
  [[nodiscard]] ui::Color SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(ui::Color color);
  [[nodiscard]] const std::string& CustomText() const { return texts_.customText; }
  void SetCustomText(const std::string& text);
  // The language of the popup's hints.
  void SetLanguage(ui::Language language);
  [[nodiscard]] const std::string& DefaultText() const { return texts_.defaultText; }
  void SetDefaultText(const std::string& text);
  [[nodiscard]] bool ShowSystemColors() const { return options_.systemColors; }
  void SetShowSystemColors(bool show);
  [[nodiscard]] int PopupSpacing() const { return options_.spacing; }
  void SetPopupSpacing(int spacing);
  // The display's dots per inch, for the popup's layout.
  void SetDpi(int dpi);
  bool Flat = false;
  bool Transparent = true;
  // What is behind the button (its form's face), which a transparent face shows.
  ui::Color ParentColor = ui::SystemColorValue(ui::SystemColor::ButtonFace);
  IndicatorBorder Indicator = IndicatorBorder::ibFlat;
  ui::Color DropDownArrowColor = 0x000000;
  int DropDownWidth = 15;
  bool ShowHint = false;
  std::string Hint;
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Events.
  std::function<void()> OnChange;
  std::function<void(bool& allowed)> OnDropChanging;
  std::function<void()> OnDropChanged;
  std::function<void()> OnDefaultSelect;
  std::function<void(int cell, std::string& hint)> OnHint;

  [[nodiscard]] bool DroppedDown() const { return droppedDown_; }
  void SetDroppedDown(bool open);
  [[nodiscard]] State ButtonState() const { return state_; }
  [[nodiscard]] bool MouseInControl() const { return mouseInControl_; }
  [[nodiscard]] bool DropDownZone() const { return dropDownZone_; }
  [[nodiscard]] TColorPopup& Popup() { return *popup_; }

  // From the host: painting at the button's size, mouse in button coordinates, keys forwarded
  // while the popup is open, and the loss of the focus or of the application's activation.
  void Paint(ui::Canvas& canvas, ui::Size size) const;
  void MouseDown(ui::MouseButton button, ui::Modifiers mods, ui::Point p);
  void MouseMove(ui::Modifiers mods, ui::Point p);
  void MouseUp(ui::MouseButton button, ui::Modifiers mods, ui::Point p);
  void MouseEnter();
  void MouseLeave();
  bool KeyDown(int key, ui::Modifiers mods);
  void FocusLost();
  void ApplicationDeactivated();

  // ColorPopupOwner
  void EndSelection(bool cancel) override;

 private:
  std::string HintFor(int cell) override;
  [[nodiscard]] bool HintsShown() const override { return ShowHint; }
  void Reconfigure();
  void Repaint() const;

  ColorPickerHost host_;
  ui::Color selectionColor_ = 0x000000;
  ColorPopupTexts texts_;
  PopupOptions options_;
  bool enabled_ = true;
  bool droppedDown_ = false;
  bool mouseInControl_ = false;
  bool dropDownZone_ = false;
  State state_ = State::Up;
  std::unique_ptr<TColorPopup> popup_;
};

}  // namespace quillo
