// The watcher of the per-window mode: which foreground windows name an application window, the
// wait until a change has settled, and the watcher running exactly while the mode is on.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/foreground_watcher.h"
#include "main_form_fixture.h"
#include "platform/headless/headless_desktop.h"
#include "ui_printers.h"

namespace quillo {
namespace {

// Owners of the windows added below: kOther marks other programs, kShell the shell and tray, and
// kOwn is the headless desktop's owner for this program's windows. In every case below, a window
// added under kShell or kOwn names nothing.
constexpr ui::WindowOwner kOther{500, 501};
constexpr ui::WindowOwner kShell{600, 601};
constexpr ui::WindowOwner kOwn = headless::TopLevelWindows::kOwnOwner;
constexpr ui::WindowHandle kEditor = 198452;
// The root owner argument of addWindow records the end of the owner chain. That is why the find
// bar, owned by the dialog, is added with kEditor as its root.
constexpr ui::WindowHandle kEditorDialog = 198460;   // owned by the editor
constexpr ui::WindowHandle kEditorFindBar = 198470;  // owned by the dialog
constexpr ui::WindowHandle kBrowser = 12345678;

// One row of the table. If self is true the window names itself; otherwise target is the answer,
// and nullopt means nothing is named.
struct TargetCase {
  const char* name;
  const char* className;
  ui::WindowOwner owner;
  ui::WindowHandle rootOwner;              // 0: unowned
  std::optional<ui::WindowHandle> target;  // nullopt: the window itself when `self`, else none
  bool self;
};

class ActivationTargets : public ::testing::TestWithParam<TargetCase> {
 protected:
  // The editor family is added before every test, so a case whose root owner is kEditor finds a
  // live window.
  ActivationTargets() {
    windows().addWindow(kEditor, "Notepad", kOther);
    windows().addWindow(kEditorDialog, "#32770", kOther, kEditor);
    windows().addWindow(kEditorFindBar, "FindBar", kOther, kEditor);
  }
  headless::TopLevelWindows& windows() { return desktop.topLevelWindows(); }
  headless::Desktop desktop;
};

TEST_P(ActivationTargets, FollowTheRule) {
  const TargetCase& c = GetParam();
  constexpr ui::WindowHandle kWindow = 700002;
  // Each case adds its window under the same handle, so only the class, the owner and the root
  // owner vary between rows.
  windows().addWindow(kWindow, c.className, c.owner, c.rootOwner);
  // Trace: AnApplicationWindow has self set and expects 700002; AnOwnedDialogCountsAsItsOwner has
  // self unset and expects kEditor.
  const std::optional<ui::WindowHandle> expected = c.self ? kWindow : c.target;
  EXPECT_EQ(ActivationTarget(windows(), kWindow), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ActivationTargets,
    ::testing::Values(
        TargetCase{"AnApplicationWindow", "Notepad", kOther, 0, std::nullopt, true},
        TargetCase{"AnOwnedDialogCountsAsItsOwner", "#32770", kOther, kEditor, kEditor, false},
        TargetCase{"AnOwnedChainEndsAtTheRoot", "Tip", kOther, kEditor, kEditor, false},
        TargetCase{"TaskBar", "Shell_TrayWnd", kShell, 0, std::nullopt, false},
        TargetCase{"SecondTaskBar", "Shell_SecondaryTrayWnd", kShell, 0, std::nullopt, false},
        TargetCase{"TrayOverflow", "NotifyIconOverflowWindow", kShell, 0, std::nullopt, false},
        TargetCase{"Desktop", "Progman", kShell, 0, std::nullopt, false},
        TargetCase{"DesktopWorker", "WorkerW", kShell, 0, std::nullopt, false},
        TargetCase{"SystemDesktop", "#32769", kShell, 0, std::nullopt, false},
        TargetCase{"WineTray", "__winex11_standalone_tray", kShell, 0, std::nullopt, false},
        TargetCase{"OwnMenu", "#32768", kOwn, 0, std::nullopt, false},
        TargetCase{"OwnMessageBox", "#32770", kOwn, 0, std::nullopt, false},
        TargetCase{"OwnColourPopup", "TColorPopup", kOwn, 0, std::nullopt, false},
        TargetCase{"OwnFileDialog", "#32770", kOwn, 0, std::nullopt, false},
        // An owner that has gone leaves nothing to name.
        TargetCase{"OwnedByAGoneWindow", "Tip", kOther, 0x10, std::nullopt, false}),
    [](const ::testing::TestParamInfo<TargetCase>& param) {
      // The name becomes the suffix of the test name, so every row needs a different name made of
      // letters only.
      return std::string(param.param.name);
    });

TEST_F(ActivationTargets, NoWindowOrAGoneOneSaysNothing) {
  // Handle 0, and a handle that was never added, both give nullopt.
  EXPECT_EQ(ActivationTarget(windows(), 0), std::nullopt);
  EXPECT_EQ(ActivationTarget(windows(), 424242), std::nullopt);
  // Another program's window owned by a shell window says nothing either.
  windows().addWindow(0x10, "Shell_TrayWnd", kShell);
  // Unlike OwnedByAGoneWindow, the root owner here does exist, but it is a shell window, so an
  // owned window resolves to nothing.
  windows().addWindow(700004, "Tip", kOther, 0x10);
  EXPECT_EQ(ActivationTarget(windows(), 700004), std::nullopt);
}

TEST_F(ActivationTargets, TheProgramsOwnWindowsOfAnyClassSayNothing) {
  struct Events final : ui::WindowEvents {
    Events() = default;
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;
    virtual ~Events() = default;
  } events;
  ui::WindowSpec description;
  description.className = "SomethingNew";
  const auto own = desktop.createWindow(description, events);
  // A window created through the desktop counts as the program's own, so even an unknown class
  // like "SomethingNew" names nothing.
  EXPECT_EQ(ActivationTarget(windows(), own->windowHandle()), std::nullopt);
  // Another program's window owned by one of ours counts as ours.
  windows().addWindow(700006, "Tip", kOther, own->windowHandle());
  EXPECT_EQ(ActivationTarget(windows(), 700006), std::nullopt);
}

class Watcher : public ::testing::Test {
 protected:
  // The tray window 0x20 (kShell) and the menu 0x30 (kOwn) stand for foreground windows that must
  // never be delivered.
  Watcher() {
    windows().addWindow(kEditor, "Notepad", kOther);
    windows().addWindow(kEditorDialog, "#32770", kOther, kEditor);
    windows().addWindow(kBrowser, "MozillaWindowClass", kOther);
    windows().addWindow(0x20, "__winex11_standalone_tray", kShell);
    windows().addWindow(0x30, "#32768", kOwn);
  }
  headless::TopLevelWindows& windows() { return desktop.topLevelWindows(); }
  void Watch() {
    // Watching begins as soon as the watcher is constructed, since NothingAfterItStops counts one
    // watch right after Watch().
    watcher = std::make_unique<ForegroundWatcher>(
        desktop, [this](ui::WindowHandle w) { delivered.push_back(w); });
  }

  headless::Desktop desktop;
  std::vector<ui::WindowHandle> delivered;
  // watcher is declared last, so it is destroyed before delivered, which its callback writes to.
  std::unique_ptr<ForegroundWatcher> watcher;
};

TEST_F(Watcher, DeliversOnceTheChangeHasSettled) {
  Watch();
  windows().activate(kEditor);
  // One millisecond short of the wait, nothing has been delivered yet; the next millisecond
  // completes it.
  desktop.advance(ForegroundWatcher::kSettleMs - 1);
  EXPECT_TRUE(delivered.empty());
  desktop.advance(1);
  EXPECT_EQ(delivered, std::vector<ui::WindowHandle>{kEditor});
  desktop.advance(10000);
  EXPECT_EQ(delivered, std::vector<ui::WindowHandle>{kEditor});  // once per change
}

TEST_F(Watcher, ABurstOfChangesDeliversOnlyWhereItEnds) {
  Watch();
  windows().activate(kEditor);
  // The 40 ms gaps are shorter than the wait, so only the last window, the dialog, settles. It is
  // delivered as its owner, the editor.
  desktop.advance(40);
  windows().activate(kBrowser);
  desktop.advance(40);
  windows().activate(kEditorDialog);
  desktop.advance(ForegroundWatcher::kSettleMs);
  EXPECT_EQ(delivered, std::vector<ui::WindowHandle>{kEditor});  // the dialog's owner
}

TEST_F(Watcher, TheTrayAndTheProgramsOwnWindowsDeliverNothing) {
  Watch();
  for (const ui::WindowHandle window :
       {ui::WindowHandle{0x20}, ui::WindowHandle{0x30}, ui::WindowHandle{0}}) {
    // The tray, the program's own menu and handle 0 each settle fully, and none of them gives a
    // delivery.
    windows().activate(window);
    desktop.advance(ForegroundWatcher::kSettleMs);
  }
  EXPECT_TRUE(delivered.empty());
}

TEST_F(Watcher, AWindowIsDeliveredAgainOnlyAfterAnotherOne) {
  Watch();
  windows().activate(kEditor);
  desktop.advance(ForegroundWatcher::kSettleMs);
  // The tray, a menu of the program, the editor's own dialog: still the editor.
  for (const ui::WindowHandle window :
       {ui::WindowHandle{0x20}, kEditor, ui::WindowHandle{0x30}, kEditorDialog, kEditor}) {
    windows().activate(window);
    desktop.advance(ForegroundWatcher::kSettleMs);
  }
  EXPECT_EQ(delivered, std::vector<ui::WindowHandle>{kEditor});
  windows().activate(kBrowser);
  desktop.advance(ForegroundWatcher::kSettleMs);
  // Once the browser has come between, the editor is delivered again.
  windows().activate(kEditor);
  desktop.advance(ForegroundWatcher::kSettleMs);
  EXPECT_EQ(delivered, (std::vector<ui::WindowHandle>{kEditor, kBrowser, kEditor}));
}

TEST_F(Watcher, AVisitTheWatchMissedDoesNotHideTheWindowWhereTheForegroundStays) {
  Watch();
  windows().activate(kBrowser);
  desktop.advance(ForegroundWatcher::kSettleMs);
  // A click on the editor: the watch sees the editor, and the foreground passes back through
  // the browser just as the wait ends, unseen, and then stays with the editor.
  windows().activate(kEditor);
  // The browser and editor visits after this are unseen, so no change is reported for them. Even
  // so, the editor, where the foreground ends up, must be delivered exactly once after the
  // browser.
  desktop.advance(ForegroundWatcher::kSettleMs - 10);
  windows().activateUnseen(kBrowser);
  desktop.advance(20);
  windows().activateUnseen(kEditor);
  desktop.advance(ForegroundWatcher::kSettleMs * 3);
  EXPECT_EQ(delivered, (std::vector<ui::WindowHandle>{kBrowser, kEditor}));
  desktop.advance(10000);
  EXPECT_EQ(delivered, (std::vector<ui::WindowHandle>{kBrowser, kEditor}));  // once
}

TEST_F(Watcher, LooksForItselfWhenThePlatformCannotTell) {
  // Without watches the watcher checks on its own every kPollMs. A change is found at the next
  // check and then waits kSettleMs like a reported one.
  windows().refuseWatches();
  Watch();
  // Nothing tells of these changes: the watcher sees them when it next looks.
  windows().activateUnseen(kEditor);
  desktop.advance(ForegroundWatcher::kPollMs - 1);
  EXPECT_TRUE(delivered.empty());
  // Trace: the check at kPollMs finds the editor, and kSettleMs later it is delivered.
  desktop.advance(1 + ForegroundWatcher::kSettleMs);
  EXPECT_EQ(delivered, std::vector<ui::WindowHandle>{kEditor});
  // The dialog names the editor, the same window as the last delivery, so only the browser adds an
  // entry.
  windows().activateUnseen(kEditorDialog);
  desktop.advance(ForegroundWatcher::kPollMs + ForegroundWatcher::kSettleMs);
  windows().activateUnseen(kBrowser);
  desktop.advance(ForegroundWatcher::kPollMs + ForegroundWatcher::kSettleMs);
  EXPECT_EQ(delivered, (std::vector<ui::WindowHandle>{kEditor, kBrowser}));
  watcher.reset();
  // Destroying the watcher must also stop its polling timer.
  EXPECT_EQ(desktop.runningTimers(), 0U) << "looking stops with the watcher";
}

TEST_F(Watcher, NothingAfterItStops) {
  Watch();
  EXPECT_EQ(windows().watches(), 1U);
  windows().activate(kEditor);
  // Destroying the watcher while the editor change is still waiting drops that change as well.
  watcher.reset();  // also while a change waits
  EXPECT_EQ(windows().watches(), 0U);
  windows().activate(kBrowser);
  desktop.advance(10000);
  EXPECT_TRUE(delivered.empty());
}

class WatcherAndMode : public testing::MainFormTest {
 protected:
  WatcherAndMode() {
    desktop.topLevelWindows().addWindow(kEditor, "Notepad", kOther);
    desktop.topLevelWindows().addWindow(kBrowser, "MozillaWindowClass", kOther);
    desktop.topLevelWindows().addWindow(0x20, "__winex11_standalone_tray", kShell);
  }
  // Activates a window and waits the full settle time, so the main form has handled the change by
  // the time this returns.
  void Activate(ui::WindowHandle window) {
    desktop.topLevelWindows().activate(window);
    desktop.advance(ForegroundWatcher::kSettleMs);
  }
};

TEST_F(WatcherAndMode, RunsExactlyWhileAppHookIsOn) {
  // The settings file turns the mode on at start. The main form must then be watching with exactly
  // one watch.
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
  Start();
  EXPECT_TRUE(main->AppHookWatching());
  EXPECT_EQ(desktop.topLevelWindows().watches(), 1U);
  main->SetAppHook(false);
  EXPECT_FALSE(main->Settings().AppHook);
  EXPECT_EQ(desktop.topLevelWindows().watches(), 0U);
  // With the mode off, a new foreground window leaves HookedAppWnd at 0.
  Activate(kEditor);
  EXPECT_EQ(main->HookedAppWnd(), 0U);
  main->SetAppHook(true);
  EXPECT_EQ(desktop.topLevelWindows().watches(), 1U);
  Activate(kBrowser);
  EXPECT_EQ(main->HookedAppWnd(), kBrowser);
}

TEST_F(WatcherAndMode, TheModeSwitchesWhenThePlatformCannotTellOfChanges) {
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
  // Without watches the main form falls back on polling, so the change is picked up one poll and
  // one settle wait later.
  desktop.topLevelWindows().refuseWatches();
  Start();
  EXPECT_TRUE(main->AppHookWatching());
  desktop.topLevelWindows().activateUnseen(kEditor);
  desktop.advance(ForegroundWatcher::kPollMs + ForegroundWatcher::kSettleMs);
  EXPECT_EQ(main->HookedAppWnd(), kEditor);
}

TEST_F(WatcherAndMode, WithNothingToWatchTheModeStaysOffAndSaysWhy) {
  // At start: the error is shown once the start is done, and the mode is off.
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
  desktop.topLevelWindows().refuseWatches();
  // With no watches and the one timer refused, the watcher has nothing to watch with. Start
  // switches the mode off and records a single error.
  desktop.refuseTimers(1);
  Start();
  EXPECT_FALSE(main->AppHookWatching());
  EXPECT_FALSE(main->Settings().AppHook);
  EXPECT_EQ(app.errors().size(), 1U);
  // Turned on later: the error reaches the caller, and the mode stays off.
  desktop.refuseTimers(1);
  EXPECT_THROW(main->SetAppHook(true), std::exception);
  EXPECT_FALSE(main->AppHookWatching());
  EXPECT_FALSE(main->Settings().AppHook);
  // With a timer to look with, it comes on.
  main->SetAppHook(true);
  EXPECT_TRUE(main->AppHookWatching());
  EXPECT_TRUE(main->Settings().AppHook);
}

TEST_F(WatcherAndMode, OffAtStartWithoutTheMode) {
  // With AppHook=0 no watch is taken at start.
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=0\r\n");
  Start();
  EXPECT_FALSE(main->AppHookWatching());
  EXPECT_EQ(desktop.topLevelWindows().watches(), 0U);
}

TEST_F(WatcherAndMode, ClickingTheTrayKeepsTheSetAndAnotherWindowSwitchesIt) {
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
  Start();
  Activate(kEditor);
  EXPECT_EQ(main->HookedAppWnd(), kEditor);
  // Two lines from the tray: the tray window becomes active on the way, and the set stays.
  Activate(0x20);
  main->TrayIcon1DblClick();
  main->TrayIcon1DblClick();
  Activate(0x20);
  ASSERT_EQ(main->Lines().size(), 2U);
  // A line of the program becoming active keeps it too.
  Activate(main->Lines()[0]->Window().windowHandle());
  EXPECT_EQ(main->Lines().size(), 2U);
  // Switching to the browser shows its own set, which has no lines; going back to the editor
  // brings back its two.
  Activate(kBrowser);
  EXPECT_TRUE(main->Lines().empty());
  EXPECT_EQ(main->HookedAppWnd(), kBrowser);
  Activate(kEditor);
  EXPECT_EQ(main->Lines().size(), 2U);
}

TEST_F(WatcherAndMode, StopsWithTheMainForm) {
  desktop.files().putFile(testing::kSettingsPath, "[General]\r\nAppHook=1\r\nSaveIni=0\r\n");
  Start();
  // Stopping the main form has to release its watch.
  Stop();
  EXPECT_EQ(desktop.topLevelWindows().watches(), 0U);
}

}  // namespace
}  // namespace quillo
