#pragma once
// A top-level window of the Win32 toolkit: a borderless popup owned by the application window,
// whose messages become calls on the form's WindowEvents.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/window.h"
#include "ui/window_dispatcher.h"

namespace win32 {

class Toolkit;

class Window final : public ui::Window, private ui::WindowDriver {
 public:
  // Created hidden. The toolkit outlives its windows.
  Window(Toolkit& toolkit, const ui::WindowSpec& description, ui::WindowEvents& events);
  ~Window() override;

  // ui::Window
  [[nodiscard]] ui::Rect bounds() const override;
  void setBounds(const ui::Rect& bounds) override;
  void moveTopmost(ui::Point topLeft) override;
  void setShape(const ui::Shape& shape) override;
  void clearShape() override;
  void show() override;
  void hide() override;
  [[nodiscard]] bool visible() const override;
  void repaint() override;
  void setCursor(ui::CursorKind cursor) override;
  void setHint(const std::string& text) override;
  void setHintDpi(int dpi) override;
  void captureMouse() override;
  void releaseMouse() override;
  [[nodiscard]] bool hasCapture() const override;
  void close() override;
  [[nodiscard]] ui::WindowHandle windowHandle() const override;
  void postAppHook(ui::WindowHandle activated) override;

  // Null once the window system has destroyed the window.
  [[nodiscard]] HWND handle() const { return hwnd_; }

  // The program's modal windows on the screen have changed: the window's shape keeps out of
  // the way of those that must show above it (ui::ShapeBeneath).
  void keepBeneath();

  // The window procedure's side (see window_procedure.h).
  void attach(HWND hwnd) noexcept { hwnd_ = hwnd; }
  void detach() noexcept { hwnd_ = nullptr; }
  LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // ui::WindowDriver
  [[nodiscard]] ui::Rect screenBounds() const override { return bounds(); }
  void setCaptureNow() override;
  void releaseCaptureNow() override;
  [[nodiscard]] bool holdsCapture() const override { return hasCapture(); }
  void activateNow() override;
  void hideNow() override { hide(); }
  void postRelease() override;

  void paint();
  void applyCursorNow();
  // Hands the window system the shape the window shows now; `always` also when it is the one
  // last given.
  void applyShape(bool always);
  // A line goes beneath the program's modal windows on the screen, as it does above the rest.
  void stayBeneathModal();

  Toolkit& toolkit_;
  ui::WindowEvents& events_;
  ui::WindowDispatcher dispatcher_;
  HWND hwnd_ = nullptr;
  std::optional<ui::Rect> placed_;  // where the program last put the window
  ui::WindowLayer layer_ = ui::WindowLayer::Ordinary;
  std::optional<ui::Shape> shape_;    // the form's shape; nothing: the whole window
  std::optional<ui::Shape> applied_;  // the shape the window system last got
  ui::CursorKind cursor_ = ui::CursorKind::Arrow;
  UINT hintDpi_ = 0;  // 0: never set, the hint keeps whatever font the control has
  bool toolWindow_ = false;
  bool activateOnClick_ = true;
  bool userClose_ = false;  // the close under way is the user's own (Alt+F4, the system menu)
  // Lives as long as this object: a release posted for a window destroyed meanwhile does nothing.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace win32
