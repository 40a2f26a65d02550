#include "line/frm_line.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "line/line_axis.h"
#include "line/line_distances.h"
#include "line/line_layout.h"
#include "model/line_monitor.h"
#include "resources/texts.h"

namespace quillo {

TfrmLine::TfrmLine(ui::Toolkit& toolkit, LineHost& host, const LineSettings& settings)
    : toolkit_(toolkit),
      host_(host),
      monitor_(ui::PrimaryMonitor(host.Monitors())),
      settings_(settings) {
  ui::WindowSpec description;
  description.className = "TfrmLine";
  description.caption = texts::kAppTitle;
  description.toolWindow = true;
  description.topmost = true;
  description.layer = ui::WindowLayer::Line;
  window_ = toolkit_.createWindow(description, *this);
  window_->setCursor(ui::CursorKind::HSplit);
  BuildPopupMenu1();
}

void TfrmLine::BuildPopupMenu1() {
  popupMenu1_ = toolkit_.createPopupMenu(window_.get());
  ui::MenuItem& root = popupMenu1_->items();
  root.add("mnuLineOption", host_.Texts().MnuLineOption).setOnClick([this] {
    mnuLineOptionClick();
  });
  root.add("mnuPosition", host_.Texts().MnuPosition).setOnClick([this] { mnuPositionClick(); });
  ui::MenuItem& way = root.add("mnuWayOfLine", host_.Texts().MnuWayOfLine);
  mnuVertical_ = &way.add("mnuVertical", host_.Texts().MnuVertical);
  mnuVertical_->setRadioGroup(1);
  mnuVertical_->setChecked(true);
  mnuVertical_->setOnClick([this] { mnuVerticalClick(); });
  mnuHorizontal_ = &way.add("mnuHorizontal", host_.Texts().MnuHorizontal);
  mnuHorizontal_->setRadioGroup(1);
  mnuHorizontal_->setOnClick([this] { mnuHorizontalClick(); });
  root.add("mnuAddLine", host_.Texts().MnuAddLine).setOnClick([this] { mnuAddLineClick(); });
  root.add("mnuMinimize", host_.Texts().MnuMinimize).setOnClick([this] {
    host_.MinimizeToTaskbar();
  });
  root.addSeparator("N1");
  root.add("mnuEraseLine", host_.Texts().MnuEraseLine).setOnClick([this] { Close(); });
  root.addSeparator("N2");
  root.add("mnuExit", host_.Texts().MnuExit).setOnClick([this] { host_.ExitProgram(); });
}

void TfrmLine::CaptionPopupMenu1() {
  // The menu reads in the language the program speaks when it opens.
  const texts::Texts& t = host_.Texts();
  const std::pair<const char*, const char * texts::Texts::*> captions[] = {
      {"mnuLineOption", &texts::Texts::MnuLineOption},
      {"mnuPosition", &texts::Texts::MnuPosition},
      {"mnuWayOfLine", &texts::Texts::MnuWayOfLine},
      {"mnuVertical", &texts::Texts::MnuVertical},
      {"mnuHorizontal", &texts::Texts::MnuHorizontal},
      {"mnuAddLine", &texts::Texts::MnuAddLine},
      {"mnuMinimize", &texts::Texts::MnuMinimize},
      {"mnuEraseLine", &texts::Texts::MnuEraseLine},
      {"mnuExit", &texts::Texts::MnuExit},
  };
  for (const auto& [name, caption] : captions) {
    if (ui::MenuItem* item = popupMenu1_->items().find(name)) item->setCaption(t.*caption);
  }
}

bool TfrmLine::HorizontalChecked() const { return mnuHorizontal_->checked(); }

void TfrmLine::mnuVerticalClick() {
  if (mnuHorizontal_->checked()) Turn(aspect::Vertical);
}

void TfrmLine::mnuHorizontalClick() {
  if (mnuVertical_->checked()) Turn(aspect::Horizontal);
}

// The line takes its new direction through the cursor, wherever the turn came from.
void TfrmLine::Turn(std::int32_t newAspect) {
  (newAspect == aspect::Vertical ? mnuVertical_ : mnuHorizontal_)->setChecked(true);
  settings_.Aspect = newAspect;
  SetPosition(std::nullopt);
  UpdateShape();
  TakeHome();
  host_.LineChanged();
}

void TfrmLine::mnuAddLineClick() {
  const std::vector<ui::Monitor> monitors = host_.Monitors();
  const ui::Monitor& monitor = ui::NearestMonitor(monitors, toolkit_.cursorPos());
  host_.AddLine(NewLineRecord(host_.LineTemplate(), settings_.Aspect, monitor), std::nullopt);
}

void TfrmLine::mnuLineOptionClick() { ShowLineDialog(host_.MakeLineOptionDialog(*this)); }

void TfrmLine::mnuPositionClick() { ShowLineDialog(host_.MakePositionDialog(*this)); }

void TfrmLine::ShowLineDialog(std::unique_ptr<LineOptionDialog> dialog) {
  struct OpenDialog {
    LineOptionDialog*& slot;
    ~OpenDialog() { slot = nullptr; }
  };
  optionDialog_ = dialog.get();
  const OpenDialog open{optionDialog_};
  const LineSettings before = settings_;
  dialog->ShowModal();
  // Closed while its dialog was open: released now that nothing of it is on the way back.
  if (releaseDeferred_) {
    toolkit_.post([&host = host_, this] { host.ReleaseLine(*this); });
    return;
  }
  // A line the user restyled where a display change had put it stays there from now on.
  if (settings_ != before) TakeHome();
  host_.LineChanged();  // its settings or place, taken with OK
}

TfrmLine::~TfrmLine() {
  if (optionDialog_ != nullptr) optionDialog_->LineClosed();
  if (hasRegion_) {
    window_->clearShape();
  }
}

void TfrmLine::SetPosition(std::optional<ui::Point> point) {
  const LineAxis axis(settings_);
  snappedTo_.reset();
  const ui::Point at = point.value_or(toolkit_.cursorPos());
  const std::int32_t edge = axis.across(at);
  along_ = axis.along(at);
  window_->setBounds(axis.withEdge(window_->bounds(), edge));
  RefreshHint();
}

void TfrmLine::UpdateShape() {
  const LineAxis axis(settings_);
  const std::vector<ui::Monitor> monitors = host_.Monitors();
  monitor_ =
      MonitorForLine(monitors, axis.vertical(), axis.point(axis.edge(window_->bounds()), along_));
  const LineLayout layout = LayoutLine(settings_, monitor_.workArea, window_->bounds());
  if (settings_.ShowKnob) LineAxis(settings_).knobPos(settings_) = layout.knobPos;
  window_->setBounds(layout.bounds);
  window_->setShape(layout.shape);
  hasRegion_ = true;
  window_->setCursor(layout.cursor);
  window_->setHintDpi(monitor_.dpi);
  RefreshDistances();  // the monitor and the thickness they are taken with may have changed
}

namespace {

// The monitor of that name, or null; a monitor the platform gives no name is never found again.
const ui::Monitor* Named(std::span<const ui::Monitor> monitors, const std::string& name) {
  if (name.empty()) return nullptr;
  const auto found = std::find_if(monitors.begin(), monitors.end(),
                                  [&](const ui::Monitor& m) { return m.name == name; });
  return found == monitors.end() ? nullptr : &*found;
}

}  // namespace

void TfrmLine::FitToMonitors() {
  const LineAxis axis(settings_);
  const std::vector<ui::Monitor> monitors = host_.Monitors();
  const ui::Rect bounds = window_->bounds();
  const std::int32_t edge = axis.edge(bounds);
  const std::int64_t size = std::max(axis.acrossEnd(bounds) - axis.acrossStart(bounds), 1);
  // As far as the line still shows on the monitor from `at`.
  const auto inSight = [&](const ui::Monitor& m, std::int64_t at) {
    const std::int64_t start = axis.acrossStart(m.bounds);
    return std::max(std::min(at, axis.acrossEnd(m.bounds) - size), start);
  };
  const auto middle = [&](const ui::Monitor& m) {
    return (std::int64_t{axis.alongStart(m.workArea)} + axis.alongEnd(m.workArea)) / 2;
  };
  const ui::Monitor* onto = nullptr;
  std::int64_t to = edge;
  std::int64_t along = along_;
  bool home = false;
  if (const ui::Monitor* own = Named(monitors, home_.monitor)) {
    // Its home monitor is there: back to the user's place where the monitor has room for it, else
    // as near to it as the line shows, until a later change gives the room back.
    onto = own;
    to = std::int64_t{axis.acrossStart(own->bounds)} + home_.across;
    home = HoldsLineEdge(*own, axis.vertical(), to);
    if (!home) to = inSight(*own, to);
    along = std::clamp<std::int64_t>(std::int64_t{axis.alongStart(own->bounds)} + home_.along,
                                     axis.alongStart(own->bounds), axis.alongEnd(own->bounds) - 1);
  } else if (const ui::Monitor* same = Named(monitors, monitor_.name);
             same != nullptr && same->bounds == monitor_.bounds) {
    onto = same;  // stays where it is; its work area may have changed
  } else {
    // Moved, resized or gone: the same offset from the start of its monitor, or of the monitor that
    // holds its place, else of the nearest one, as far as the line still shows there.
    onto = same != nullptr ? same
                           : &MonitorForLine(monitors, axis.vertical(), axis.point(edge, along_));
    to = inSight(*onto, std::int64_t{axis.acrossStart(onto->bounds)} + edge -
                            axis.acrossStart(monitor_.bounds));
    along = middle(*onto);
  }
  displaced_ = !home;
  if (to == edge && onto->name == monitor_.name && onto->bounds == monitor_.bounds) {
    UpdateShape();
  } else {
    MoveTo(static_cast<std::int32_t>(to), static_cast<std::int32_t>(along));
  }
  Paint();
  // A drag under way goes on from where the line is now, as after a key, and with the pointer
  // from where it is now: the system may have moved it off a monitor that went.
  if (dragEdge_) {
    dragEdge_ = axis.edge(window_->bounds());
    (axis.vertical() ? lastCursorPos_.x : lastCursorPos_.y) = axis.across(toolkit_.cursorPos());
  }
}

bool TfrmLine::MoveToPosition(std::int32_t position) {
  const LineAxis axis(settings_);
  const std::vector<ui::Monitor> monitors = host_.Monitors();
  const ui::Monitor* onto = MonitorHoldingLine(monitors, axis.vertical(), position, along_);
  if (onto == nullptr) return false;
  snappedTo_.reset();
  MoveTo(position,
         std::clamp(along_, axis.alongStart(onto->bounds), axis.alongEnd(onto->bounds) - 1));
  Paint();
  TakeHome();
  return true;
}

ui::Point TfrmLine::SavedPosition(std::span<const ui::Monitor> monitors) const {
  const ui::Rect bounds = window_->bounds();
  if (displaced_) {
    if (const ui::Monitor* own = Named(monitors, home_.monitor)) {
      const LineAxis axis(settings_);
      const std::int64_t at = std::int64_t{axis.acrossStart(own->bounds)} + home_.across;
      // Spanning that monitor's work area, as the line stands there.
      if (HoldsLineEdge(*own, axis.vertical(), at)) {
        return axis.point(static_cast<std::int32_t>(at), axis.alongStart(own->workArea));
      }
    }
  }
  return {bounds.left, bounds.top};
}

ui::Point TfrmLine::AnchorOnMonitor() const {
  const ui::Rect bounds = window_->bounds();
  const ui::Rect& m = monitor_.bounds;
  return {std::clamp(bounds.left, m.left, std::max(m.left, m.right - 1)),
          std::clamp(bounds.top, m.top, std::max(m.top, m.bottom - 1))};
}

void TfrmLine::TakeHome() {
  const LineAxis axis(settings_);
  home_ = {.monitor = monitor_.name,
           .across = std::int64_t{axis.edge(window_->bounds())} - axis.acrossStart(monitor_.bounds),
           .along = std::int64_t{along_} - axis.alongStart(monitor_.bounds)};
  displaced_ = false;
}

void TfrmLine::MoveTo(std::int32_t edge, std::optional<std::int32_t> along) {
  const LineAxis axis(settings_);
  window_->setBounds(axis.withEdge(window_->bounds(), edge));
  if (along) {
    along_ = *along;
    UpdateShape();
  }
  RefreshHint();
}

void TfrmLine::ApplySettings(const LineSettings& settings) {
  // The colour alone only repaints: the window keeps its shape and place.
  LineSettings sameColor = settings;
  sameColor.Color = settings_.Color;
  const bool geometryChanged = sameColor != settings_;
  settings_ = settings;
  if (geometryChanged) UpdateShape();
  paintColor_ = settings_.Color;
  Paint();
}

void TfrmLine::Highlight() {
  paintColor_ = kSelectedLineColor;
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
  TakeHome();
  const ui::Rect bounds = window_->bounds();
  lastCursorPos_ = {bounds.left, bounds.top};
  paintColor_ = settings_.Color;
  Paint();
  if (settings_.Aspect == aspect::Horizontal) mnuHorizontal_->setChecked(true);
}

void TfrmLine::onPaint(ui::Canvas& canvas) {
  // The primary screen's size covers every line there; a line on a larger monitor needs its own.
  const ui::Size screen = toolkit_.screenSize();
  const ui::Rect bounds = window_->bounds();
  canvas.fillRect(
      {0, 0, std::max(screen.width, bounds.width()), std::max(screen.height, bounds.height())},
      paintColor_);
}

ui::CloseAction TfrmLine::onClose() {
  if (optionDialog_ != nullptr) optionDialog_->LineClosed();
  host_.RemoveLine(lineNumber_);
  return ui::CloseAction::Free;
}

ui::CloseAction TfrmLine::onCloseFromOutside() {
  // Another program closing the program's windows (an installer, "taskkill" without /F) means
  // the program, not this line: it ends as its "終了" does, with every line saved.
  host_.ExitProgram();
  return ui::CloseAction::None;
}

void TfrmLine::onRelease() {
  if (optionDialog_ != nullptr) {
    releaseDeferred_ = true;
    return;
  }
  host_.ReleaseLine(*this);
}

ui::HitTest TfrmLine::onHitTest(ui::Point /*screen*/) {
  if (host_.LineLocked() && !toolkit_.shiftDown()) return ui::HitTest::Nowhere;
  return ui::HitTest::Default;
}

// The knob size the band and the limits use: the stored size where a line can draw it, and what
// the line draws for a hostile one, so that a free knob stays on the line.
std::int32_t TfrmLine::KnobExtent() const {
  const bool vertical = LineAxis(settings_).vertical();
  return DrawnAcross(settings_.Fat, settings_.KnobSize, RoomAcross(vertical, monitor_.workArea))
      .knob;
}

bool TfrmLine::KnobFree() const {
  return LineAxis(settings_).knobPosType(settings_) == knob_pos::Free;
}

bool TfrmLine::InKnobBand(ui::Point client) const {
  const LineAxis axis(settings_);
  const std::int64_t along = axis.along(client);
  const std::int64_t pos = ShownKnobPos();
  const std::int64_t s = KnobExtent();
  return along > pos - s && along < pos + s;
}

std::int32_t TfrmLine::ShownKnobPos() const {
  const LineAxis axis(settings_);
  return FreeKnobCentre(axis.knobPos(settings_), KnobExtent(), axis.length(window_->bounds()));
}

void TfrmLine::onMouseDown(ui::MouseButton button, ui::Modifiers /*mods*/, ui::Point client) {
  // The point of the press itself, not wherever the cursor has got to by the time the press is
  // handled: a drag that began before the press was handled keeps its first step.
  const ui::Rect bounds = window_->bounds();
  lastCursorPos_ = {bounds.left + client.x, bounds.top + client.y};
  if (button == ui::MouseButton::Left) {
    dragEdge_ = LineAxis(settings_).edge(bounds);
    dragWindows_.clear();
    dragWindowsListed_ = false;
  }
  if (button == ui::MouseButton::Right) {
    CaptionPopupMenu1();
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
  const LineAxis axis(settings_);
  if (mods.left) {
    DragStep(cp, axis.across(lastCursorPos_), mods);
  } else {
    RefreshDistances();  // a neighbour may have moved since the hint was written
  }
  window_->setCursor(KnobFree() && InKnobBand(client) ? ui::CursorKind::SizeAll
                                                      : axis.lineCursor());
  if (knobDragging_) {
    const ui::Rect now = window_->bounds();
    axis.knobPos(settings_) = axis.along(cp) - axis.along({now.left, now.top});
    ClampKnob();
    UpdateShape();
    Paint();
  }
}

// The line follows the pointer across, onto the monitor under it. A step that would leave the
// monitors is not applied, nor one onto the desktop's very first pixel (the pixel before the new
// edge must be on a monitor too); the grip point is kept, so the line follows again once the
// cursor comes back into range.
void TfrmLine::DragStep(ui::Point cp, std::int32_t anchor, ui::Modifiers mods) {
  const LineAxis axis(settings_);
  const ui::Rect bounds = window_->bounds();
  const std::int64_t edge =
      std::int64_t{dragEdge_.value_or(axis.edge(bounds))} + axis.across(cp) - anchor;
  if (edge <= INT32_MIN || edge > INT32_MAX) return;
  const auto e = static_cast<std::int32_t>(edge);
  const std::vector<ui::Monitor> monitors = host_.Monitors();
  const ui::Monitor* under = MonitorAcross(monitors, axis.vertical(), e, axis.along(cp));
  if (under == nullptr ||
      MonitorAcross(monitors, axis.vertical(), e - 1, axis.along(cp)) == nullptr) {
    return;
  }
  const bool otherMonitor = *under != monitor_;
  if (axis.across(cp) == anchor && !otherMonitor) return;
  // The line rests on an edge near it, on the same monitor; Alt held drags freely. Alt is read
  // as the key is now, wherever it was pressed: a press that went to another program (the one
  // active when the drag began) frees the drag too.
  std::int32_t placed = e;
  std::optional<SnapTarget> snapped;
  if (host_.SnapLines() && !mods.alt && !toolkit_.altHeld()) {
    if (!dragWindowsListed_) {
      dragWindows_ = toolkit_.topLevelWindows().visibleWindows();
      dragWindowsListed_ = true;
    }
    // Not off its monitor, nor onto the desktop's very first pixel, as without snapping: such a
    // target gives way to the next one.
    const auto allowed = [&monitors, &axis, under, along = axis.along(cp)](std::int32_t at) {
      return at > INT32_MIN && MonitorAcross(monitors, axis.vertical(), at, along) == under &&
             MonitorAcross(monitors, axis.vertical(), at - 1, along) != nullptr;
    };
    if (const std::optional<Snap> snap = SnapOnMonitor(e, *under, monitors, allowed)) {
      placed = snap->edge;
      snapped = snap->target;
    }
  }
  if (otherMonitor) {
    // Onto another monitor: the line takes its span at once.
    const std::int32_t along = std::clamp(axis.along(cp), axis.alongStart(under->bounds),
                                          axis.alongEnd(under->bounds) - 1);
    MoveTo(placed, along);
    const ui::Rect now = window_->bounds();
    window_->moveTopmost({now.left, now.top});
    Paint();
  } else if (placed != axis.edge(bounds)) {
    const ui::Rect moved = axis.withEdge(bounds, placed);
    window_->moveTopmost({moved.left, moved.top});
  }
  snappedTo_ = std::move(snapped);
  RefreshHint();
  TakeHome();
  dragEdge_ = e;
  (axis.vertical() ? lastCursorPos_.x : lastCursorPos_.y) = axis.across(cp);
}

std::optional<Snap> TfrmLine::SnapOnMonitor(
    std::int32_t edge, const ui::Monitor& monitor, std::span<const ui::Monitor> monitors,
    const std::function<bool(std::int32_t)>& allowed) const {
  const LineAxis axis(settings_);
  std::vector<SnapTarget> targets;
  for (const TfrmLine* other : host_.Lines()) {
    if (other == this || LineAxis(other->settings_).vertical() != axis.vertical() ||
        other->monitor_ != monitor) {
      continue;
    }
    const std::int32_t at = axis.edge(other->Bounds());
    targets.push_back({at, SnapKind::Line, {}});
    targets.push_back({static_cast<std::int32_t>(std::int64_t{at} + other->DrawnThickness()),
                       SnapKind::Line,
                       {}});
  }
  const std::int32_t alongStart = axis.alongStart(monitor.workArea);
  const std::int32_t alongEnd = axis.alongEnd(monitor.workArea);
  for (const ui::VisibleWindow& w : dragWindows_) {
    if (const std::optional<ui::Rect> frame = SnapFrame(w, monitors)) {
      AddWindowTargets(targets, axis.vertical(), *frame, alongStart, alongEnd, w.title);
    }
  }
  AddWorkAreaTargets(targets, axis.acrossStart(monitor.workArea), axis.acrossEnd(monitor.workArea));
  return SnapEdge(edge, DrawnThickness(), targets, SnapDistance(monitor.dpi), allowed);
}

// Lower bound first, then the upper one: on a line shorter than two knobs the upper one wins.
void TfrmLine::ClampKnob() {
  const LineAxis axis(settings_);
  std::int32_t& pos = axis.knobPos(settings_);
  const std::int64_t length = axis.length(window_->bounds());
  const std::int64_t s = KnobExtent();
  std::int64_t p = pos;
  if (p < s) p = s;
  if (p > length - s) p = length - s;
  pos = static_cast<std::int32_t>(std::clamp<std::int64_t>(p, INT32_MIN, INT32_MAX));
}

void TfrmLine::onMouseUp(ui::MouseButton button, ui::Modifiers /*mods*/, ui::Point /*client*/) {
  if (button == ui::MouseButton::Left) {
    dragEdge_.reset();
    dragWindows_.clear();
  }
  if (knobDragging_) {
    knobDragging_ = false;
    if (window_->hasCapture()) window_->releaseMouse();
  }
  // A drag has ended (or a click that moved nothing, which the program finds unchanged).
  if (button == ui::MouseButton::Left) host_.LineChanged();
}

void TfrmLine::onDblClick() {
  Turn(mnuHorizontal_->checked() ? aspect::Vertical : aspect::Horizontal);
}

void TfrmLine::onKeyDown(int key, ui::Modifiers mods) {
  if (host_.LineLocked() && !toolkit_.shiftDown()) return;
  snappedTo_.reset();  // keys never snap
  const std::int64_t step = mods.shift ? 5 : 1;
  const LineAxis axis(settings_);
  const ui::Rect bounds = window_->bounds();
  // Past the edge of its monitor the line goes onto the monitor that adjoins there; where none
  // does, keys bring it to the monitor's first pixel or just off its far edge, both reachable
  // again (EdgeAfterKey).
  std::int64_t edge = axis.edge(bounds);
  if (key == axis.lineBackKey()) edge -= step;
  if (key == axis.lineForwardKey()) edge += step;
  const std::vector<ui::Monitor> monitors = host_.Monitors();
  const std::int32_t along = static_cast<std::int32_t>(
      (std::int64_t{axis.alongStart(monitor_.workArea)} + axis.alongEnd(monitor_.workArea)) / 2);
  const KeyedEdge keyed = EdgeAfterKey(monitors, axis.vertical(), monitor_, edge, along);
  const ui::Monitor& onto = *keyed.monitor;
  if (onto != monitor_) {
    MoveTo(keyed.edge,
           std::clamp(along, axis.alongStart(onto.bounds), axis.alongEnd(onto.bounds) - 1));
    Paint();
  } else {
    window_->setBounds(axis.withEdge(bounds, keyed.edge));
    RefreshHint();
  }
  if (KnobFree()) {
    std::int32_t& pos = axis.knobPos(settings_);
    pos = ShownKnobPos();  // a step goes from where the knob is seen
    if (key == axis.knobBackKey())
      pos = static_cast<std::int32_t>(std::max<std::int64_t>(INT32_MIN, pos - step));
    if (key == axis.knobForwardKey())
      pos = static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, pos + step));
    ClampKnob();
    UpdateShape();
    Paint();
  }
  // A key pressed during a drag moves the line for good: the next step of the mouse goes on from
  // where the line is now.
  if (dragEdge_) dragEdge_ = LineAxis(settings_).edge(window_->bounds());
  TakeHome();
  host_.LineChanged();
}

