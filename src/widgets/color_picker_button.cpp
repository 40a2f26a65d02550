/*
 * Implements a drop-down colour button that paints a swatch of the selected colour beside an arrow
 * section, and that opens a TColorPopup it owns when pressed with the left button. The popup is
 * given the button as its ColorPopupOwner. Each text and option setter pushes the whole of texts_
 * and options_ to the popup. EndSelection turns the popup's selected index into a palette colour,
 * a system colour, the comb's choice or a call to the default handler, and then closes the popup.
 * Losing focus or the application being deactivated cancels an open popup.
 */
#include "widgets/color_picker_button.h"

#include <array>
#include <utility>

namespace quillo {
namespace {

ui::Color Sys(ui::SystemColor color) { return ui::SystemColorValue(color); }

}  // namespace

TColorPickerButton::TColorPickerButton(ui::Toolkit& toolkit, ColorPickerHost host)
    : host_(std::move(host)),
      popup_(std::make_unique<TColorPopup>(toolkit, static_cast<ColorPopupOwner&>(*this))) {}

TColorPickerButton::~TColorPickerButton() = default;

void TColorPickerButton::Repaint() const {
  if (host_.repaint) host_.repaint();
}

void TColorPickerButton::Reconfigure() { popup_->Configure(texts_, options_); }

void TColorPickerButton::SetLanguage(ui::Language language) {
  texts_.language = language;
  Reconfigure();
}

void TColorPickerButton::SetCustomText(const std::string& text) {
  texts_.customText = text;
  Reconfigure();
}

void TColorPickerButton::SetDefaultText(const std::string& text) {
  texts_.defaultText = text;
  Reconfigure();
}

void TColorPickerButton::SetShowSystemColors(bool show) {
  options_.systemColors = show;
  Reconfigure();
}

void TColorPickerButton::SetPopupSpacing(int spacing) {
  options_.spacing = spacing;
  Reconfigure();
}

// Unlike the other setters, this one skips reconfiguring when the DPI has not changed.
void TColorPickerButton::SetDpi(int dpi) {
  if (options_.dpi == dpi) return;
  options_.dpi = dpi;
  Reconfigure();
}

// Disabling also clears the hover state, so a flat button repaints without its frame.
void TColorPickerButton::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  state_ = enabled ? State::Up : State::Disabled;
  if (!enabled) mouseInControl_ = false;
  Repaint();
}

// Setting the same colour again does nothing, so OnChange fires only on a real change. An open
// popup is told the new colour before OnChange runs.
void TColorPickerButton::SetSelectionColor(ui::Color color) {
  if (color == selectionColor_) return;
  selectionColor_ = color;
  Repaint();
  if (droppedDown_) popup_->TakeColor(color);
  if (OnChange) OnChange();
}

// OnDropChanging may veto the change by clearing allowed, which leaves everything untouched. On
// opening, the popup takes the current colour before Open and is placed by the host's screen
// bounds, or by an empty rect when the host has no such callback. Closing returns the state to Up,
// or to Disabled. In both cases the host callback, then OnDropChanged and then a repaint follow.
void TColorPickerButton::SetDroppedDown(bool open) {
  if (open == droppedDown_) return;
  bool allowed = true;
  if (OnDropChanging) OnDropChanging(allowed);
  if (!allowed) return;
  droppedDown_ = open;
  if (open) {
    state_ = State::Down;
    popup_->TakeColor(selectionColor_);
    const ui::Rect bounds = host_.boundsOnScreen ? host_.boundsOnScreen() : ui::Rect{};
    popup_->Open(bounds);
  } else {
    state_ = enabled_ ? State::Up : State::Disabled;
    popup_->Close();
  }
  if (host_.dropped) host_.dropped(open);
  if (OnDropChanged) OnDropChanged();
  Repaint();
}

