#pragma once
// The toolkit: everything the behaviour asks of the platform. The Win32 implementation is the
// product; the headless one keeps everything in memory and is scripted by tests.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/file_dialog.h"
#include "ui/files.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/hotkeys.h"
#include "ui/language.h"
#include "ui/logon_start.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/monitors.h"
#include "ui/notification_area.h"
#include "ui/top_level_windows.h"
#include "ui/window.h"

namespace ui {

// A running timer; destroying it stops it.
class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer() = default;
};

class Toolkit {
 public:
  Toolkit() = default;
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;
  virtual ~Toolkit() = default;

  // Desktop geometry and input state, read afresh on every call.
  [[nodiscard]] virtual Rect workArea() const = 0;    // primary screen minus the task bar
  [[nodiscard]] virtual Size screenSize() const = 0;  // primary screen
  // Every monitor, the primary one first; never empty.
  [[nodiscard]] virtual std::vector<Monitor> monitors() const = 0;
  [[nodiscard]] virtual Point cursorPos() const = 0;  // screen coordinates
  [[nodiscard]] virtual bool shiftDown() const = 0;
  // Whether the Alt key is held now, as the keyboard has it: also when it was pressed while
  // another program was active, whose input the program's own key state never saw.
  [[nodiscard]] virtual bool altHeld() const = 0;
  [[nodiscard]] virtual unsigned doubleClickTimeMs() const = 0;
  // The language of the user's interface: Japanese where its primary language is Japanese,
  // English for every other.
  [[nodiscard]] virtual Language userInterfaceLanguage() const = 0;

  // A top-level window owned by the application's hidden window, created hidden.
  virtual std::unique_ptr<Window> createWindow(const WindowSpec& description,
                                               WindowEvents& events) = 0;

  // Runs the function later on the user-interface thread, after the events already queued.
  virtual void post(std::function<void()> task) = 0;
  // Calls the function on the user-interface thread every intervalMs (once, unless repeat).
  virtual std::unique_ptr<Timer> startTimer(unsigned intervalMs, bool repeat,
                                            std::function<void()> onTick) = 0;

  // System colours, the 3-D edge width and text sizes, for widgets that lay themselves out.
  [[nodiscard]] virtual const SystemLook& systemLook() const = 0;

  // How long the mouse rests before a hint shows.
  virtual void setHintDelay(unsigned ms) = 0;

  // Shows the program's own modal message box and returns the result of the button that closed
  // it. The program's other windows take no input until then.
  virtual MessageResult showMessageBox(const MessageBoxSpec& description) = 0;

  // An empty popup menu. Its owner window (null: the application's window) becomes the
  // foreground window while the menu is shown, so that a click elsewhere closes the menu.
  virtual std::unique_ptr<PopupMenu> createPopupMenu(Window* owner) = 0;
  // The program's channel to the notification area; its events come on the user-interface thread.
  virtual std::unique_ptr<NotificationArea> createNotificationArea(NotificationEvents& events) = 0;

  // Whole-file reading, atomic writing and deletion; the executable's folder.
  virtual Files& files() = 0;

  // The platform's modal dialog for choosing a file, owned by the application's window. Returns
  // the full path chosen, or nothing when the user cancelled.
  virtual std::optional<std::string> showFileDialog(const FileDialogSpec& description) = 0;

  // A dialog form with its controls, created hidden.
  virtual std::unique_ptr<Form> createForm(const FormSpec& description) = 0;

  // The top-level windows of every program, and the foreground window.
  virtual TopLevelWindows& topLevelWindows() = 0;

  // The entry that starts the program at the user's logon.
  virtual LogonStart& logonStart() = 0;
  // The program's system-wide hotkeys; their presses come on the user-interface thread.
  virtual std::unique_ptr<Hotkeys> createHotkeys(HotkeyEvents& events) = 0;
  // The user-interface thread runs the loop of a modal window of the program (a message box, a
  // dialog form, a file dialog) or of a popup menu.
  [[nodiscard]] virtual bool inModalLoop() const = 0;
};

}  // namespace ui
