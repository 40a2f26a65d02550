#include "platform/win32/win32_toolkit.h"

#include <utility>

#include "platform/win32/error_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_libraries.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_monitors.h"
#include "platform/win32/win32_window.h"
#include "platform/win32/window_procedure.h"
#include "resources/texts.h"

namespace win32 {
namespace {

constexpr const wchar_t* kAppWindowClass = L"QuilloApp";
// The timer that makes up for refused task messages; the toolkit's own timers count up from 1.
constexpr UINT_PTR kMakeUpTimerId = ~UINT_PTR{0};
// A timer comes only once no posted message waits, that is once the queue has room again.
constexpr UINT kMakeUpMs = USER_TIMER_MINIMUM;

static_assert(sizeof(WPARAM) >= sizeof(std::uint64_t), "a task's number travels in wParam");

}  // namespace

class Toolkit::Win32Timer final : public ui::Timer {
 public:
  Win32Timer(std::weak_ptr<TimerTable> table, UINT_PTR id) : table_(std::move(table)), id_(id) {}
  ~Win32Timer() override {
    const std::shared_ptr<TimerTable> table = table_.lock();
    if (!table) return;
    ::KillTimer(table->window, id_);
    table->entries.erase(id_);
  }

 private:
  std::weak_ptr<TimerTable> table_;
  UINT_PTR id_;
};

Toolkit::Toolkit(HINSTANCE instance) : instance_(instance) {
  // The common controls are loaded by the first hint, dialog or message box, not here: the
  // program's lines are plain windows and come first.
  icon_ = ::LoadIconW(instance_, L"ICON1");
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(cls);
  cls.lpfnWndProc = &AttachedWindowProc<Toolkit>;
  cls.hInstance = instance_;
  cls.hIcon = icon_ != nullptr ? icon_ : ::LoadIconW(nullptr, IDI_APPLICATION);
  cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  cls.lpszClassName = kAppWindowClass;
  if (::RegisterClassExW(&cls) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowLastError("RegisterClassEx(QuilloApp)");
  }
  // Hidden and without a size: it only owns the program's windows, and being topmost it keeps
  // them above other programs' windows.
  app_.reset(::CreateWindowExW(WS_EX_TOPMOST, kAppWindowClass,
                               Widen(quillo::texts::kAppTitle).c_str(), WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, instance_, this));
  if (!app_) ThrowLastError("CreateWindowEx(QuilloApp)");
  timers_->window = app_.get();
  RegisterModalWindows(app_.get(), &modalWindows_);
  modalWindows_.setStacking(stacking_);
  modalWindows_.setOnShownChanged([this] {
    // A window that cannot take its new shape keeps the one it had; the others still take theirs.
    for (Window* window : windows_) {
      try {
        window->keepBeneath();
      } catch (...) {
        // The window system refused the region: the window shows as it did.
      }
    }
  });
  hints_ = std::make_unique<HintControl>(
      instance_, app_.get(), [this](std::function<void()> task) { post(std::move(task)); });
}

Toolkit::~Toolkit() {
  for (const auto& [id, entry] : timers_->entries) ::KillTimer(timers_->window, id);
  timers_->entries.clear();
  timers_.reset();  // timers handed out and still alive become inert
  hints_.reset();
  if (app_) RegisterModalWindows(app_.get(), nullptr);
  app_.reset();
}

bool Toolkit::inModalLoop() const {
  if (modalWindows_.anyOpen()) return true;
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  return ::GetGUIThreadInfo(uiThread_, &thread) != FALSE && (thread.flags & GUI_INMENUMODE) != 0;
}

ui::Rect Toolkit::workArea() const {
  RECT r{};
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
    const ui::Size screen = screenSize();
    return {0, 0, screen.width, screen.height};
  }
  return {r.left, r.top, r.right, r.bottom};
}

