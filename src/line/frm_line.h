#pragma once
// One guide line on the screen: a borderless topmost tool window cut to the shape of the line and
// its knob, filled with one colour.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "line/line_host.h"
#include "line/line_snap.h"
#include "model/line_settings.h"
#include "ui/menu.h"
#include "ui/monitors.h"
#include "ui/toolkit.h"

namespace quillo {

// A line shows this colour (blue) while the information window has its row selected.
inline constexpr ui::Color kSelectedLineColor = 0x00FF0000;

class TfrmLine final : public ui::WindowEvents {
 public:
  // The window is created hidden; AddLine places it with SetPosition and then shows it.
  TfrmLine(ui::Toolkit& toolkit, LineHost& host, const LineSettings& settings);
  TfrmLine(const TfrmLine&) = delete;
  TfrmLine& operator=(const TfrmLine&) = delete;
  ~TfrmLine();  // FormDestroy

  // Sets the coordinate across the line's direction from the point, or from the mouse cursor when
  // there is none; the point's other coordinate picks the monitor among those sharing that span.
  void SetPosition(std::optional<ui::Point> point);
  // Fits the window to its monitor's work area, places the knob and hands the new shape to the
  // window.
  void UpdateShape();
  // The monitors changed (LineHost::Monitors holds the new ones). The line goes back to its home,
  // the place the user last gave it, when that monitor (by its name) is there with room for it
  // at the same offset from its top-left corner; when the home monitor is there without that
  // room, the line stands as near as it still shows on it. With its home monitor gone, the line
  // is fitted to the monitor it is on; when that one moved, was resized or is gone too, the line
  // goes to the same offset on it or on the monitor that holds its place, else the nearest one,
  // kept where it shows. The home stays, so the line comes back once its monitor does; a drag
  // under way goes on from where the line is now.
  void FitToMonitors();
  // Moves the line across to the typed position, onto the monitor that holds it (from its first
  // pixel to just off its far edge, the one nearest along the line where several do), spanning
  // its work area. False, and the line stays, when no monitor holds it.
  bool MoveToPosition(std::int32_t position);
  // The line's place for a settings file: its home where its home monitor holds it now
  // (`monitors`, as the platform has them), else where it is. The same as the window's top-left
  // corner unless a display change moved the line.
  [[nodiscard]] ui::Point SavedPosition(std::span<const ui::Monitor> monitors) const;
  // Takes the record and repaints; only a change other than the colour fits the window again.
  void ApplySettings(const LineSettings& settings);
  void Highlight();
  void Unhighlight();
  void Show();
  void Close();

  [[nodiscard]] const LineSettings& Settings() const { return settings_; }
  [[nodiscard]] std::int32_t LineNumber() const { return lineNumber_; }
  void SetLineNumber(std::int32_t number) { lineNumber_ = number; }
  // Names this line and no other for the whole run: numbers start again at 1 when another set
  // takes the screen, this never repeats.
  [[nodiscard]] std::uint64_t Identity() const { return identity_; }
  void SetIdentity(std::uint64_t identity) { identity_ = identity; }
  [[nodiscard]] ui::Rect Bounds() const { return window_->bounds(); }
  // The monitor the line was last fitted to.
  [[nodiscard]] const ui::Monitor& Monitor() const { return monitor_; }
  // The window's top-left corner, kept on the line's monitor: the line's dialogs open near it, on
  // that monitor, also for a line standing just off the monitor's far edge.
  [[nodiscard]] ui::Point AnchorOnMonitor() const;
  [[nodiscard]] const std::string& Hint() const { return hint_; }
  // Writes the hint afresh from where the line and its neighbours are now: its position, and with
  // the distances on, the distances to what faces it on each side.
  void RefreshHint();
  // The thickness the line is drawn with on its monitor (what a hostile size leaves of it).
  [[nodiscard]] std::int32_t DrawnThickness() const;
  [[nodiscard]] ui::Color PaintColor() const { return paintColor_; }
  [[nodiscard]] bool HorizontalChecked() const;
  [[nodiscard]] ui::PopupMenu& PopupMenu1() { return *popupMenu1_; }
  [[nodiscard]] ui::Point LastCursorPos() const { return lastCursorPos_; }
  [[nodiscard]] bool KnobDragging() const { return knobDragging_; }
  [[nodiscard]] ui::Window& Window() { return *window_; }

