#pragma once
// The Win32 toolkit: the product's implementation of ui::Toolkit. It owns the application's hidden
// top-level window, which owns every other top-level window of the program, runs posted tasks and
// timers on the user-interface thread, and holds the one tooltip control for all hints.
// Create it on the user-interface thread, before any window, and destroy it after all of them.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/canvas.h"
#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"
#include "platform/win32/hint_control.h"
#include "platform/win32/win32_file_dialog.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_hotkeys.h"
#include "platform/win32/win32_logon_start.h"
#include "platform/win32/win32_menu.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_top_level_windows.h"
#include "platform/win32/win32_tray.h"
#include "ui/posted_tasks.h"
#include "ui/toolkit.h"

namespace win32 {

class Window;

class Toolkit final : public ui::Toolkit {
 public:
  explicit Toolkit(HINSTANCE instance = ::GetModuleHandleW(nullptr));
  ~Toolkit() override;

  // ui::Toolkit
  [[nodiscard]] ui::Rect workArea() const override;
  [[nodiscard]] ui::Size screenSize() const override;
  [[nodiscard]] std::vector<ui::Monitor> monitors() const override;
  [[nodiscard]] ui::Point cursorPos() const override;
  [[nodiscard]] bool shiftDown() const override;
  [[nodiscard]] bool altHeld() const override;
  [[nodiscard]] unsigned doubleClickTimeMs() const override;
  [[nodiscard]] ui::Language userInterfaceLanguage() const override;
  std::unique_ptr<ui::Window> createWindow(const ui::WindowSpec& description,
                                           ui::WindowEvents& events) override;
  // May be called from any thread; the task runs on the user-interface thread.
  void post(std::function<void()> task) override;
  std::unique_ptr<ui::Timer> startTimer(unsigned intervalMs, bool repeat,
                                        std::function<void()> onTick) override;
  void setHintDelay(unsigned ms) override;
  [[nodiscard]] const ui::SystemLook& systemLook() const override { return look_; }
  Files& files() override { return files_; }
  // Owned by the hidden application window, so the box has no task bar button of its own.
  ui::MessageResult showMessageBox(const ui::MessageBoxSpec& description) override;
  std::unique_ptr<ui::PopupMenu> createPopupMenu(ui::Window* owner) override {
    return std::make_unique<PopupMenu>(MenuOwnerOf(owner, appWindow()));
  }
  std::unique_ptr<ui::NotificationArea> createNotificationArea(
      ui::NotificationEvents& events) override {
    return std::make_unique<NotificationArea>(instance_, events);
  }

  std::optional<std::string> showFileDialog(const ui::FileDialogSpec& description) override {
    return ShowFileDialog(description, appWindow());
  }
  TopLevelWindows& topLevelWindows() override { return topLevelWindows_; }
  LogonStart& logonStart() override { return logonStart_; }
  std::unique_ptr<ui::Hotkeys> createHotkeys(ui::HotkeyEvents& events) override {
    return std::make_unique<Hotkeys>(instance_, events);
  }
  // One of the program's modal windows is open, or the thread tracks a menu.
  [[nodiscard]] bool inModalLoop() const override;

  std::unique_ptr<ui::Form> createForm(const ui::FormSpec& description) override;

  [[nodiscard]] HINSTANCE instance() const { return instance_; }
  // The hidden top-level window that stands for the application as a whole.
  [[nodiscard]] HWND appWindow() const { return app_.get(); }
  [[nodiscard]] HintControl& hints() { return *hints_; }
  // The program's modal windows: a window created while one is open is created disabled.
  [[nodiscard]] ui::ModalWindows& modalWindows() { return modalWindows_; }
  // How the window system stacks the program's windows: under Wine the lines stay above every
  // window a window manager manages.
  [[nodiscard]] ui::Stacking stacking() const { return stacking_; }
  // The toolkit's windows, which keep out of the way of the modal windows on the screen.
  void windowCreated(Window& window) { windows_.push_back(&window); }
  void windowDestroyed(Window& window) { std::erase(windows_, &window); }
  // Registers a class of the toolkit's windows under that name on its first use.
  void registerWindowClass(const std::wstring& name);

  // Sees every message of the application window first; answering true with a result handles it.
  // One hook at a time (the application object); an empty function removes it.
  using AppWindowHook =
      std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
  void setAppWindowHook(AppWindowHook hook) { appHook_ = std::move(hook); }

  // The application window's procedure (see window_procedure.h).
  void attach(HWND /*hwnd*/) noexcept {}
  void detach() noexcept { static_cast<void>(app_.release()); }
  LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  struct TimerEntry {
    bool repeat = false;
    std::function<void()> onTick;
  };
  // Shared with the timers handed out, so that a timer that outlives the toolkit does nothing.
  struct TimerTable {
    HWND window = nullptr;
    std::map<UINT_PTR, std::shared_ptr<TimerEntry>> entries;
  };
  class Win32Timer;

  bool announceTask(std::uint64_t number);
  void askToMakeUpTasks();
  void setMakeUpTimer();
  void fireTimer(UINT_PTR id);

  HINSTANCE instance_;
  HICON icon_ = nullptr;  // the program's icon "ICON1", if it has one; shared, never destroyed
  std::set<std::wstring> classes_;
  UniqueWindow app_;
  std::unique_ptr<HintControl> hints_;
  DWORD uiThread_ = ::GetCurrentThreadId();
  ui::PostedTasks tasks_{[this](std::uint64_t number) { return announceTask(number); },
                         [this] { askToMakeUpTasks(); }};
  std::shared_ptr<TimerTable> timers_ = std::make_shared<TimerTable>();
  UINT_PTR nextTimerId_ = 1;
  AppWindowHook appHook_;
  Files files_;
  LogonStart logonStart_;
  Win32Look look_;
  TopLevelWindows topLevelWindows_{*this};
  // Kept on the application window for every modal window of the program to find.
  ui::ModalWindows modalWindows_{&EnableProgramWindow};
  ui::Stacking stacking_ =
      RunningUnderWine() ? ui::Stacking::LinesAboveManaged : ui::Stacking::ByLayer;
  std::vector<Window*> windows_;
};

}  // namespace win32
