#pragma once
// The application as a whole: the hidden top-level window that owns every window of the program,
// carries its title and icon and decides whether the task bar shows a button for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/language.h"
#include "ui/top_level_windows.h"

namespace ui {

// The named mutex that keeps one instance per logon; held for the life of the object.
class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  virtual ~InstanceLock() = default;
};

class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application() = default;

  // Creates the named mutex, or finds that another instance holds it (null then). Creation and
  // test are one step, so two starts at the same moment cannot both go on. When the mutex cannot
  // be created at all, the lock holds nothing and the program runs without that protection.
  virtual std::unique_ptr<InstanceLock> acquireInstance(const std::string& mutexName) = 0;
  // The same for every logon session of the machine at once: null when a program of another
  // session holds the name (this session's own instance is kept out by acquireInstance). When
  // such a lock cannot be made at all, the lock holds nothing.
  virtual std::unique_ptr<InstanceLock> acquireAcrossSessions(const std::string& name) = 0;
  // The logon session the program runs in (0 where the platform knows of none).
  [[nodiscard]] virtual std::uint32_t sessionId() const = 0;
  // Brings the running instance forward: its top-level window of the class becomes the
  // foreground window, and its application is restored when minimised.
  virtual void activateOtherInstance(const std::string& windowClass) = 0;

  virtual void setTitle(const std::string& title) = 0;
  virtual void useProgramIcon() = 0;  // the icon resource "ICON1"

  // The application window gets or loses its task bar button (hide, change style, show).
  virtual void setTaskbarButton(bool shown) = 0;
  [[nodiscard]] virtual bool taskbarButton() const = 0;
  virtual void processMessages() = 0;
  virtual void minimize() = 0;  // hides every window of the program
  virtual void restore() = 0;
  [[nodiscard]] virtual bool minimized() const = 0;
  // The application window's handle.
  [[nodiscard]] virtual WindowHandle windowHandle() const = 0;
  // Puts the application window, and with it every window it owns, at the top of the topmost band.
  virtual void bringToTopmost() = 0;

  // Another program became active / the application came back from the minimised state.
  virtual void setOnDeactivate(std::function<void()> handler) = 0;
  virtual void setOnRestore(std::function<void()> handler) = 0;
  // The user's logon is ending (log off, shut down, restart): the handler runs once, and the
  // message loop ends after it; the platform ends the process soon after the handler returns,
  // so it must finish quickly and show nothing modal.
  virtual void setOnSessionEnd(std::function<void()> handler) = 0;
  // The monitors changed (added, removed, moved, resized, another resolution) or a work area did
  // (a task bar moved or resized): the handler reads the new layout from the toolkit.
  virtual void setOnDisplayChange(std::function<void()> handler) = 0;
  // Errors that no command caught: shown in a box titled with the application title, in the form
  // font of the language the message is in.
  virtual void showError(const std::string& message, Language language) = 0;

  // Ends the message loop after the current event.
  virtual void terminate() = 0;
};

}  // namespace ui
