// handlecounts.exe: the whole program (main form, tray icon, lines) driven ROUNDS times through
// its own commands, with the handle counts of the process before, after a first round and at the
// end, so that a handle a command leaves behind shows as a count that grows with the rounds.
//
//   handlecounts.exe [ROUNDS] [FILE_DIALOG_EVERY]
//
// One round, from one line: the tray menu and a line's context menu opened and closed; a line
// added; the line settings dialog, its colour picker's popup opened and closed by a click away
// from it, then OK (even rounds) or Cancel (odd ones); the general settings dialog, OK or Cancel
// the same way; the information window, its first row's line deleted with "削除", then "Ok"; the
// version box; the export and import commands with their file dialogs cancelled (every
// FILE_DIALOG_EVERY-th round, default every round; "はい(&Y)" to the import question); a line
// added and erased from its own menu; every line erased by the tray command ("はい(&Y)"); a line
// added and erased, the last one ("いいえ(&N)" to the exit question); a line added again. Each
// command is the handler its menu item runs; its menus and dialogs are closed by a timer of the
// thread, as a user would: the button with the caption, the dialog's Cancel, a click, or the menu
// dismissed. A colour popup that closes again before it is answered (the window manager
// activating the just-opened dialog a moment after the press) is opened by a second press, and
// the number of such presses is printed at the end.
//
// Prints one JSON line per stage ("before", "warm" after the first round, "after"): the rounds run
// so far, the process's windows (enumerated: top-level, message-only and every child), what the
// toolkit's handle owners hold (menus, icons, GDI objects), GetGuiResources' USER and GDI counts
// (null where it answers 0, as under Wine), the GDI objects of the process's GDI handle table,
// the most of the first four seen when a menu or dialog was answered, and the seconds since the
// first stage. Before the program is built it checks that the handle owners count right. Exit
// code 1 with a message on stderr when that check or a command fails, or when a dialog it should
// show does not come (within 20 s).

#include <windows.h>

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_main.h"
#include "app/program.h"
#include "platform/win32/handle_ledger.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_toolkit.h"
#include "resources/texts.h"
#include "widgets/tray_icon.h"

namespace {

constexpr UINT kCloserTickMs = 10;
constexpr DWORD kDialogWaitMs = 20000;
constexpr DWORD kPressAgainMs = 1000;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "handlecounts: %s\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// ---------------------------------------------------------------------------------------------
// Counting

struct WindowCount {
  DWORD process = ::GetCurrentProcessId();
  long count = 0;
};

BOOL CALLBACK CountChild(HWND /*child*/, LPARAM data) {
  ++reinterpret_cast<WindowCount*>(data)->count;
  return TRUE;
}

void CountWithChildren(HWND window, WindowCount& windows) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != windows.process) return;
  ++windows.count;
  ::EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&windows));
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
  CountWithChildren(window, *reinterpret_cast<WindowCount*>(data));
  return TRUE;
}

// Every window of the process, children included: the system destroys a child with its parent,
// so a child that outlives its dialog is one whose parent did too.
long ProcessWindows() {
  WindowCount windows;
  ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
       window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    CountWithChildren(window, windows);
  }
  return windows.count;
}

// The GDI objects of the process as the system's GDI handle table lists them: the table the
// process block points to, one 24-byte entry per handle, with the owner's process id at byte 8
// (Wine keeps one table per process and leaves it 0), the stock flag in the top bit of byte 12 and
// the object's type at byte 14 (0: a free entry). It counts every object, whoever made it, where
// GetGuiResources answers 0 (Wine 8); stock objects are left out, as the system counts them for
// nobody. -1: no table.
long GdiTableObjects() {
  constexpr std::size_t kTableOffset = 0xF8;  // PEB.GdiSharedHandleTable on x86-64
  constexpr std::size_t kEntries = 0x10000;
  constexpr std::size_t kEntrySize = 24;
  using QueryFn = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic{};
  if (query == nullptr ||
      query(::GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0) {
    return -1;
  }
  const auto* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
  const BYTE* table = nullptr;
  std::memcpy(&table, peb + kTableOffset, sizeof(table));
  if (table == nullptr) return -1;
  const auto process = static_cast<USHORT>(::GetCurrentProcessId());
  long count = 0;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const BYTE* entry = table + i * kEntrySize;
    USHORT owner = 0;
    std::memcpy(&owner, entry + 8, sizeof(owner));
    const BYTE type = entry[14];
    const bool stock = (entry[12] & 0x80) != 0;
    if (type != 0 && !stock && (owner == 0 || owner == process)) ++count;
  }
  return count;
}

