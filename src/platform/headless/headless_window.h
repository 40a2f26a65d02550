#pragma once
// A window of the headless desktop: everything a screen would show, kept in memory.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_canvas.h"
#include "ui/window.h"
#include "ui/window_dispatcher.h"

namespace headless {

class Desktop;

struct Fill {
  ui::Rect rect;
  ui::Color color;
};

class Window final : public ui::Window, private ui::WindowDriver {
 public:
  Window(Desktop& desktop, ui::WindowSpec description, ui::WindowEvents& events,
         ui::WindowHandle handle);
  ~Window() override;

  // ui::Window
  [[nodiscard]] ui::Rect bounds() const override { return bounds_; }
  void setBounds(const ui::Rect& bounds) override;
  void moveTopmost(ui::Point topLeft) override;
  void setShape(const ui::Shape& shape) override;
  void clearShape() override;
  void show() override;
  void hide() override;
  [[nodiscard]] bool visible() const override { return visible_; }
  void repaint() override;
  void setCursor(ui::CursorKind cursor) override { cursor_ = cursor; }
  void setHint(const std::string& text) override { hint_ = text; }
  void setHintDpi(int dpi) override { hintDpi_ = dpi; }
  void captureMouse() override;
  void releaseMouse() override;
  [[nodiscard]] bool hasCapture() const override;
  void close() override;
  // Scripting: another program asks the window to close, as "taskkill" without /F does.
  void closeFromOutside() { dispatcher_.closeFromOutside(); }
  // Scripting: the window system refuses the next shape handed to the window, as one out of
  // resources refuses a region: setShape throws and the window keeps the shape it had.
  void refuseNextShape() { refuseShape_ = true; }
  [[nodiscard]] ui::WindowHandle windowHandle() const override { return handle_; }
  void postAppHook(ui::WindowHandle activated) override;

  // What tests read.
  [[nodiscard]] const ui::WindowSpec& description() const { return description_; }
  [[nodiscard]] const std::optional<ui::Shape>& shape() const { return shape_; }
  [[nodiscard]] ui::CursorKind cursor() const { return cursor_; }
  [[nodiscard]] const std::string& hint() const { return hint_; }
  [[nodiscard]] int hintDpi() const { return hintDpi_; }
  [[nodiscard]] int paintCount() const { return paintCount_; }
  [[nodiscard]] int shapeCount() const { return shapeCount_; }
  [[nodiscard]] const std::vector<Fill>& lastPaint() const { return lastPaint_; }
  // Everything the last paint drew, with its pixels; null before the first paint.
  [[nodiscard]] const Canvas* lastCanvas() const { return lastCanvas_.get(); }
  [[nodiscard]] bool released() const { return dispatcher_.releasing(); }
  // A disabled window takes no input, as while a modal window of the program is open.
  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // The shape the window shows: its own, cut around the program's modal windows that must show
  // above it where the desktop's stacking would show it above them (ui::ShapeBeneath).
  [[nodiscard]] std::optional<ui::Shape> shownShape() const;
  // The point (window coordinates) belongs to the window: inside its bounds and its shape.
  [[nodiscard]] bool covers(ui::Point client) const;
  // The colour a screen would show at the window point, if the window shows there.
  [[nodiscard]] std::optional<ui::Color> pixel(ui::Point client) const;
  [[nodiscard]] ui::WindowEvents& events() { return events_; }
  // Where the desktop hands the window its input.
  [[nodiscard]] ui::WindowDispatcher& input() { return dispatcher_; }

 private:
  friend class Desktop;
  // ui::WindowDriver
  [[nodiscard]] ui::Rect screenBounds() const override { return bounds_; }
  void setCaptureNow() override { captureMouse(); }
  void releaseCaptureNow() override { releaseMouse(); }
  [[nodiscard]] bool holdsCapture() const override { return hasCapture(); }
  void activateNow() override;
  void hideNow() override { hide(); }
  void postRelease() override;

  Desktop& desktop_;
  ui::WindowHandle handle_;
  ui::WindowSpec description_;
  ui::WindowEvents& events_;
  ui::Rect bounds_;
  std::optional<ui::Shape> shape_;
  bool visible_ = false;
  ui::CursorKind cursor_ = ui::CursorKind::Arrow;
  std::string hint_;
  int hintDpi_ = ui::kDefaultDpi;
  bool refuseShape_ = false;
  int paintCount_ = 0;
  int shapeCount_ = 0;
  std::vector<Fill> lastPaint_;
  std::unique_ptr<Canvas> lastCanvas_;
  bool enabled_ = true;
  ui::WindowDispatcher dispatcher_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Point tests with the platform's region rules.
[[nodiscard]] bool ShapeContains(const ui::Shape& shape, ui::Point p);

}  // namespace headless
