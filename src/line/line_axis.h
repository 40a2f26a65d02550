#pragma once
// A line's two directions seen through one view: "across" is the axis the line moves along when
// dragged (x for a vertical line, y for a horizontal one), "along" is the axis its knob slides on.
// The line window's rules are written once against this view.

#include <cstdint>
#include <string>

#include "model/line_settings.h"
#include "resources/texts.h"
#include "ui/geometry.h"
#include "ui/input.h"

namespace quillo {

class LineAxis {
 public:
  explicit LineAxis(const LineSettings& settings)
      : vertical_(settings.Aspect == aspect::Vertical) {}

  [[nodiscard]] bool vertical() const { return vertical_; }
  [[nodiscard]] std::int32_t across(ui::Point p) const { return vertical_ ? p.x : p.y; }
  [[nodiscard]] std::int32_t along(ui::Point p) const { return vertical_ ? p.y : p.x; }
  // The point with these coordinates across and along the line.
  [[nodiscard]] ui::Point point(std::int32_t across, std::int32_t along) const {
    return vertical_ ? ui::Point{across, along} : ui::Point{along, across};
  }
  // A rectangle's first and one-past-last coordinates across and along the line.
  [[nodiscard]] std::int32_t acrossStart(const ui::Rect& r) const {
    return vertical_ ? r.left : r.top;
  }
  [[nodiscard]] std::int32_t acrossEnd(const ui::Rect& r) const {
    return vertical_ ? r.right : r.bottom;
  }
  [[nodiscard]] std::int32_t alongStart(const ui::Rect& r) const {
    return vertical_ ? r.top : r.left;
  }
  [[nodiscard]] std::int32_t alongEnd(const ui::Rect& r) const {
    return vertical_ ? r.bottom : r.right;
  }
  // The window's edge that places the line: left of a vertical line, top of a horizontal one.
  [[nodiscard]] std::int32_t edge(const ui::Rect& r) const { return vertical_ ? r.left : r.top; }
  [[nodiscard]] std::int32_t length(const ui::Rect& r) const {
    return vertical_ ? r.height() : r.width();
  }
  [[nodiscard]] std::int32_t screenExtent(ui::Size screen) const {
    return vertical_ ? screen.width : screen.height;
  }
  // The same window moved so that its placing edge is at `edge`.
  [[nodiscard]] ui::Rect withEdge(const ui::Rect& r, std::int32_t edge) const {
    return vertical_ ? ui::Rect::fromOriginSize({edge, r.top}, {r.width(), r.height()})
                     : ui::Rect::fromOriginSize({r.left, edge}, {r.width(), r.height()});
  }
  [[nodiscard]] std::int32_t& knobPos(LineSettings& s) const {
    return vertical_ ? s.HKnobPos : s.VKnobPos;
  }
  [[nodiscard]] std::int32_t knobPos(const LineSettings& s) const {
    return vertical_ ? s.HKnobPos : s.VKnobPos;
  }
  [[nodiscard]] std::int32_t knobPosType(const LineSettings& s) const {
    return vertical_ ? s.HKnobPosType : s.VKnobPosType;
  }
  [[nodiscard]] ui::CursorKind lineCursor() const {
    return vertical_ ? ui::CursorKind::HSplit : ui::CursorKind::VSplit;
  }
  [[nodiscard]] std::string hint(std::int32_t edge) const {
    return vertical_ ? texts::XHint(edge) : texts::YHint(edge);
  }
  // Arrow keys that move the line back and forth across, and the knob back and forth along it.
  [[nodiscard]] int lineBackKey() const { return vertical_ ? ui::keys::Left : ui::keys::Up; }
  [[nodiscard]] int lineForwardKey() const { return vertical_ ? ui::keys::Right : ui::keys::Down; }
  [[nodiscard]] int knobBackKey() const { return vertical_ ? ui::keys::Up : ui::keys::Left; }
  [[nodiscard]] int knobForwardKey() const { return vertical_ ? ui::keys::Down : ui::keys::Right; }

 private:
  bool vertical_;
};

}  // namespace quillo
