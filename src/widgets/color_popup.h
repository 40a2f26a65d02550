#pragma once
// The drop-down of the colour picker button: a borderless topmost window with 40 named colours,
// optional default and system colour cells, and a custom cell that enlarges it with the colour
// comb. It never takes the keyboard focus: it holds the mouse capture while open, and its owner
// forwards key presses to it.

#include <functional>
#include <memory>
#include <string>

#include "ui/canvas.h"
#include "ui/language.h"
#include "ui/toolkit.h"
#include "ui/window.h"
#include "widgets/color_comb.h"
#include "widgets/color_popup_layout.h"

namespace quillo {

// The palette's colour values (0x00BBGGRR), row by row.
[[nodiscard]] ui::Color PaletteColor(int index);

// The one the popup reports to: the picker button.
class ColorPopupOwner {
 public:
  ColorPopupOwner() = default;
  ColorPopupOwner(const ColorPopupOwner&) = delete;
  ColorPopupOwner& operator=(const ColorPopupOwner&) = delete;
  // The popup is done: take its selection unless cancelled, then close it.
  virtual void EndSelection(bool cancel) = 0;
  // A hint for the default or custom cell or an empty spot of the comb (cell -3, -2 or -1).
  virtual std::string HintFor(int cell) = 0;
  [[nodiscard]] virtual bool HintsShown() const = 0;

 protected:
  ~ColorPopupOwner() = default;
};

struct ColorPopupTexts {
  std::string defaultText;
  std::string customText;
  ui::Language language = ui::Language::Japanese;  // of the palette's names and the comb's hints
};

class TColorPopup final : private ui::WindowEvents {
 public:
  // The platform's "no colour" and "default colour" values.
  static constexpr ui::Color kColorNone = 0x1FFFFFFF;
  static constexpr ui::Color kColorDefault = 0x20000000;
  // Where the hidden popup waits.
  static constexpr int kParkedLeft = -1000;
  // How long a hint of the colour comb stays.
  static constexpr unsigned kCombHintMs = 5000;

  TColorPopup(ui::Toolkit& toolkit, ColorPopupOwner& owner);
  ~TColorPopup();
  TColorPopup(const TColorPopup&) = delete;
  TColorPopup& operator=(const TColorPopup&) = delete;

  // Lays the popup out again for new captions, system colours, spacing or display scale.
  void Configure(const ColorPopupTexts& texts, const PopupOptions& options);

  // Marks the cell that holds the colour (and the comb cell, which may switch to custom mode).
  void TakeColor(ui::Color color);
  // Shows the popup under (or above) the button, given in screen coordinates.
  void Open(const ui::Rect& buttonOnScreen);
  void Close();
  [[nodiscard]] bool IsOpen() const;

  // Key presses forwarded while open; true when the key was used.
  bool KeyDown(int key, ui::Modifiers mods);

  [[nodiscard]] int SelectedIndex() const { return selected_; }
  [[nodiscard]] int HoverIndex() const { return hover_; }
  [[nodiscard]] bool CustomMode() const { return selected_ == kCustomCell; }
  [[nodiscard]] const PopupLayout& Layout() const { return layout_; }
  [[nodiscard]] ColorCombSection& Comb() { return comb_; }
  [[nodiscard]] ui::Window& window() { return *window_; }
  // The window's size in the current mode.
  [[nodiscard]] ui::Size CurrentSize() const;
  // The colour of palette or system cell i as drawn now.
  [[nodiscard]] ui::Color CellColor(int index) const;

  // Paints the whole popup (also what the window's paint does).
  void Paint(ui::Canvas& canvas);

 private:
  // ui::WindowEvents
  void onPaint(ui::Canvas& canvas) override { Paint(canvas); }
  void onMouseDown(ui::MouseButton button, ui::Modifiers mods, ui::Point client) override;
  void onMouseMove(ui::Modifiers mods, ui::Point client) override;
  void onMouseUp(ui::MouseButton button, ui::Modifiers mods, ui::Point client) override;
  void onKeyDown(int key, ui::Modifiers mods) override { KeyDown(key, mods); }
  ui::CloseAction onClose() override;

  [[nodiscard]] int CellAt(ui::Point client) const;
  [[nodiscard]] bool Inside(ui::Point client) const;
  void PaintCell(ui::Canvas& canvas, int index);
  void PaintTextCell(ui::Canvas& canvas, int index, const ui::Rect& rect, const std::string& text);
  void Place();
  void Recapture();
  void UpdateHint(ui::Point client, bool leftHeld);

  ui::Toolkit& toolkit_;
  const ui::SystemLook& look_;
  ColorPopupOwner& owner_;
  std::unique_ptr<ui::Window> window_;
  ColorPopupTexts texts_;
  PopupLayout layout_;
  ColorCombSection comb_;
  int selected_ = kNoCell;
  int hover_ = kNoCell;
  bool leftHeld_ = false;
  ui::Rect button_;
  std::unique_ptr<ui::Timer> hintTimer_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace quillo
