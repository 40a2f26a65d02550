#pragma once
// The application as a whole on Win32: the toolkit's hidden application window with its title,
// icon, task bar button, minimised state and z-order, the single-instance mutex, and the
// application's top-level error box.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/display_watch.h"
#include "ui/application.h"

namespace win32 {

class Toolkit;

class Application final : public ui::Application {
 public:
  // Takes the application window's messages first while it lives; the toolkit outlives it.
  explicit Application(Toolkit& toolkit);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application() override;

  std::unique_ptr<ui::InstanceLock> acquireInstance(const std::string& mutexName) override;
  // A mutex in the "Global\\" namespace; one that another user's program created cannot even be
  // opened, which says as much.
  std::unique_ptr<ui::InstanceLock> acquireAcrossSessions(const std::string& name) override;
  [[nodiscard]] std::uint32_t sessionId() const override;
  void activateOtherInstance(const std::string& windowClass) override;
  void setTitle(const std::string& title) override;
  void useProgramIcon() override;
  void setTaskbarButton(bool shown) override;
  [[nodiscard]] bool taskbarButton() const override;
  void processMessages() override;
  void minimize() override;
  void restore() override;
  [[nodiscard]] bool minimized() const override;
  [[nodiscard]] ui::WindowHandle windowHandle() const override;
  void bringToTopmost() override;
  void setOnDeactivate(std::function<void()> handler) override {
    onDeactivate_ = std::move(handler);
  }
  void setOnRestore(std::function<void()> handler) override { onRestore_ = std::move(handler); }
  void setOnSessionEnd(std::function<void()> handler) override {
    onSessionEnd_ = std::move(handler);
  }
  void setOnDisplayChange(std::function<void()> handler) override {
    onDisplayChange_ = std::move(handler);
  }
  void showError(const std::string& message, ui::Language language) override;
  void terminate() override;

 private:
  bool onAppMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  Toolkit& toolkit_;
  HWND app_;
  std::function<void()> onDeactivate_;
  std::function<void()> onRestore_;
  std::function<void()> onSessionEnd_;
  std::function<void()> onDisplayChange_;
  std::unique_ptr<DisplayWatch> displayWatch_;
};

}  // namespace win32
