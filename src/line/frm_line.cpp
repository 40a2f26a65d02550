#include "line/frm_line.h"

#include <utility>

#include "line/line_layout.h"
#include "resources/texts.h"

namespace quillo {

TfrmLine::TfrmLine(ui::Toolkit& toolkit, LineHost& host, const LineSettings& settings)
    : toolkit_(toolkit), host_(host), settings_(settings) {
  ui::WindowSpec spec;
  spec.className = "TfrmLine";
  spec.caption = texts::kAppTitle;
  spec.toolWindow = true;
  spec.topmost = true;
  window_ = toolkit_.createWindow(spec, *this);
  window_->setCursor(ui::CursorKind::HSplit);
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
    horizontalChecked_ = true;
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

void TfrmLine::SetHint(std::string text) {
  hint_ = std::move(text);
  window_->setHint(hint_);
}

void TfrmLine::Paint() { window_->repaint(); }

}  // namespace quillo