std::int32_t TfrmLine::DrawnThickness() const {
  const bool vertical = LineAxis(settings_).vertical();
  return DrawnAcross(settings_.Fat, settings_.KnobSize, RoomAcross(vertical, monitor_.workArea))
      .fat;
}

void TfrmLine::RefreshHint() {
  const LineAxis axis(settings_);
  const std::int32_t edge = axis.edge(window_->bounds());
  if (!host_.ShowDistances()) {
    SetHint(WithSnap(axis.hint(edge)));
    return;
  }
  std::vector<LineSpan> others;
  for (const TfrmLine* other : host_.Lines()) {
    if (other == this || LineAxis(other->settings_).vertical() != axis.vertical() ||
        other->monitor_ != monitor_) {
      continue;
    }
    others.push_back({axis.edge(other->Bounds()), other->DrawnThickness()});
  }
  const LineGaps gaps =
      GapsAround({edge, DrawnThickness()}, others, axis.acrossStart(monitor_.workArea),
                 axis.acrossEnd(monitor_.workArea));
  SetHint(WithSnap(axis.vertical() ? texts::XDistancesHint(edge, gaps.before, gaps.after)
                                   : texts::YDistancesHint(edge, gaps.before, gaps.after)));
}

std::string TfrmLine::WithSnap(const std::string& hint) const {
  if (!snappedTo_) return hint;
  switch (snappedTo_->kind) {
    case SnapKind::Line:
      return texts::SnappedHint(hint, host_.Texts().SnapLine);
    case SnapKind::Window:
      return texts::SnappedHint(hint,
                                snappedTo_->name.empty()
                                    ? std::string(host_.Texts().SnapWindow)
                                    : host_.Texts().SnapWindowTitle(HintTitle(snappedTo_->name)));
    case SnapKind::Centre:
      return texts::SnappedHint(hint, host_.Texts().SnapCentre);
    case SnapKind::Third:
      return texts::SnappedHint(hint, host_.Texts().SnapThird);
  }
  return hint;
}

// Only the distances follow a change of shape or a neighbour: without them the hint is written
// when the line moves, and keeps its text through a change of its settings.
void TfrmLine::RefreshDistances() {
  if (host_.ShowDistances()) RefreshHint();
}

void TfrmLine::SetHint(std::string text) {
  if (text == hint_) return;
  hint_ = std::move(text);
  window_->setHint(hint_);
}

void TfrmLine::Paint() { window_->repaint(); }

}  // namespace quillo