// Indices map in order: 0..kPaletteCells-1 to the palette, the next kSystemCells to system colours
// in enum order (kPaletteCells + 2 gives enumerator 2), kCustomCell to the comb's chosen colour if
// one is chosen, and any other index to OnDefaultSelect. The colour is set while the popup is
// still open, so the popup takes it too. The popup is closed whether or not the choice was
// cancelled.
void TColorPickerButton::EndSelection(bool cancel) {
  if (!cancel) {
    const int index = popup_->SelectedIndex();
    if (index >= 0 && index < kPaletteCells) {
      SetSelectionColor(PaletteColor(index));
    } else if (index >= kPaletteCells && index < kPaletteCells + kSystemCells) {
      SetSelectionColor(ui::SystemColorValue(static_cast<ui::SystemColor>(index - kPaletteCells)));
    } else if (index == kCustomCell) {
      if (const auto chosen = popup_->Comb().chosenColor()) SetSelectionColor(*chosen);
    } else if (OnDefaultSelect) {
      OnDefaultSelect();
    }
  }
  SetDroppedDown(false);
}

// OnHint may supply the text. If it leaves the text empty, the Hint property is used for every
// cell except kNoCell, whose hint stays empty.
std::string TColorPickerButton::HintFor(int cell) {
  std::string hint;
  if (OnHint) OnHint(cell, hint);
  if (hint.empty() && cell != kNoCell) hint = Hint;
  return hint;
}

void TColorPickerButton::MouseDown(ui::MouseButton button, ui::Modifiers /*mods*/,
                                   ui::Point /*p*/) {
  // Only an enabled left press counts; pressing while the popup is open only sets the zone flag.
  if (button != ui::MouseButton::Left || !enabled_) return;
  dropDownZone_ = true;
  if (!droppedDown_) {
    Repaint();
    SetDroppedDown(true);
  }
}

// The button acts on the press alone: there is no click made of a press and a release on the
// face, and once the popup is open it holds the mouse, so moves and releases change nothing here.
void TColorPickerButton::MouseMove(ui::Modifiers /*mods*/, ui::Point /*p*/) {}

void TColorPickerButton::MouseUp(ui::MouseButton /*button*/, ui::Modifiers /*mods*/,
                                 ui::Point /*p*/) {}

// Only flat buttons track hover, since only they draw a frame for it, and a disabled button
// ignores the pointer entering.
void TColorPickerButton::MouseEnter() {
  if (!Flat || !enabled_ || mouseInControl_) return;
  mouseInControl_ = true;
  Repaint();
}

void TColorPickerButton::MouseLeave() {
  if (!Flat || !mouseInControl_) return;
  mouseInControl_ = false;
  Repaint();
}

bool TColorPickerButton::KeyDown(int key, ui::Modifiers mods) {
  // Keys go to the popup only while it is open, and the result tells whether the popup handled the
  // key.
  return droppedDown_ && popup_->KeyDown(key, mods);
}

void TColorPickerButton::FocusLost() {
  if (droppedDown_) EndSelection(true);
}

void TColorPickerButton::ApplicationDeactivated() {
  if (droppedDown_) EndSelection(true);
}

