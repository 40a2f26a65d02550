#pragma once
// Which of the program's windows show above which, and how a window keeps out of the way of the
// program's windows that must show above it where the window system stacks them otherwise.
//
// Every guide line shows above the windows of other programs, and every dialog, message box or
// file dialog of the program above the lines: a dialog opened over a line shows whole and takes
// the clicks on its buttons. Windows keeps that order itself (the dialogs are topmost too and
// come later). Wine under a window manager does not: a line is an X window the manager does not
// manage, which the X server keeps above every window the manager does, dialogs included. There
// a line's shape leaves out the rectangle of each dialog of the program over it, with room for
// the frame the window manager draws around the dialog, as long as the dialog is open.

#include <cstdint>
#include <optional>
#include <span>

#include "ui/geometry.h"
#include "ui/shape.h"
#include "ui/top_level_windows.h"

namespace ui {

// The program's windows by the band they show in.
enum class WindowLayer : std::uint8_t {
  Ordinary,  // no band of its own
  Line,      // a guide line: above the windows of other programs
  Dialog,    // a dialog form, a message box, a file dialog: above the lines
  DropDown,  // a popup of a dialog's control: above its dialog
};

// How the window system stacks the program's windows.
enum class Stacking : std::uint8_t {
  // Each band above the one below it, as the program asks (Windows).
  ByLayer,
  // The lines above every window a window manager manages, the program's dialogs included
  // (Wine, whose lines are X windows no window manager manages).
  LinesAboveManaged,
};

// One band shown above another.
struct LayerAbove {
  WindowLayer upper;
  WindowLayer lower;
};

// The order of the bands, each above the next one down.
inline constexpr LayerAbove kLayerOrder[] = {
    {WindowLayer::DropDown, WindowLayer::Dialog},
    {WindowLayer::Dialog, WindowLayer::Line},
    {WindowLayer::Line, WindowLayer::Ordinary},
};

// Where a stacking shows a band below one it must show above, the lower band's windows are cut
// around the upper band's windows, grown on every side by `frame` pixels at 96 dpi: the window
// manager's frame around a dialog reaches that far beyond the rectangle the program knows.
struct StackingCut {
  Stacking stacking;
  LayerAbove wrongWay;  // `lower` would show over `upper`
  int frame;
};

inline constexpr StackingCut kStackingCuts[] = {
    {Stacking::LinesAboveManaged, {WindowLayer::Dialog, WindowLayer::Line}, 8},
};

// Whether a window of band `upper` shows above one of band `lower`, following kLayerOrder.
[[nodiscard]] bool ShowsAbove(WindowLayer upper, WindowLayer lower);

// How far around a window of band `upper` a window of band `lower` is cut under the stacking,
// in pixels at the DPI; nothing where the window system itself keeps `upper` above.
[[nodiscard]] std::optional<int> CutAround(Stacking stacking, WindowLayer upper, WindowLayer lower,
                                           int dpi);

// Whether some band is cut around the windows of band `upper` under the stacking: only then does
// it matter where they show.
[[nodiscard]] bool CutsAround(Stacking stacking, WindowLayer upper);

// A top-level window on the program's thread, as the platform sees it while one of the system's
// own modal windows runs there (a file dialog).
struct ThreadWindowFacts {
  bool captioned = false;      // it has a title bar: a window a window manager frames
  bool programsOwn = false;    // a dialog form or box of the program, which tells where it shows
  bool existedBefore = false;  // on the thread before the system's modal window opened
};

// Whether the window is one the system shows modally (the file dialog, a box or dialog it opens
// in turn), which shows in the dialog band above the lines like the program's own dialogs. The
// menus, drop-down lists and tips it opens have no title bar, and no window manager frames them.
[[nodiscard]] bool SystemDialog(const ThreadWindowFacts& facts);

// A window of the program that other windows of the program may have to keep out of the way of.
struct ShownWindow {
  WindowHandle window = 0;
  Rect bounds;  // on the screen
  WindowLayer layer = WindowLayer::Dialog;
  int dpi = kDefaultDpi;  // of its monitor
};

// The shape a window of band `layer` at `bounds` on the screen shows under the stacking: `own`
// (in window coordinates; nothing is the whole window) less the part each window of `shown` that
// must show above it would otherwise lose to it. Nothing to cut leaves `own` as it is.
[[nodiscard]] std::optional<Shape> ShapeBeneath(const std::optional<Shape>& own, const Rect& bounds,
                                                WindowLayer layer,
                                                std::span<const ShownWindow> shown,
                                                Stacking stacking);

}  // namespace ui
