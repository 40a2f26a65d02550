/*
 * Implements the popup's window and behaviour: it creates a hidden, non-activating drop-down
 * window, lays it out from captions and options, maps a colour value to a cell, and tracks hover
 * and selection from the mouse and from forwarded keys. Open places, shows and captures; the mouse
 * and key handlers then either keep the popup open and take the capture back, or call the owner's
 * EndSelection. selected_ decides custom mode, and custom mode changes the window's height, so a
 * switch into or out of it while open is followed by Place. life_ keeps posted tasks and timer
 * callbacks from running after the popup is destroyed.
 */
#include "widgets/color_popup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "resources/texts.h"
#include "ui/input.h"
#include "ui/monitors.h"

namespace quillo {
namespace {

// Forty entries, eight per row, indexed by cells 0..39; TakeColor matches against them exactly, so
// a colour that differs in any bit marks no palette cell.
constexpr std::array<ui::Color, kPaletteCells> kPalette = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x969696,
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};

constexpr ui::Color kCellFrame = 0x808080;

ui::Color Sys(ui::SystemColor color) { return ui::SystemColorValue(color); }

// The key of a caption's accelerator: the character after a single "&", as a virtual key code.
std::optional<int> AcceleratorOf(const std::string& text) {
  // The loop stops one character short of the end, so a trailing '&' gives no key. "&&" is an
  // escaped ampersand and is skipped as a pair: for "R&&D &Save" the pair at 1 is skipped and the
  // '&' at 5 gives 'S'. A lowercase letter is upper-cased; any other character after a single '&'
  // ends the search with no key.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    const char next = text[i + 1];
    if (next == '&') {
      ++i;
      continue;
    }
    if (next >= 'a' && next <= 'z') return next - 'a' + 'A';
    if ((next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9')) return next;
    return std::nullopt;
  }
  return std::nullopt;
}

ui::Size Larger(ui::Size a, ui::Size b) {
  return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

}  // namespace

// array::at throws std::out_of_range for an index outside 0..39.
ui::Color PaletteColor(int index) { return kPalette.at(static_cast<std::size_t>(index)); }

TColorPopup::TColorPopup(ui::Toolkit& toolkit, ColorPopupOwner& owner)
    : toolkit_(toolkit), look_(toolkit.systemLook()), owner_(owner) {
  ui::WindowSpec description;
  description.className = "TColorPopup";
  description.toolWindow = true;
  description.topmost = true;
  // The dialog under the popup keeps the activation and the keyboard; keys reach the popup
  // through its button.
  description.activateOnClick = false;
  description.dropDown = true;
  description.layer = ui::WindowLayer::DropDown;
  // The window starts one pixel square at kParkedLeft, hidden, until Configure gives it its real
  // size; Close parks it there again.
  description.bounds = {kParkedLeft, 0, kParkedLeft + 1, 1};
  window_ = toolkit_.createWindow(description, *this);
  // Empty captions and default options give the bare palette layout until the button configures
  // it.
  Configure({}, {});
}

TColorPopup::~TColorPopup() = default;

void TColorPopup::Configure(const ColorPopupTexts& texts, const PopupOptions& options) {
  texts_ = texts;
  PopupOptions effective = options;
  // Which text cells exist follows from the captions alone and overrides whatever the caller set:
  // an empty caption drops its cell.
  effective.defaultCell = !texts.defaultText.empty();
  effective.customCell = !texts.customText.empty();
  ui::Size text{};
  // Both text cells get the size of the larger caption so they line up; with neither caption the
  // text size stays zero.
  if (effective.defaultCell || effective.customCell) {
    text = Larger(look_.textSize(texts.defaultText, ui::FontKind::DefaultGui),
                  look_.textSize(texts.customText, ui::FontKind::DefaultGui));
  }
  layout_ = LayoutColorPopup(effective, look_.edgeWidth(), text);
  // The comb is laid out against the closed-up height; CurrentSize asks it for the enlarged height
  // in custom mode.
  comb_.layout(layout_.edge, layout_.spacing, layout_.box, layout_.size.height);
  const ui::Rect bounds = window_->bounds();
  // Only the size changes; the window keeps its current top-left, parked or placed, and an open
  // popup is not placed again here.
  window_->setBounds(ui::Rect::fromOriginSize({bounds.left, bounds.top}, CurrentSize()));
}

ui::Size TColorPopup::CurrentSize() const {
  // Custom mode changes only the height; without a custom text cell the closed-up size holds.
  if (CustomMode() && layout_.customTextRect) {
    return {layout_.size.width, comb_.customHeight(layout_.edge)};
  }
  return layout_.size;
}

ui::Color TColorPopup::CellColor(int index) const {
  if (index >= 0 && index < kPaletteCells) return kPalette.at(static_cast<std::size_t>(index));
  // Indexes from 40 up read system colour index - 40 from the look, e.g. cell 45 reads system
  // colour 5.
  return look_.systemColor(static_cast<ui::SystemColor>(index - kPaletteCells));
}

void TColorPopup::TakeColor(ui::Color color) {
  const bool wasCustom = CustomMode();
  if (color == kColorNone) {
    selected_ = kNoCell;
  } else if (color == kColorDefault) {
    selected_ = kDefaultCell;
  } else if (layout_.options.systemColors && (color & 0x80000000U) != 0 &&
             (color & 0xFFU) < static_cast<ui::Color>(kSystemCells) && (color & 0x7FFFFF00U) == 0) {
    // A system colour reference (top bit set, bits 8..30 clear, low byte below 25) selects its
    // system cell directly when system cells are shown, e.g. 0x80000005 selects cell 45.
    selected_ = kPaletteCells + static_cast<int>(color & 0xFFU);
  } else {
    // Otherwise the value is reduced to a colour: a system reference is resolved through the look,
    // and any other value keeps only its low 24 bits.
    const ui::Color rgb = (color & 0x80000000U) != 0
                              ? look_.systemColor(static_cast<ui::SystemColor>(color & 0xFFU))
                              : (color & 0x00FFFFFFU);
    selected_ = kNoCell;
    // The palette is searched first and the first exact match wins, so a system colour equal to a
    // palette colour marks the palette cell.
    const auto* palette = std::find(kPalette.begin(), kPalette.end(), rgb);
    if (palette != kPalette.end()) {
      selected_ = static_cast<int>(palette - kPalette.begin());
    } else {
      bool found = false;
      if (layout_.options.systemColors) {
        for (int i = 0; i < kSystemCells && !found; ++i) {
          if (look_.systemColor(static_cast<ui::SystemColor>(i)) == rgb) {
            selected_ = kPaletteCells + i;
            found = true;
          }
        }
      }
      // Last, the comb searches for the colour; a match selects the custom cell only when there is
      // one, otherwise selected_ stays kNoCell.
      if (!found && comb_.searchByColor(rgb) && layout_.customTextRect) selected_ = kCustomCell;
    }
  }
  if (IsOpen()) {
    // While open, a change of mode changes the height, so the popup is placed again; a closed
    // popup is placed by Open anyway.
    if (wasCustom != CustomMode()) Place();
    window_->repaint();
  }
}

void TColorPopup::Open(const ui::Rect& buttonOnScreen) {
  button_ = buttonOnScreen;
  // Clears a held state left from an earlier opening, so cells don't paint sunken before a press.
  leftHeld_ = false;
  Place();
  window_->show();
  // With the capture every mouse event comes here, including presses outside the window, which
  // onMouseDown treats as a cancel.
  window_->captureMouse();
}

void TColorPopup::Place() {
  const ui::Size size = CurrentSize();
  // On the monitor of the button, where its form opened.
  const std::vector<ui::Monitor> monitors = toolkit_.monitors();
  // The monitor is chosen by the button's top-left corner, and the popup is kept within that
  // monitor's whole bounds.
  const ui::Monitor& monitor = ui::NearestMonitor(monitors, {button_.left, button_.top});
  const ui::Point at = PlacePopup(button_, size, monitor.bounds);
  window_->setBounds(ui::Rect::fromOriginSize(at, size));
  window_->moveTopmost(at);
  window_->repaint();
}

void TColorPopup::Close() {
  if (window_->hasCapture()) window_->releaseMouse();
  window_->hide();
  const ui::Size size = CurrentSize();
  window_->setBounds(ui::Rect::fromOriginSize({kParkedLeft, window_->bounds().top}, size));
  leftHeld_ = false;
  // Any comb drag still running is ended, so a reopened popup starts without one.
  comb_.endDrag();
}

bool TColorPopup::IsOpen() const { return window_->visible(); }

ui::CloseAction TColorPopup::onClose() {
  // A close request while open counts as a cancel; the window is only hidden, so the same window
  // is shown again by the next Open.
  if (IsOpen()) owner_.EndSelection(true);
  return ui::CloseAction::Hide;
}

bool TColorPopup::Inside(ui::Point client) const {
  // Uses the current mode's size, so the comb area counts as inside only in custom mode.
  const ui::Size size = CurrentSize();
  return client.x >= 0 && client.y >= 0 && client.x < size.width && client.y < size.height;
}

int TColorPopup::CellAt(ui::Point client) const {
  if (!Inside(client)) return kNoCell;
  const int cell = layout_.hitTest(client);
  // System cells hit while they are hidden count as no cell, and so does any index past 64; the
  // text cells' negative indexes pass through.
  if (cell >= kPaletteCells && !layout_.options.systemColors) return kNoCell;
  if (cell > kPaletteCells + kSystemCells - 1) return kNoCell;
  return cell;
}

void TColorPopup::Recapture() {
  // The platform lets the capture go after the release has been handled; take it back then.
  std::weak_ptr<int> alive = life_;
  toolkit_.post([this, alive] {
    if (!alive.expired() && IsOpen() && !window_->hasCapture()) window_->captureMouse();
  });
}

void TColorPopup::onMouseMove(ui::Modifiers mods, ui::Point client) {
  const int cell = CellAt(client);
  bool changed = cell != hover_;
  hover_ = cell;
  // Only a left-button drag over an empty spot inside reaches the comb; the call comes first so it
  // always runs, and its result adds a repaint.
  if (cell == kNoCell && Inside(client) && mods.left) changed = comb_.mouse(client) || changed;
  if (changed) window_->repaint();
  // Hints are updated on every move, even when nothing repaints.
  UpdateHint(client, mods.left);
}

void TColorPopup::onMouseDown(ui::MouseButton button, ui::Modifiers /*mods*/, ui::Point client) {
  if (button != ui::MouseButton::Left) return;
  // Because of the capture, a press outside the window arrives here and cancels.
  if (!Inside(client)) {
    owner_.EndSelection(true);
    return;
  }
  leftHeld_ = true;
  hover_ = CellAt(client);
  // A press never selects; on an empty spot it starts a comb interaction, and selection waits for
  // the release.
  if (hover_ == kNoCell) comb_.mouse(client);
  window_->repaint();
}

void TColorPopup::onMouseUp(ui::MouseButton button, ui::Modifiers /*mods*/, ui::Point client) {
  if (button != ui::MouseButton::Left) return;
  leftHeld_ = false;
  // The drag is ended first so its kind is known wherever the release lands.
  const CombDrag drag = comb_.endDrag();
  const bool combDrag = drag == CombDrag::ColorComb || drag == CombDrag::GrayComb;
  const int cell = CellAt(client);
  if (cell == kNoCell) {
    // Released over no cell: in custom mode, a drag over either comb that left a non-zero custom
    // index ends the selection; anything else keeps the popup open and takes the capture back.
    if (CustomMode() && combDrag && comb_.customIndex() != 0) {
      owner_.EndSelection(false);
    } else {
      window_->repaint();
      Recapture();
    }
    return;
  }
  const bool wasCustom = CustomMode();
  selected_ = cell;
  if (CustomMode() && !wasCustom) {
    Place();  // enlarged in place by the colour comb
  } else {
    window_->repaint();
  }
  // A drag over a comb ends with its colour; the custom cell itself only opens the comb.
  const bool stayOpen = !(CustomMode() && combDrag) && (selected_ == kNoCell || CustomMode());
  if (stayOpen) {
    Recapture();
  } else {
    owner_.EndSelection(false);
  }
}

bool TColorPopup::KeyDown(int key, ui::Modifiers mods) {
  if (mods.alt) {
    // Alt with the default caption's accelerator selects the default cell and ends at once; Alt
    // with the custom caption's accelerator only opens the comb, and only when not in custom mode,
    // so a repeat falls through to the switch.
    if (layout_.defaultTextRect && AcceleratorOf(texts_.defaultText) == key) {
      selected_ = kDefaultCell;
      owner_.EndSelection(false);
      return true;
    }
    if (layout_.customTextRect && AcceleratorOf(texts_.customText) == key && !CustomMode()) {
      selected_ = kCustomCell;
      Place();  // enlarged in place by the colour comb
      return true;
    }
  }
  switch (key) {
    case ui::keys::Return:
    case ui::keys::Space:
      // Commits whatever is hovered, whether marked by the pointer or by the arrow keys.
      selected_ = hover_;
      owner_.EndSelection(false);
      return true;
    case ui::keys::Escape:
      owner_.EndSelection(true);
      return true;
    case ui::keys::Left:
    case ui::keys::Up:
    case ui::keys::Right:
    case ui::keys::Down: {
      // Arrows move only the hover mark, starting from the selection when nothing is hovered;
      // Right from cell 7 goes to 8, the start of the next row.
      const int from = hover_ != kNoCell ? hover_ : selected_;
      hover_ = WalkCells(layout_, from, key);
      window_->repaint();
      return true;
    }
    default:
      return false;
  }
}

void TColorPopup::UpdateHint(ui::Point client, bool leftHeld) {
  if (!owner_.HintsShown()) return;
  std::string hint;
  // Cells 0..39 take their name from the language's text table, system cells from
  // kSystemColorNames by index - 40, e.g. cell 42 takes entry 2.
  if (hover_ >= 0 && hover_ < kPaletteCells) {
    hint = texts::Of(texts_.language).PaletteName(static_cast<std::size_t>(hover_));
  } else if (hover_ >= kPaletteCells) {
    hint = texts::kSystemColorNames[hover_ - kPaletteCells];
  } else if (hover_ == kDefaultCell || hover_ == kCustomCell) {
    hint = owner_.HintFor(hover_);
  } else if (CustomMode()) {
    // Over an empty spot in custom mode the comb may describe the spot; if it doesn't, the owner's
    // hint for kNoCell is shown.
    const auto comb = comb_.hintAt(client, leftHeld, texts_.language);
    hint = comb ? *comb : owner_.HintFor(kNoCell);
    if (comb) {
      // A comb hint tells about one spot; it goes after a while unless the pointer moves on.
      std::weak_ptr<int> alive = life_;
      // A one-shot timer clears the comb hint after kCombHintMs; assigning hintTimer_ gives up the
      // earlier timer, and the weak pointer guards the callback as in Recapture.
      hintTimer_ = toolkit_.startTimer(kCombHintMs, false, [this, alive] {
        if (!alive.expired()) window_->setHint({});
      });
      window_->setHint(hint);
      return;
    }
  }
  // Other hints stay until the next move changes them; the comb timer is released here.
  hintTimer_.reset();
  window_->setHint(hint);
}

void TColorPopup::PaintTextCell(ui::Canvas& canvas, int index, const ui::Rect& rect,
                                const std::string& text) {
  const int e = layout_.edge;
  const bool selected = index == selected_;
  const bool hover = index == hover_;
  // Selected and not hovered is highlighted; selected is drawn sunken, hovered raised, or sunken
  // while the left button is held.
  const ui::Color background =
      selected && !hover ? Sys(ui::SystemColor::ButtonHighlight) : Sys(ui::SystemColor::ButtonFace);
  canvas.fillRect({rect.left + 1, rect.top, rect.right - 1, rect.bottom}, background);
  if (selected) {
    canvas.drawEdge(rect, ui::Edge::SunkenOuter, ui::EdgeSides::all());
  } else if (hover) {
    canvas.drawEdge(rect, leftHeld_ ? ui::Edge::SunkenOuter : ui::Edge::RaisedInner,
                    ui::EdgeSides::all());
  }
  const ui::TextStyle style{ui::FontKind::DefaultGui, Sys(ui::SystemColor::ButtonText),
                            ui::TextAlign::Center, true, true};
  if (index == kCustomCell) {
    canvas.drawEdge({rect.left, rect.top - 2 * e, rect.right, rect.top - 2 * e + 2},
                    ui::Edge::Etched, ui::EdgeSides::topOnly());
    canvas.text(rect, text, style);
    const ui::Rect swatch = *layout_.customColorRect;
    // The swatch shows the comb's chosen colour, or an empty shadow frame when the comb has none.
    if (const auto chosen = comb_.chosenColor()) {
      canvas.rectangle(swatch, ui::Pen{kCellFrame, 1, ui::PenMode::Copy}, *chosen);
    } else {
      canvas.frameRect(swatch, Sys(ui::SystemColor::ButtonShadow));
    }
  } else {
    canvas.frameRect({rect.left + e + 1, rect.top + e + 1, rect.right - e - 1, rect.bottom - e - 1},
                     Sys(ui::SystemColor::ButtonShadow));
    canvas.text(rect, text, style);
  }
}

void TColorPopup::PaintCell(ui::Canvas& canvas, int index) {
  const int e = layout_.edge;
  const ui::Rect rect = layout_.cellRect(index);
  const bool selected = index == selected_;
  const bool hover = index == hover_;
  canvas.fillRect(rect, selected && !hover ? Sys(ui::SystemColor::ButtonHighlight)
                                           : Sys(ui::SystemColor::ButtonFace));
  if (selected) {
    canvas.drawEdge(rect, ui::Edge::SunkenOuter, ui::EdgeSides::all());
  } else if (hover) {
    canvas.drawEdge(rect, leftHeld_ ? ui::Edge::SunkenOuter : ui::Edge::RaisedInner,
                    ui::EdgeSides::all());
  }
  const ui::Color color =
      index < kPaletteCells
          ? kPalette.at(static_cast<std::size_t>(index))
          : ui::SystemColorValue(static_cast<ui::SystemColor>(index - kPaletteCells));
  // The swatch is inset by edge + 1 on each side: with box 18 and edge 2 it is 12 pixels square.
  canvas.rectangle({rect.left + e + 1, rect.top + e + 1, rect.right - e - 1, rect.bottom - e - 1},
                   ui::Pen{kCellFrame, 1, ui::PenMode::Copy}, color);
}

void TColorPopup::Paint(ui::Canvas& canvas) {
  const ui::Size size = CurrentSize();
  const int e = layout_.edge;
  const int s = layout_.spacing;
  // The background goes first and the raised outer edge last, so no cell or comb paints over the
  // border.
  canvas.fillRect({0, 0, size.width, size.height}, Sys(ui::SystemColor::ButtonFace));
  if (layout_.defaultTextRect) {
    PaintTextCell(canvas, kDefaultCell, *layout_.defaultTextRect, texts_.defaultText);
  }
  for (int i = 0; i < kPaletteCells; ++i) PaintCell(canvas, i);
  if (layout_.options.systemColors) {
    // The separator sits 5 rows plus edge down, moved below the default text cell's bottom when
    // that cell exists.
    int y = 5 * layout_.box + e;
    if (layout_.defaultTextRect) y += layout_.defaultTextRect->bottom;
    canvas.drawEdge({e + s, y, size.width - e - s, y + 2}, ui::Edge::Etched,
                    ui::EdgeSides::topOnly());
    for (int i = kPaletteCells; i < kPaletteCells + kSystemCells; ++i) PaintCell(canvas, i);
  }
  if (layout_.customTextRect) {
    PaintTextCell(canvas, kCustomCell, *layout_.customTextRect, texts_.customText);
  }
  if (CustomMode() && layout_.customTextRect) {
    // The comb paints under the same condition under which CurrentSize gives the enlarged height.
    comb_.paint(canvas, size.width, e, look_.systemColor(ui::SystemColor::ButtonFace));
  }
  canvas.drawEdge({0, 0, size.width, size.height}, ui::Edge::Raised, ui::EdgeSides::all());
}

}  // namespace quillo