std::string SystemCount(DWORD which) {
  const DWORD count = ::GetGuiResources(::GetCurrentProcess(), which);
  return count == 0 ? "null" : std::to_string(count);
}

// The most seen at once when a menu or dialog was answered: proof that the counts count.
struct Peaks {
  long windows = 0;
  std::int64_t menus = 0;
  std::int64_t icons = 0;
  std::int64_t gdiObjects = 0;

  void sample() {
    const win32::HeldHandles held = win32::HandlesHeld();
    windows = std::max(windows, ProcessWindows());
    menus = std::max(menus, held.menus);
    icons = std::max(icons, held.icons);
    gdiObjects = std::max(gdiObjects, held.gdiObjects);
  }
};

void PrintCounts(const char* stage, int rounds, const Peaks& peaks, DWORD started) {
  const win32::HeldHandles held = win32::HandlesHeld();
  std::printf(
      "{\"stage\":\"%s\",\"rounds\":%d,\"windows\":%ld,\"menus\":%lld,\"icons\":%lld,"
      "\"gdiObjects\":%lld,\"userObjects\":%s,\"systemGdiObjects\":%s,\"gdiTable\":%ld,"
      "\"peakWindows\":%ld,"
      "\"peakMenus\":%lld,\"peakIcons\":%lld,\"peakGdiObjects\":%lld,\"seconds\":%.1f}\n",
      stage, rounds, ProcessWindows(), static_cast<long long>(held.menus),
      static_cast<long long>(held.icons), static_cast<long long>(held.gdiObjects),
      SystemCount(GR_USEROBJECTS).c_str(), SystemCount(GR_GDIOBJECTS).c_str(), GdiTableObjects(),
      peaks.windows, static_cast<long long>(peaks.menus), static_cast<long long>(peaks.icons),
      static_cast<long long>(peaks.gdiObjects), (::GetTickCount() - started) / 1000.0);
  std::fflush(stdout);
}

// The owners' own counting, before anything is measured with it: taking, moving, replacing,
// handing over and destroying a handle each count once, and what the owners destroy leaves the
// GDI handle table.
void CheckOwnerCounts() {
  const std::int64_t held = win32::HandlesHeld().gdiObjects;
  const long table = GdiTableObjects();
  const auto expect = [&](std::int64_t more, const char* after) {
    if (win32::HandlesHeld().gdiObjects != held + more) {
      Fail(std::string("the owners count wrong after ") + after);
    }
  };
  {
    win32::UniqueBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
    expect(1, "taking a brush");
    win32::UniqueBrush moved(std::move(brush));
    expect(1, "moving it");
    moved = win32::UniqueBrush(::CreateSolidBrush(RGB(1, 2, 3)));
    expect(1, "replacing it by assignment");
    moved.reset(::CreateSolidBrush(RGB(1, 2, 3)));
    expect(1, "replacing it by reset");
    const win32::UniqueBrush empty(nullptr);
    expect(1, "an empty owner");
    win32::UniqueRgn region(::CreateRectRgn(0, 0, 1, 1));
    expect(2, "taking a region");
    ::DeleteObject(region.release());  // as the window system does with a region handed to it
    expect(1, "handing the region over");
  }
  expect(0, "the owners' end");
  if (GdiTableObjects() != table) Fail("an owner left a GDI object behind");
}

// ---------------------------------------------------------------------------------------------
// Closing what a command opens

// What the user does to the next menu or dialog the command shows.
struct Answer {
  enum class Kind {
    DismissMenu,   // the menu closed without a choice
    Press,         // the dialog's button with the caption, which closes it
    PressToStay,   // the dialog's button with the caption, which leaves it open
    Cancel,        // the dialog's Cancel (Escape)
    PressControl,  // the left button pressed and released on the dialog's custom control
    ClickAway,     // a click outside the popup window of the class, which holds the mouse
  } kind;
  std::wstring name;  // Press, PressToStay: the button's caption; ClickAway: the popup's class
};