void TColorPickerButton::Paint(ui::Canvas& canvas, ui::Size size) const {
  const int w = size.width;
  const int h = size.height;
  const int dd = DropDownWidth;
  const ui::Rect face{0, 0, w, h};
  const ui::Rect arrowSection{w - dd, 0, w, h};
  // Exclusive is drawn pushed, like Down.
  const bool down = state_ == State::Down || state_ == State::Exclusive;
  const bool hot = mouseInControl_ && enabled_;
  auto separator = [&](bool pressed) {
    // The separator is a shadow line followed by a highlight line, just left of the arrow section.
    // When pressed, both lines move one pixel right and lose one pixel at each end.
    const int x = w - dd - 1 + (pressed ? 1 : 0);
    const int top = pressed ? 2 : 1;
    const int bottom = pressed ? h - 3 : h - 2;
    canvas.line({x, top}, {x, bottom + 1}, ui::Pen{Sys(ui::SystemColor::ButtonShadow)});
    canvas.line({x + 1, top}, {x + 1, bottom + 1}, ui::Pen{Sys(ui::SystemColor::ButtonHighlight)});
  };
  // The whole face first: each picture covers the last one, whose frames and arrow may have stood
  // elsewhere; a transparent face shows what is behind the button.
  canvas.fillRect(face, Flat && Transparent ? ParentColor : Sys(ui::SystemColor::ButtonFace));
  if (!Flat) {
    // Push-button frames, split the same way: the face alone until the first press, then the
    // face and the arrow section, the latter pushed while the popup is open.
    if (!dropDownZone_) {
      canvas.drawEdge(face, down ? ui::Edge::Sunken : ui::Edge::Raised, ui::EdgeSides::all());
    } else {
      canvas.drawEdge(face, ui::Edge::Raised, ui::EdgeSides::all());
      canvas.drawEdge(arrowSection, droppedDown_ ? ui::Edge::Sunken : ui::Edge::Raised,
                      ui::EdgeSides::all());
    }
  }
  if (Flat && (hot || down)) {
    if (!dropDownZone_) {
      canvas.drawEdge(face, down ? ui::Edge::SunkenOuter : ui::Edge::RaisedInner,
                      ui::EdgeSides::all());
      separator(down);
    } else {
      canvas.drawEdge(face, ui::Edge::RaisedInner, ui::EdgeSides::all());
      canvas.drawEdge(arrowSection, droppedDown_ ? ui::Edge::SunkenOuter : ui::Edge::RaisedInner,
                      ui::EdgeSides::all());
      if (!droppedDown_) separator(false);
    }
  }

  // The swatch: the face less one pixel all round, less the arrow section, less two pixels.
  const ui::Rect swatch{1 + 2, 1 + 2, w - 1 - (2 + dd) - 2, h - 1 - 2};
  switch (Indicator) {
    case IndicatorBorder::ibFlat:
      canvas.rectangle(swatch, ui::Pen{Sys(ui::SystemColor::ButtonShadow)}, selectionColor_);
      break;
    case IndicatorBorder::ibNone:
      canvas.fillRect(swatch, selectionColor_);
      break;
    case IndicatorBorder::ibSunken:
    case IndicatorBorder::ibRaised:
      canvas.drawEdge(swatch,
                      Indicator == IndicatorBorder::ibSunken ? ui::Edge::Sunken : ui::Edge::Raised,
                      ui::EdgeSides::all());
      // The edge takes two pixels on each side, so the colour fills the swatch inset by two.
      canvas.fillRect({swatch.left + 2, swatch.top + 2, swatch.right - 2, swatch.bottom - 2},
                      selectionColor_);
      break;
  }

  // This centres the 6-pixel arrow in the arrow section: with w = 60 and dd = 12, x = 60 - 12 + 8
  // - 6 = 50, so the arrow spans 50..56 with its tip at 53, three pixels below h/2.
  int x = w - dd + (dd + 5) / 2 - 6;
  int y = h / 2;
  // The arrow moves one pixel right and down with whichever part is pushed: the arrow section
  // while the popup is open after a press, or the whole face before any press.
  if ((droppedDown_ && dropDownZone_) || (down && !dropDownZone_)) {
    ++x;
    ++y;
  }
  const std::array<ui::Point, 3> arrow{{{x, y}, {x + 6, y}, {x + 3, y + 3}}};
  if (enabled_) {
    canvas.polygon(arrow, ui::Pen{DropDownArrowColor}, DropDownArrowColor);
  } else {
    // A disabled arrow is filled in the shadow colour and has no outline.
    canvas.polygon(arrow, std::nullopt, Sys(ui::SystemColor::ButtonShadow));
  }
}

}  // namespace quillo