 private:
  // ui::WindowEvents
  void onShow() override;                     // FormShow
  void onPaint(ui::Canvas& canvas) override;  // FormPaint
  ui::CloseAction onClose() override;         // FormClose
  ui::CloseAction onCloseFromOutside() override;
  void onRelease() override;
  ui::HitTest onHitTest(ui::Point screen) override;  // the lock
  void onMouseDown(ui::MouseButton button, ui::Modifiers mods, ui::Point client) override;
  void onMouseMove(ui::Modifiers mods, ui::Point client) override;
  void onMouseUp(ui::MouseButton button, ui::Modifiers mods, ui::Point client) override;
  void onDblClick() override;
  void onKeyDown(int key, ui::Modifiers mods) override;

  // The strip across the window where a free knob can be grasped.
  [[nodiscard]] bool InKnobBand(ui::Point client) const;
  [[nodiscard]] bool KnobFree() const;
  [[nodiscard]] std::int32_t KnobExtent() const;
  void ClampKnob();
  void Turn(std::int32_t newAspect);
  void BuildPopupMenu1();
  // Gives the menu's items their captions in the language the program speaks now.
  void CaptionPopupMenu1();
  void mnuVerticalClick();
  void mnuHorizontalClick();
  void mnuAddLineClick();
  void mnuLineOptionClick();
  void mnuPositionClick();
  // Shows a dialog the line opens on itself and waits until it closes.
  void ShowLineDialog(std::unique_ptr<LineOptionDialog> dialog);
  // The user has put the line where it is now: that place becomes its home.
  void TakeHome();
  // The centre of a free knob as it is drawn and grasped (FreeKnobCentre).
  [[nodiscard]] std::int32_t ShownKnobPos() const;

  void DragStep(ui::Point cp, std::int32_t anchor, ui::Modifiers mods);
  // Where the snapping moves a line whose placing edge would be at `edge` on the monitor; none
  // where nothing is near.
  [[nodiscard]] std::optional<Snap> SnapOnMonitor(
      std::int32_t edge, const ui::Monitor& monitor, std::span<const ui::Monitor> monitors,
      const std::function<bool(std::int32_t)>& allowed) const;
  // Moves the window across to `edge` and, when `along` is given, onto the monitor it picks.
  void MoveTo(std::int32_t edge, std::optional<std::int32_t> along);
  void RefreshDistances();
  // The hint with what the last drag step snapped to, if it did.
  [[nodiscard]] std::string WithSnap(const std::string& hint) const;
  void SetHint(std::string text);
  void Paint();

  ui::Toolkit& toolkit_;
  LineHost& host_;
  std::unique_ptr<ui::Window> window_;
  ui::Point lastCursorPos_;
  // The coordinate along the line that picked its monitor, and that monitor at the last fit.
  std::int32_t along_ = 0;
  ui::Monitor monitor_;
  // The place the user last gave the line: its monitor's name and its offsets across and along
  // from that monitor's top-left corner. A display change may move the line away from it
  // (displaced_) but never changes it.
  struct Home {
    std::string monitor;
    std::int64_t across = 0;
    std::int64_t along = 0;
  };
  Home home_;
  bool displaced_ = false;
  bool knobDragging_ = false;
  // During a drag: where the line would be without snapping, and the other programs' windows as
  // they were when it first moved. What the last step snapped to, named in the hint until the line
  // moves again.
  std::optional<std::int32_t> dragEdge_;
  // The edges of other programs' windows a drag may snap to, listed when the drag first moves
  // with snapping on (a click that moves nothing asks the platform for nothing).
  std::vector<ui::VisibleWindow> dragWindows_;
  bool dragWindowsListed_ = false;
  std::optional<SnapTarget> snappedTo_;
  bool hasRegion_ = false;  // a shape was handed to the window system
  std::int32_t lineNumber_ = 0;
  std::uint64_t identity_ = 0;
  LineSettings settings_;
  ui::Color paintColor_ = 0;
  std::string hint_;
  std::unique_ptr<ui::PopupMenu> popupMenu1_;
  ui::MenuItem* mnuVertical_ = nullptr;  // owned by popupMenu1_
  ui::MenuItem* mnuHorizontal_ = nullptr;
  // The dialog open on this line, whose modal loop runs inside ShowLineDialog; a release that
  // arrives meanwhile waits until that loop has ended.
  LineOptionDialog* optionDialog_ = nullptr;
  bool releaseDeferred_ = false;
};

}  // namespace quillo