Answer DismissMenu() { return {Answer::Kind::DismissMenu, {}}; }
Answer Press(const char* caption) { return {Answer::Kind::Press, win32::Widen(caption)}; }
Answer PressToStay(const char* caption) {
  return {Answer::Kind::PressToStay, win32::Widen(caption)};
}
Answer Cancel() { return {Answer::Kind::Cancel, {}}; }
Answer PressControl() { return {Answer::Kind::PressControl, {}}; }
Answer ClickAway(const wchar_t* popupClass) { return {Answer::Kind::ClickAway, popupClass}; }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// FindTopLevel: `name` is the class of the window wanted (a menu's), or null for a visible,
// enabled window with a caption (a dialog: the program's other windows are disabled meanwhile).
// FindButton: `name` is the button's caption; FindChildOfClass: `name` is the child's class.
struct Search {
  const std::wstring* name = nullptr;
  HWND found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (!::IsWindowVisible(window)) return TRUE;
  if (search.name != nullptr ? ClassOf(window) == *search.name
                             : ((::GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION &&
                                ::IsWindowEnabled(window))) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindButton(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  wchar_t text[64] = {};
  ::GetWindowTextW(child, text, 64);
  if (ClassOf(child) == L"Button" && *search.name == text) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindChildOfClass(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (ClassOf(child) != *search.name) return TRUE;
  search.found = child;
  return FALSE;
}

// Answers the menus and dialogs of the command that runs, in order, from a timer of the thread:
// the modal loops of menus and dialogs dispatch its ticks.
class Closer {
 public:
  Closer()
      : window_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr)) {
    if (window_ == nullptr) Fail("no window for the timer");
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (::SetTimer(window_, 1, kCloserTickMs, Tick) == 0) Fail("SetTimer failed");
  }
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;
  ~Closer() {
    ::KillTimer(window_, 1);
    ::DestroyWindow(window_);
  }

  [[nodiscard]] const Peaks& peaks() const { return peaks_; }
  [[nodiscard]] int pressesAgain() const { return pressesAgain_; }

  // Runs the command with its answers; every answer must have been given when it returns.
  void run(const char* what, const std::function<void()>& command, std::vector<Answer> answers) {
    what_ = what;
    answers_.assign(answers.begin(), answers.end());
    answered_ = nullptr;
    since_ = ::GetTickCount();
    try {
      command();
    } catch (const std::exception& error) {
      Fail(std::string(what) + ": " + error.what());
    }
    if (!answers_.empty())
      Fail(std::string(what) + ": a menu or dialog it should show did not come");
  }

 private:
  static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD) {
    reinterpret_cast<Closer*>(::GetWindowLongPtrW(window, GWLP_USERDATA))->answerNext();
  }

