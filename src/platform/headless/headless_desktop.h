#pragma once
// The headless desktop: the toolkit in memory, scripted by tests. Time is a virtual clock that
// only moves when a test advances it; posted tasks run when a test lets them.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_file_dialog.h"
#include "platform/headless/headless_files.h"
#include "platform/headless/headless_form.h"
#include "platform/headless/headless_hotkeys.h"
#include "platform/headless/headless_logon_start.h"
#include "platform/headless/headless_menu.h"
#include "platform/headless/headless_message_box.h"
#include "platform/headless/headless_top_level_windows.h"
#include "platform/headless/headless_tray.h"
#include "platform/headless/headless_window.h"
#include "ui/modal_windows.h"
#include "ui/posted_tasks.h"
#include "ui/toolkit.h"

namespace headless {

class Desktop final : public ui::Toolkit {
 public:
  Desktop();
  ~Desktop() override;

  // ui::Toolkit
  [[nodiscard]] ui::Rect workArea() const override { return workArea_; }
  [[nodiscard]] ui::Size screenSize() const override { return screen_; }
  [[nodiscard]] std::vector<ui::Monitor> monitors() const override;
  [[nodiscard]] ui::Point cursorPos() const override { return cursor_; }
  [[nodiscard]] bool shiftDown() const override { return shift_; }
  [[nodiscard]] bool altHeld() const override { return altHeld_; }
  [[nodiscard]] unsigned doubleClickTimeMs() const override { return doubleClickMs_; }
  [[nodiscard]] ui::Language userInterfaceLanguage() const override { return language_; }
  std::unique_ptr<ui::Window> createWindow(const ui::WindowSpec& description,
                                           ui::WindowEvents& events) override;
  void post(std::function<void()> task) override;
  std::unique_ptr<ui::Timer> startTimer(unsigned intervalMs, bool repeat,
                                        std::function<void()> onTick) override;
  [[nodiscard]] const ui::SystemLook& systemLook() const override { return look_; }
  void setHintDelay(unsigned ms) override { hintDelayMs_ = ms; }
  std::unique_ptr<ui::PopupMenu> createPopupMenu(ui::Window* owner) override {
    return std::make_unique<PopupMenu>(menus_, owner);
  }
  std::unique_ptr<ui::NotificationArea> createNotificationArea(
      ui::NotificationEvents& events) override {
    return std::make_unique<NotificationArea>(tray_, events);
  }
  // The box runs a modal loop: the program's windows take no input until it closes, while timers,
  // posted tasks and tray notifications still arrive (a test acts during it through
  // MessageBoxes::duringNext). It opens on the monitor of the cursor, as the platform's does.
  ui::MessageResult showMessageBox(const ui::MessageBoxSpec& description) override;
  std::unique_ptr<ui::Form> createForm(const ui::FormSpec& description) override {
    return std::make_unique<Form>(forms_, *this, description);
  }
  [[nodiscard]] Forms& forms() { return forms_; }
  // Modal like a message box: the program's windows take no input while it is open.
  std::optional<std::string> showFileDialog(const ui::FileDialogSpec& description) override;
  // Answers for the file dialogs to come, and every dialog shown.
  [[nodiscard]] FileDialogs& fileDialogs() { return fileDialogs_; }

  // System-wide hotkeys: what the program holds, and presses and other programs scripted by tests.
  std::unique_ptr<ui::Hotkeys> createHotkeys(ui::HotkeyEvents& events) override {
    return std::make_unique<Hotkeys>(hotkeys_, events);
  }
  [[nodiscard]] SystemHotkeys& hotkeys() { return hotkeys_; }
  // A message box, file dialog or form is open, or a popup menu.
  [[nodiscard]] bool inModalLoop() const override {
    return modalWindows_.anyOpen() || menus_.open();
  }

  // In-memory files, scripted through the same object.
  Files& files() override { return files_; }

  // The program's windows and other programs' windows, scripted through the same object.
  TopLevelWindows& topLevelWindows() override { return topLevelWindows_; }
  // The logon entry, scripted through the same object.
  LogonStart& logonStart() override { return logonStart_; }
  // The program's live window with that handle, or null.
  [[nodiscard]] Window* windowOfHandle(ui::WindowHandle handle) const;

  // Popup menus and the notification area: what they showed, and what the next one answers.
  [[nodiscard]] Menus& menus() { return menus_; }
  [[nodiscard]] Tray& tray() { return tray_; }

  // The look every window paints with: system colours, edge width, text metrics.
  [[nodiscard]] Look& look() { return look_; }

