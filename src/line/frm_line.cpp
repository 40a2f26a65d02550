#include "line/frm_line.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "line/line_layout.h"
#include "resources/texts.h"

namespace quillo {

TfrmLine::TfrmLine(ui::Toolkit& toolkit, LineHost& host, const LineSettings& settings)
    : toolkit_(toolkit), host_(host), settings_(settings) {
  ui::WindowSpec description;
  description.className = "TfrmLine";
  description.caption = texts::kAppTitle;
  description.toolWindow = true;
  description.topmost = true;
  window_ = toolkit_.createWindow(description, *this);
  window_->setCursor(ui::CursorKind::HSplit);
  BuildPopupMenu1();
}

void TfrmLine::BuildPopupMenu1() {
  popupMenu1_ = toolkit_.createPopupMenu(window_.get());
  ui::MenuItem& root = popupMenu1_->items();
  // The line settings dialog is not part of the program yet.
  root.add("mnuLineOption", texts::kMnuLineOption).setEnabled(false);
  ui::MenuItem& way = root.add("mnuWayOfLine", texts::kMnuWayOfLine);
  ui::MenuItem& vertical = way.add("mnuVertical", texts::kMnuVertical);
  vertical.setRadioGroup(1);
  vertical.setChecked(true);
  vertical.setOnClick([this] { mnuVerticalClick(); });
  ui::MenuItem& horizontal = way.add("mnuHorizontal", texts::kMnuHorizontal);
  horizontal.setRadioGroup(1);
  horizontal.setOnClick([this] { mnuHorizontalClick(); });
  root.add("mnuAddLine", texts::kMnuAddLine).setOnClick([this] { mnuAddLineClick(); });
  root.add("mnuMinimize", texts::kMnuMinimize).setOnClick([this] { host_.MinimizeToTaskbar(); });
  root.addSeparator("N1");
  root.add("mnuEraseLine", texts::kMnuEraseLine).setOnClick([this] { Close(); });
  root.addSeparator("N2");
  root.add("mnuExit", texts::kMnuExit).setOnClick([this] { host_.ExitProgram(); });
}

bool TfrmLine::HorizontalChecked() const { return popupMenu1_->find("mnuHorizontal")->checked(); }

void TfrmLine::mnuVerticalClick() {
  if (!HorizontalChecked()) return;
  popupMenu1_->find("mnuVertical")->setChecked(true);
  settings_.Aspect = aspect::Vertical;
  UpdateShape();
  SetPosition({-1, -1});
}

void TfrmLine::mnuHorizontalClick() {
  if (!popupMenu1_->find("mnuVertical")->checked()) return;
  popupMenu1_->find("mnuHorizontal")->setChecked(true);
  settings_.Aspect = aspect::Horizontal;
  UpdateShape();
  SetPosition({-1, -1});
}

void TfrmLine::mnuAddLineClick() {
  host_.AddLine(NewLineRecord(host_.LineTemplate(), settings_.Aspect), {-1, -1});
}

TfrmLine::~TfrmLine() {
  if (hasRegion_) {
    window_->clearShape();
  }
}

void TfrmLine::SetPosition(ui::Point point) {
  const ui::Point cursor = toolkit_.cursorPos();
  ui::Rect bounds = window_->bounds();
  if (IsVertical(settings_)) {
    const std::int32_t left = point.x >= 0 ? point.x : cursor.x;
    bounds = {left, bounds.top, left + bounds.width(), bounds.bottom};
    window_->setBounds(bounds);
    SetHint(texts::XHint(left));
  } else {
    const std::int32_t top = point.y >= 0 ? point.y : cursor.y;
    bounds = {bounds.left, top, bounds.right, top + bounds.height()};
    window_->setBounds(bounds);
    SetHint(texts::YHint(top));
  }
}

void TfrmLine::UpdateShape() {
  const LineLayout layout = LayoutLine(settings_, toolkit_.workArea(), window_->bounds());
  if (IsVertical(settings_)) {
    if (settings_.ShowKnob) settings_.HKnobPos = layout.knobPos;
  } else {
    if (settings_.ShowKnob) settings_.VKnobPos = layout.knobPos;
  }
  window_->setBounds(layout.bounds);
  window_->setShape(layout.shape);
  hasRegion_ = true;
  window_->setCursor(layout.cursor);
}

void TfrmLine::ApplySettings(const LineSettings& settings) {
  settings_ = settings;
  UpdateShape();
  paintColor_ = settings_.Color;
  Paint();
}

void TfrmLine::Highlight() {
  paintColor_ = kHighlightColor;
  Paint();
}

void TfrmLine::Unhighlight() {
  paintColor_ = settings_.Color;
  Paint();
}

void TfrmLine::Show() { window_->show(); }

void TfrmLine::Close() { window_->close(); }

void TfrmLine::onShow() {
  UpdateShape();
  const ui::Rect bounds = window_->bounds();
  lastCursorPos_ = {bounds.left, bounds.top};
  paintColor_ = settings_.Color;
  Paint();
  if (settings_.Aspect == aspect::Horizontal) {
    popupMenu1_->find("mnuHorizontal")->setChecked(true);
  }
}

void TfrmLine::onPaint(ui::Canvas& canvas) {
  const ui::Size screen = toolkit_.screenSize();
  canvas.fillRect({0, 0, screen.width, screen.height}, paintColor_);
}

ui::CloseAction TfrmLine::onClose() {
  host_.RemoveLine(lineNumber_);
  return ui::CloseAction::Free;
}

void TfrmLine::onRelease() { host_.ReleaseLine(*this); }

ui::HitTest TfrmLine::onHitTest(ui::Point /*screen*/) {
  if (host_.LineLocked() && !toolkit_.shiftDown()) return ui::HitTest::Nowhere;
  return ui::HitTest::Default;
}

bool TfrmLine::KnobFree() const {
  const std::int32_t placement =
      IsVertical(settings_) ? settings_.HKnobPosType : settings_.VKnobPosType;
  return placement == knob_pos::Free;
}

bool TfrmLine::InKnobBand(ui::Point client) const {
  const bool vertical = IsVertical(settings_);
  const std::int64_t along = vertical ? client.y : client.x;
  const std::int64_t pos = vertical ? settings_.HKnobPos : settings_.VKnobPos;
  const std::int64_t s = settings_.KnobSize;
  return along > pos - s && along < pos + s;
}

void TfrmLine::onMouseDown(ui::MouseButton button, ui::Modifiers /*mods*/, ui::Point client) {
  // The point of the press itself, not wherever the cursor has got to by the time the press is
  // handled: a drag that began before the press was handled keeps its first step.
  const ui::Rect bounds = window_->bounds();
  lastCursorPos_ = {bounds.left + client.x, bounds.top + client.y};
  if (button == ui::MouseButton::Right) {
    popupMenu1_->popup(lastCursorPos_);
    return;
  }
  if (button == ui::MouseButton::Left && KnobFree() && InKnobBand(client)) {
    knobDragging_ = true;
    window_->captureMouse();
  }
}

void TfrmLine::onMouseMove(ui::Modifiers mods, ui::Point client) {
  const ui::Point cp = toolkit_.cursorPos();
  const ui::Rect bounds = window_->bounds();
  const ui::Size screen = toolkit_.screenSize();
  const bool vertical = IsVertical(settings_);
  const bool knobHere = KnobFree() && InKnobBand(client);
  if (vertical) {
    if (mods.left && cp.x != lastCursorPos_.x) {
      const std::int64_t left = std::int64_t{bounds.left} + cp.x - lastCursorPos_.x;
      // A step that would leave the screen is not applied; the grip point is kept, so the line
      // follows again once the cursor comes back into range.
      if (left > 0 && left < screen.width) {
        window_->moveTopmost({static_cast<std::int32_t>(left), bounds.top});
        SetHint(texts::XHint(static_cast<std::int32_t>(left)));
        lastCursorPos_.x = cp.x;
      }
    }
    window_->setCursor(knobHere ? ui::CursorKind::SizeAll : ui::CursorKind::HSplit);
  } else {
    if (mods.left && cp.y != lastCursorPos_.y) {
      const std::int64_t top = std::int64_t{bounds.top} + cp.y - lastCursorPos_.y;
      if (top > 0 && top < screen.height) {
        window_->moveTopmost({bounds.left, static_cast<std::int32_t>(top)});
        SetHint(texts::YHint(static_cast<std::int32_t>(top)));
        lastCursorPos_.y = cp.y;
      }
    }
    window_->setCursor(knobHere ? ui::CursorKind::SizeAll : ui::CursorKind::VSplit);
  }
  if (knobDragging_) {
    const ui::Rect now = window_->bounds();
    if (vertical) {
      settings_.HKnobPos = cp.y - now.top;
    } else {
      settings_.VKnobPos = cp.x - now.left;
    }
    ClampKnob();
    UpdateShape();
    Paint();
  }
}

// Lower bound first, then the upper one: on a line shorter than two knobs the upper one wins.
void TfrmLine::ClampKnob() {
  const ui::Rect bounds = window_->bounds();
  const bool vertical = IsVertical(settings_);
  std::int32_t& pos = vertical ? settings_.HKnobPos : settings_.VKnobPos;
  const std::int64_t length = vertical ? bounds.height() : bounds.width();
  const std::int64_t s = settings_.KnobSize;
  std::int64_t p = pos;
  if (p < s) p = s;
  if (p > length - s) p = length - s;
  pos = static_cast<std::int32_t>(std::clamp<std::int64_t>(p, INT32_MIN, INT32_MAX));
}

void TfrmLine::onMouseUp(ui::MouseButton /*button*/, ui::Modifiers /*mods*/, ui::Point /*client*/) {
  if (knobDragging_) {
    knobDragging_ = false;
    if (window_->hasCapture()) window_->releaseMouse();
  }
}

void TfrmLine::FlipDirection() {
  if (HorizontalChecked()) {
    popupMenu1_->find("mnuVertical")->setChecked(true);
    settings_.Aspect = aspect::Vertical;
  } else {
    popupMenu1_->find("mnuHorizontal")->setChecked(true);
    settings_.Aspect = aspect::Horizontal;
  }
  UpdateShape();
  SetPosition({-1, -1});
}

void TfrmLine::onDblClick() { FlipDirection(); }

void TfrmLine::onKeyDown(int key, ui::Modifiers mods) {
  if (host_.LineLocked() && !toolkit_.shiftDown()) return;
  const std::int32_t step = mods.shift ? 5 : 1;
  const ui::Size screen = toolkit_.screenSize();
  ui::Rect bounds = window_->bounds();
  const bool vertical = IsVertical(settings_);
  // Keys may bring the line to 0 or to just off the screen's far edge, both reachable again.
  if (vertical) {
    std::int64_t left = bounds.left;
    if (key == ui::keys::Left) left -= step;
    if (key == ui::keys::Right) left += step;
    if (left <= 0) left = 0;
    if (left >= screen.width) left = screen.width;
    bounds = ui::Rect::fromOriginSize({static_cast<std::int32_t>(left), bounds.top},
                                      {bounds.width(), bounds.height()});
    window_->setBounds(bounds);
    SetHint(texts::XHint(bounds.left));
  } else {
    std::int64_t top = bounds.top;
    if (key == ui::keys::Up) top -= step;
    if (key == ui::keys::Down) top += step;
    if (top <= 0) top = 0;
    if (top >= screen.height) top = screen.height;
    bounds = ui::Rect::fromOriginSize({bounds.left, static_cast<std::int32_t>(top)},
                                      {bounds.width(), bounds.height()});
    window_->setBounds(bounds);
    SetHint(texts::YHint(bounds.top));
  }
  if (KnobFree()) {
    std::int32_t& pos = vertical ? settings_.HKnobPos : settings_.VKnobPos;
    const int back = vertical ? ui::keys::Up : ui::keys::Left;
    const int forward = vertical ? ui::keys::Down : ui::keys::Right;
    if (key == back)
      pos = static_cast<std::int32_t>(std::max<std::int64_t>(INT32_MIN, std::int64_t{pos} - step));
    if (key == forward)
      pos = static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, std::int64_t{pos} + step));
    ClampKnob();
    UpdateShape();
    Paint();
  }
}

void TfrmLine::SetHint(std::string text) {
  hint_ = std::move(text);
  window_->setHint(hint_);
}

void TfrmLine::Paint() { window_->repaint(); }

}  // namespace quillo
