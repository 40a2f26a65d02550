#pragma once
// The application window of the headless desktop: title, icon, task bar button, minimised state,
// z-order requests and the errors shown by the top-level handler, all recorded for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/application.h"

namespace headless {

// Named mutexes live as long as their lock objects, across "processes" of one test.
class MutexTable {
 public:
  bool tryAcquire(const std::string& name) { return held_.insert(name).second; }
  void release(const std::string& name) { held_.erase(name); }
  [[nodiscard]] bool held(const std::string& name) const { return held_.contains(name); }

 private:
  std::set<std::string> held_;
};

class Application final : public ui::Application {
 public:
  Application();
  explicit Application(std::shared_ptr<MutexTable> mutexes);
  // A program in a logon session of its own: `mutexes` are its session's named mutexes,
  // `machineMutexes` those of the whole machine, shared with the other sessions.
  Application(std::shared_ptr<MutexTable> mutexes, std::shared_ptr<MutexTable> machineMutexes,
              std::uint32_t session);

  std::unique_ptr<ui::InstanceLock> acquireInstance(const std::string& mutexName) override;
  std::unique_ptr<ui::InstanceLock> acquireAcrossSessions(const std::string& name) override;
  [[nodiscard]] std::uint32_t sessionId() const override { return session_; }
  void activateOtherInstance(const std::string& windowClass) override {
    activatedClasses_.push_back(windowClass);
  }
  void setTitle(const std::string& title) override { title_ = title; }
  void useProgramIcon() override { hasIcon_ = true; }
  void setTaskbarButton(bool shown) override;
  [[nodiscard]] bool taskbarButton() const override { return taskbarButton_; }
  void processMessages() override { ++processMessagesCalls_; }
  void minimize() override { minimized_ = true; }
  void restore() override;
  [[nodiscard]] bool minimized() const override { return minimized_; }
  // A handle the headless desktop never gives one of its windows.
  static constexpr ui::WindowHandle kWindowHandle = 0x40000002;
  [[nodiscard]] ui::WindowHandle windowHandle() const override { return kWindowHandle; }
  void bringToTopmost() override { ++topmostRequests_; }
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
  void showError(const std::string& message, ui::Language language) override {
    errors_.push_back(message);
    errorLanguages_.push_back(language);
  }
  void terminate() override { terminated_ = true; }

  // Scripting: another program's window became active.
  void deactivate();
  // Scripting: the user logs off; the handler runs and the message loop ends, as the platform's
  // notice of the session's end does.
  void endSession();
  // Scripting: the platform reports a change of the monitors or of a work area (set the new
  // layout on the desktop first).
  void displayChanged();

  [[nodiscard]] const std::string& title() const { return title_; }
  [[nodiscard]] bool hasIcon() const { return hasIcon_; }
  [[nodiscard]] int topmostRequests() const { return topmostRequests_; }
  [[nodiscard]] int taskbarChanges() const { return taskbarChanges_; }
  [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }
  // The language each error's box was shown in, in the same order.
  [[nodiscard]] const std::vector<ui::Language>& errorLanguages() const { return errorLanguages_; }
  [[nodiscard]] const std::vector<std::string>& activatedClasses() const {
    return activatedClasses_;
  }
  [[nodiscard]] bool terminated() const { return terminated_; }
  // Someone listens for display changes (a handler is set).
  [[nodiscard]] bool hearsDisplayChanges() const { return static_cast<bool>(onDisplayChange_); }
  [[nodiscard]] MutexTable& mutexes() { return *mutexes_; }

 private:
  std::shared_ptr<MutexTable> mutexes_;
  std::shared_ptr<MutexTable> machineMutexes_;
  std::uint32_t session_ = 1;
  std::string title_;
  bool hasIcon_ = false;
  bool taskbarButton_ = true;
  bool minimized_ = false;
  bool terminated_ = false;
  int topmostRequests_ = 0;
  int taskbarChanges_ = 0;
  int processMessagesCalls_ = 0;
  std::function<void()> onDeactivate_;
  std::function<void()> onRestore_;
  std::function<void()> onSessionEnd_;
  std::function<void()> onDisplayChange_;
  std::vector<std::string> errors_;
  std::vector<ui::Language> errorLanguages_;
  std::vector<std::string> activatedClasses_;
};

}  // namespace headless