  // Scripting.
  void setScreen(ui::Size screen) { screen_ = screen; }
  void setWorkArea(ui::Rect area) { workArea_ = area; }
  // How the window system stacks the program's windows: by default each band above the one
  // below, as Windows does; LinesAboveManaged as Wine under a window manager does.
  void setStacking(ui::Stacking stacking);
  [[nodiscard]] ui::Stacking stacking() const { return stacking_; }
  // The program's modal windows and where they show.
  [[nodiscard]] const ui::ModalWindows& modalWindows() const { return modalWindows_; }
  // Several monitors, the primary one first; the screen size and work area follow the primary.
  // Without this the desktop has one monitor, of the screen size and work area set above and of
  // the forms' DPI (Forms::setDpi).
  void setMonitors(std::vector<ui::Monitor> monitors);
  void setCursor(ui::Point p) { cursor_ = p; }
  void setShift(bool down) { shift_ = down; }
  // The Alt key is held on the keyboard, whether or not the program's windows saw it pressed
  // (pressed while another program was active).
  void setAltHeld(bool held) { altHeld_ = held; }
  // The user's interface language, Japanese unless a test sets another.
  void setUserInterfaceLanguage(ui::Language language) { language_ = language; }
  // Alt held, as the mouse's events report it.
  void setAlt(bool down) { alt_ = down; }
  void setDoubleClickTime(unsigned ms) { doubleClickMs_ = ms; }
  // After `skip` more windows of the class are created, the next `count` are refused, as a
  // window system out of resources refuses them: createWindow throws.
  void refuseWindows(std::string className, int skip, int count = 1) {
    refusedClass_ = std::move(className);
    refuseSkip_ = skip;
    refuseCount_ = count;
  }
  // The next `count` timers are refused, as a window system out of timers refuses them:
  // startTimer throws.
  void refuseTimers(int count) { refusedTimers_ = count; }
  // The next `count` posts find the program's message queue full (another program can fill it)
  // and are refused.
  void refusePosts(int count) { refusedPosts_ = count; }
  // Runs posted tasks until none is left.
  void runPending();
  // Moves the virtual clock on, firing due timers in time order and running posted tasks.
  void advance(std::uint64_t ms);
  [[nodiscard]] std::uint64_t now() const { return now_; }
  // Timers started and not yet stopped (nor, for a one-shot timer, fired).
  [[nodiscard]] std::size_t runningTimers() const;
  // Answers for the message boxes to come, and every box shown.
  [[nodiscard]] MessageBoxes& messageBoxes() { return messageBoxes_; }
  [[nodiscard]] unsigned hintDelay() const { return hintDelayMs_; }

  // Mouse input at the cursor's screen position, as the window system would route it: to the
  // window holding the capture, else to the topmost visible window whose shape is under the
  // cursor, after its hit test. Returns the window that took the event, or null.
  Window* press(ui::MouseButton button);
  Window* moveTo(ui::Point screen);
  Window* release(ui::MouseButton button);
  // Two clicks at the cursor, the second one reported as a double click.
  Window* doubleClick();
  // The second press of a double click, after a press and a release at the cursor: the button
  // stays down, so moves drag from it until release().
  Window* doubleClickPress();
  // A key goes to the window with the keyboard focus (a click gives it, as on the platform);
  // returns that window, or null when the key reaches no window of the program.
  Window* keyDown(int key);
  [[nodiscard]] Window* focus() const { return focus_; }

  // Windows alive now, bottom to top of the z-order.
  [[nodiscard]] std::vector<Window*> windows() const { return zOrder_; }
  [[nodiscard]] std::vector<Window*> windowsOfClass(const std::string& className) const;
  [[nodiscard]] Window* windowAt(ui::Point screen) const;
  [[nodiscard]] Window* capture() const { return capture_; }
  // The last press that a window's hit test swallowed.
  [[nodiscard]] int swallowedPresses() const { return swallowed_; }

 private:
  friend class Window;
  struct Scheduled;
  class HeadlessTimer;

  // Disables the program's windows while a message box, file dialog or form is open.
  [[nodiscard]] ui::ModalWindows::Level openModal();

  void remove(Window* window);
  void raise(Window* window);
  [[nodiscard]] ui::Modifiers modifiers() const;
  void hold(ui::MouseButton button, bool down);
  Window* target(bool forPress);

  ui::Size screen_{1280, 800};
  ui::Rect workArea_{0, 0, 1280, 800};
  std::vector<ui::Monitor> monitors_;  // empty: one monitor, screen_ and workArea_
  ui::Point cursor_{640, 400};
  bool shift_ = false;
  bool altHeld_ = false;
  ui::Stacking stacking_ = ui::Stacking::ByLayer;
  ui::Language language_ = ui::Language::Japanese;
  bool alt_ = false;
  unsigned doubleClickMs_ = 500;
  unsigned hintDelayMs_ = 500;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool middleHeld_ = false;
  int swallowed_ = 0;
  std::vector<Window*> zOrder_;
  std::string refusedClass_;
  int refuseSkip_ = 0;
  int refuseCount_ = 0;
  int refusedTimers_ = 0;
  Window* capture_ = nullptr;
  Window* focus_ = nullptr;
  // Posted tasks, each announced by a message of the program's queue, as on the platform.
  bool announce(std::uint64_t number);
  std::deque<std::uint64_t> messages_;
  int refusedPosts_ = 0;
  bool makeUpAsked_ = false;
  ui::PostedTasks tasks_{[this](std::uint64_t number) { return announce(number); },
                         [this] { makeUpAsked_ = true; }};
  std::uint64_t now_ = 0;
  std::uint64_t nextTimerId_ = 1;
  std::vector<std::shared_ptr<Scheduled>> timers_;
  Look look_;
  Menus menus_;
  Tray tray_{*this};
  SystemHotkeys hotkeys_{*this};
  MessageBoxes messageBoxes_;
  FileDialogs fileDialogs_;
  Files files_;
  LogonStart logonStart_;
  ui::ModalWindows modalWindows_;
  Forms forms_;
  // Handles of the program's windows: ten-digit numbers, far from the handles tests give other
  // programs' windows, even after millions of windows.
  ui::WindowHandle nextHandle_ = 0x40000010;
  TopLevelWindows topLevelWindows_{*this};
};

}  // namespace headless
