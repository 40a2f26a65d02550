#pragma once
// A form's layout on a screen of some DPI: every place and size in a layout is at 96 dpi and is
// scaled for the monitor the form opens on. The same rules serve every platform.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/monitors.h"

namespace ui {

// Pixels at 96 dpi scaled to the DPI, rounded to the nearest pixel, halves away from zero (as the
// platform's MulDiv rounds): 37 → 55.5 → 56 and −12 → −18 at 144 dpi.
[[nodiscard]] int ScaleToDpi(int pixels, int dpi);

// A list view column's width at the DPI: its layout width scaled, and never narrower than its
// header's text (`textWidth` pixels in the form's font at that DPI) with the header's margins,
// so that a header reads whole rather than cut to "In...".
inline constexpr int kListHeaderMargin = 12;  // both sides of a header's text together, at 96 dpi
[[nodiscard]] int ListColumnWidth(int width, int textWidth, int dpi);

// Each control's rectangle in the form's client area at the DPI, in the order of the layout.
// Edges are scaled, not sizes, so that controls that touch at 96 dpi touch at every DPI.
[[nodiscard]] std::vector<Rect> ClientRects(const FormSpec& form, int dpi);
[[nodiscard]] Size ClientSizeAt(const FormSpec& form, int dpi);

// The items of a radio group inside its frame (in the same pixels as the frame): the caption's
// line on top, then the items filled column by column, the columns sharing the width.
[[nodiscard]] std::vector<Rect> RadioItemRects(const Rect& frame, int count, int columns,
                                               int textHeight);

// The order in which a platform creates the controls, which is also the order the Tab key visits
// them: each container's children right after it, those in the tab order first (by tab order),
// then the rest as the layout lists them. Indices into form.controls.
[[nodiscard]] std::vector<std::size_t> CreationOrder(const FormSpec& form);

// The monitor a form opens on: the one nearest its anchor when the behaviour names one (a line's
// settings dialog: its line's top-left corner); else, for a form the behaviour places itself,
// the one nearest that place; else the one that holds the mouse cursor, or the nearest to it
// (a tray command is chosen with the cursor on the tray). The list must not be empty.
[[nodiscard]] const Monitor& OpeningMonitor(const FormSpec& form, std::optional<Point> anchor,
                                            std::span<const Monitor> monitors, Point cursor);

// A window of the outer size centred on the monitor and moved, as little as it takes, inside its
// work area: the centred forms and the program's message boxes.
[[nodiscard]] Point CentredOnMonitor(const Monitor& monitor, Size outer);

// Where a form's window goes on the monitor it opens on, for its outer size at that monitor's
// DPI: centred; at its offset from the monitor's top-left, kept inside the work area; or, placed
// by the behaviour, at its position as it stands.
[[nodiscard]] Point OpeningPlace(const FormSpec& form, const Monitor& monitor, Size outer);

// Whether controls of the kind hold others.
[[nodiscard]] bool IsContainer(ControlKind kind);

}  // namespace ui