  void answerNext() {
    if (answers_.empty()) return;
    if (::GetTickCount() - since_ > kDialogWaitMs) Fail(what_ + ": " + stuck());
    // The previous answer's window must be gone before the next one is looked for.
    if (answered_ != nullptr && ::IsWindow(answered_) && ::IsWindowVisible(answered_)) return;
    const Answer& answer = answers_.front();
    if (answer.kind == Answer::Kind::ClickAway) pressAgainIfClosed();
    const std::wstring menuClass = L"#32768";
    Search search{answer.kind == Answer::Kind::DismissMenu ? &menuClass
                  : answer.kind == Answer::Kind::ClickAway ? &answer.name
                                                           : nullptr,
                  nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindTopLevel, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return;
    HWND gone = search.found;  // the window this answer closes
    switch (answer.kind) {
      case Answer::Kind::DismissMenu:
        ::EndMenu();
        break;
      case Answer::Kind::Cancel:
        ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
      case Answer::Kind::Press:
      case Answer::Kind::PressToStay: {
        Search button{&answer.name, nullptr};
        ::EnumChildWindows(search.found, FindButton, reinterpret_cast<LPARAM>(&button));
        if (button.found == nullptr) return;  // not laid out yet
        ::PostMessageW(search.found, WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(button.found), BN_CLICKED),
                       reinterpret_cast<LPARAM>(button.found));
        if (answer.kind == Answer::Kind::PressToStay) gone = nullptr;
        break;
      }
      case Answer::Kind::PressControl: {
        const std::wstring controlClass = L"QuilloControl";
        Search control{&controlClass, nullptr};
        ::EnumChildWindows(search.found, FindChildOfClass, reinterpret_cast<LPARAM>(&control));
        if (control.found == nullptr) return;
        Press(control.found);
        gone = nullptr;  // the dialog stays
        break;
      }
      case Answer::Kind::ClickAway:
        ::PostMessageW(search.found, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
        ::PostMessageW(search.found, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
        break;
    }
    peaks_.sample();
    answered_ = gone;
    answers_.pop_front();
    since_ = ::GetTickCount();
  }

  void Press(HWND control) {
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    pressed_ = control;
    pressedAt_ = ::GetTickCount();
  }

  // A popup opened by a press on a dialog that had only just appeared closes again when the
  // window manager hands the dialog the keyboard focus a moment later (under Wine the program is
  // deactivated in between), as a drop-down does when its program loses the focus: with no
  // popup a second after the press, the control is pressed again, as a user would.
  void pressAgainIfClosed() {
    if (pressed_ == nullptr || ::GetTickCount() - pressedAt_ < kPressAgainMs) return;
    if (!::IsWindow(pressed_) || !::IsWindowVisible(pressed_)) return;
    Search popup{&answers_.front().name, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindTopLevel, reinterpret_cast<LPARAM>(&popup));
    if (popup.found != nullptr) return;
    Press(pressed_);
    ++pressesAgain_;
  }

  // What the closer waited for when it gave up, and the thread's visible windows then.
  [[nodiscard]] std::string stuck() const {
    static constexpr const char* kKinds[] = {"a menu to dismiss",         "a button to press",
                                             "a button to press",         "a dialog to cancel",
                                             "a custom control to press", "a popup to click away"};
    const Answer& answer = answers_.front();
    std::string text = "no menu or dialog came to answer (";
    text += std::to_string(answers_.size());
    text += " answers left; waiting for ";
    text += kKinds[static_cast<int>(answer.kind)];
    if (!answer.name.empty()) text.append(" \"").append(win32::Narrow(answer.name)).append("\"");
    if (answered_ != nullptr && ::IsWindow(answered_) && ::IsWindowVisible(answered_)) {
      text.append("; the last answered window, ").append(win32::Narrow(ClassOf(answered_)));
      text += ", still shows";
    }
    text += "; visible windows:";
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
          if (::IsWindowVisible(window)) {
            wchar_t caption[64] = {};
            ::GetWindowTextW(window, caption, 64);
            std::string& list = *reinterpret_cast<std::string*>(out);
            list.append(" ").append(win32::Narrow(ClassOf(window)));
            list.append(" \"").append(win32::Narrow(caption)).append("\"");
            if (::IsWindowEnabled(window) == FALSE) list += " (disabled)";
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    text += ")";
    return text;
  }

  HWND window_;  // message-only, for the timer: it knows its closer
  std::string what_;
  std::deque<Answer> answers_;
  HWND answered_ = nullptr;
  DWORD since_ = 0;
  HWND pressed_ = nullptr;  // the custom control pressed last, and when
  DWORD pressedAt_ = 0;
  int pressesAgain_ = 0;
  Peaks peaks_;
};

// ---------------------------------------------------------------------------------------------
// The commands

void Click(ui::PopupMenu& menu, const char* name) {
  ui::MenuItem* item = menu.find(name);
  if (item == nullptr || !item->onClick()) Fail(std::string("no menu item ") + name);
  item->onClick()();
}

quillo::TfrmLine& LastLine(quillo::TfrmMain& main) {
  if (main.Lines().empty()) Fail("no line to work on");
  return *main.Lines().back();
}

void ExpectLines(const quillo::TfrmMain& main, std::size_t count, const char* after) {
  if (main.Lines().size() != count) {
    Fail(std::string("after ") + after + ": " + std::to_string(main.Lines().size()) +
         " lines instead of " + std::to_string(count));
  }
}

void RunRound(quillo::TfrmMain& main, Closer& closer, int round, bool fileDialogs) {
  const char* ok =
      round % 2 == 0 ? quillo::texts::kOk : quillo::texts::Of(ui::Language::Japanese).Cancel;
  ExpectLines(main, 1, "the previous round");
  closer.run("tray menu", [&] { main.pmnuMain().popup({200, 200}); }, {DismissMenu()});
  closer.run("add line", [&] { main.mnuAddLineClick(); }, {});
  ExpectLines(main, 2, "adding a line");
  closer.run("line menu", [&] { LastLine(main).PopupMenu1().popup({200, 200}); }, {DismissMenu()});
  closer.run("line settings", [&] { Click(LastLine(main).PopupMenu1(), "mnuLineOption"); },
             {PressControl(), ClickAway(L"TColorPopup"), Press(ok)});
  closer.run("general settings", [&] { main.mnuGeneralOptionClick(); }, {Press(ok)});
  // The first row is selected as the window opens: its line goes.
  closer.run("information", [&] { main.mnuInfoClick(); },
             {PressToStay(quillo::texts::Of(ui::Language::Japanese).InfoDelete),
              Press(quillo::texts::Of(ui::Language::Japanese).InfoOk)});
  ExpectLines(main, 1, "deleting a line in the information window");
  closer.run("version", [&] { main.mnuAboutClick(); }, {Press(quillo::texts::kOk)});
  if (fileDialogs) {
    closer.run("export", [&] { main.mnuSaveToLineDatClick(); }, {Cancel()});
    closer.run("import", [&] { main.mnuLoadFromLineDatClick(); },
               {Press(quillo::texts::Of(ui::Language::Japanese).Yes), Cancel()});
    ExpectLines(main, 1, "a cancelled import");
  }
  closer.run("add line", [&] { main.mnuAddLineClick(); }, {});
  closer.run("erase line", [&] { Click(LastLine(main).PopupMenu1(), "mnuEraseLine"); }, {});
  ExpectLines(main, 1, "erasing a line");
  closer.run("erase all lines", [&] { main.mnuAllEraseLineClick(); },
             {Press(quillo::texts::Of(ui::Language::Japanese).Yes)});
  ExpectLines(main, 0, "erasing all lines");
  closer.run("add line", [&] { main.mnuAddLineClick(); }, {});
  closer.run("erase the last line", [&] { Click(LastLine(main).PopupMenu1(), "mnuEraseLine"); },
             {Press(quillo::texts::Of(ui::Language::Japanese).No)});
  ExpectLines(main, 0, "erasing the last line");
  closer.run("add line", [&] { main.mnuAddLineClick(); }, {});
}

int Number(const wchar_t* text, int fallback) {
  if (text == nullptr) return fallback;
  const long value = std::wcstol(text, nullptr, 10);
  if (value < 1 || value > 1000000) Fail("a count from 1 to 1000000 is wanted");
  return static_cast<int>(value);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    const int rounds = Number(argc > 1 ? argv[1] : nullptr, 20);
    const int fileDialogEvery = Number(argc > 2 ? argv[2] : nullptr, 1);
    CheckOwnerCounts();
    win32::Toolkit toolkit;
    win32::Application application(toolkit);
    toolkit.setHintDelay(quillo::kHintDelayMs);
    application.setTitle(quillo::texts::kAppTitle);
    quillo::TrayIconRegistry trayIcons(toolkit);
    quillo::TfrmMain main(toolkit, application, trayIcons);
    main.FormCreate();
    application.useProgramIcon();
    application.processMessages();
    ExpectLines(main, 1, "the start");

    Closer closer;
    const DWORD started = ::GetTickCount();
    PrintCounts("before", 0, closer.peaks(), started);
    RunRound(main, closer, 0, true);
    application.processMessages();
    PrintCounts("warm", 1, closer.peaks(), started);
    for (int round = 1; round < rounds; ++round) {
      RunRound(main, closer, round, round % fileDialogEvery == 0);
    }
    application.processMessages();
    PrintCounts("after", rounds, closer.peaks(), started);
    // Not hidden: how often a popup closed by the dialog's late activation was opened again.
    std::printf("{\"stage\":\"presses again\",\"count\":%d}\n", closer.pressesAgain());
    return 0;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}