ui::Size Toolkit::screenSize() const {
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

std::vector<ui::Monitor> Toolkit::monitors() const { return DisplayMonitors(); }

ui::Point Toolkit::cursorPos() const { return CursorPosition(); }

bool Toolkit::shiftDown() const { return ::GetKeyState(VK_SHIFT) < 0; }

// The key's state as the system has it now, not the thread's: Alt pressed while another program
// was active went to that program's thread.
bool Toolkit::altHeld() const { return ::GetAsyncKeyState(VK_MENU) < 0; }

unsigned Toolkit::doubleClickTimeMs() const { return ::GetDoubleClickTime(); }

ui::Language Toolkit::userInterfaceLanguage() const { return UserInterfaceLanguage(); }

std::unique_ptr<ui::Window> Toolkit::createWindow(const ui::WindowSpec& description,
                                                  ui::WindowEvents& events) {
  return std::make_unique<Window>(*this, description, events);
}

void Toolkit::registerWindowClass(const std::wstring& name) {
  if (classes_.contains(name)) return;
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(cls);
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = &AttachedWindowProc<Window>;
  cls.hInstance = instance_;
  cls.hIcon = icon_;
  cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = name.c_str();
  if (::RegisterClassExW(&cls) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowLastError("RegisterClassEx");
  }
  classes_.insert(name);
}

void Toolkit::post(std::function<void()> task) { tasks_.post(std::move(task)); }

bool Toolkit::announceTask(std::uint64_t number) {
  // One message per task, so tasks keep their place among the other queued messages. Another
  // program can fill the thread's queue (10,000 messages), and the post is then refused.
  return ::PostMessageW(app_.get(), messages::kRunTask, static_cast<WPARAM>(number), 0) != FALSE;
}

void Toolkit::askToMakeUpTasks() {
  if (::GetCurrentThreadId() == uiThread_) {
    setMakeUpTimer();
    return;
  }
  // A timer belongs to the thread that sets it: the user-interface thread is asked through a
  // sent message, which no full queue refuses.
  ::SendNotifyMessageW(app_.get(), messages::kMakeUpTasks, 0, 0);
}

void Toolkit::setMakeUpTimer() { ::SetTimer(app_.get(), kMakeUpTimerId, kMakeUpMs, nullptr); }

std::unique_ptr<ui::Timer> Toolkit::startTimer(unsigned intervalMs, bool repeat,
                                               std::function<void()> onTick) {
  const UINT_PTR id = nextTimerId_++;
  auto entry = std::make_shared<TimerEntry>();
  entry->repeat = repeat;
  entry->onTick = std::move(onTick);
  if (::SetTimer(app_.get(), id, intervalMs, nullptr) == 0) ThrowLastError("SetTimer");
  timers_->entries.emplace(id, std::move(entry));
  return std::make_unique<Win32Timer>(timers_, id);
}

void Toolkit::fireTimer(UINT_PTR id) {
  const auto found = timers_->entries.find(id);
  if (found == timers_->entries.end()) return;  // stopped after its tick was queued
  // Held here: the tick may destroy its own timer.
  const std::shared_ptr<TimerEntry> entry = found->second;
  if (!entry->repeat) {
    ::KillTimer(app_.get(), id);
    timers_->entries.erase(found);
  }
  entry->onTick();
}

void Toolkit::setHintDelay(unsigned ms) { hints_->setDelay(ms); }

ui::MessageResult Toolkit::showMessageBox(const ui::MessageBoxSpec& description) {
  UseCommonControls();
  return ShowMessageBox(description, appWindow());
}

std::unique_ptr<ui::Form> Toolkit::createForm(const ui::FormSpec& description) {
  UseCommonControls();
  return std::make_unique<Form>(appWindow(), description);
}

LRESULT Toolkit::onMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (appHook_) {
    LRESULT result = 0;
    if (appHook_(msg, wParam, lParam, result)) return result;
  }
  switch (msg) {
    case messages::kRunTask:
      tasks_.runUpTo(static_cast<std::uint64_t>(wParam));
      return 0;
    case messages::kMakeUpTasks:
      setMakeUpTimer();
      return 0;
    case WM_TIMER:
      if (static_cast<UINT_PTR>(wParam) == kMakeUpTimerId) {
        ::KillTimer(hwnd, kMakeUpTimerId);
        tasks_.runWaiting();
        return 0;
      }
      fireTimer(static_cast<UINT_PTR>(wParam));
      return 0;
    case WM_CLOSE:
      // The application window owns every window of the program and lives as long as the
      // toolkit; ending the program is the main form's business.
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace win32
