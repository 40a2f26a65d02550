#pragma once
// The main form: never shown, it owns the line list, the general settings, the tray icon with its
// menu, and the settings file's reading at start and writing at close.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_hook.h"
#include "app/hotkeys.h"
#include "dialogs/line_list.h"
#include "line/frm_line.h"
#include "line/line_host.h"
#include "model/line_set_file.h"
#include "model/line_settings.h"
#include "model/settings_file.h"
#include "model/text_encoding.h"
#include "ui/application.h"
#include "ui/menu.h"
#include "ui/toolkit.h"
#include "widgets/tray_icon.h"

namespace quillo {

inline constexpr const char* kMainWindowClass = "TfrmTervoMain";

class TfrmInfo;

class TfrmMain final : public LineHost, public LineList, private ui::WindowEvents {
 public:
  TfrmMain(ui::Toolkit& toolkit, ui::Application& application, TrayIconRegistry& trayIcons);
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;
  // The lines still open go with the main form; they do not pass through RemoveLine.
  ~TfrmMain();

  // The creation steps: task bar button, settings file and start-up rule, tray icon. A line that
  // cannot be restored, or a tip the shell refuses, is reported once in the top-level error box,
  // and the program runs on with what it could create.
  void FormCreate();

  // The line list.
  TfrmLine* AddLine(const LineSettings& settings, std::optional<ui::Point> point) override;
  void RemoveLine(std::int32_t lineNumber) override;
  [[nodiscard]] TfrmLine* FindLine(std::int32_t lineNumber) const;
  // The live line of that identity (TfrmLine::Identity), or null once it has gone.
  [[nodiscard]] TfrmLine* FindLineByIdentity(std::uint64_t identity) const override;
  void EraseAllLines();
  [[nodiscard]] const std::vector<TfrmLine*>& Lines() const override { return lines_; }
  // Runs `change`, and tells the information window of the lines it added or removed once, when
  // it ends (also through an error), rather than once per line: a switch of the line set is one
  // change. Outside such a run each line added or removed is told at once.
  void ChangeLines(const std::function<void()>& change);
  bool ConfirmExitOnLastLine = true;

  // Line sets in INI files.
  void LoadLineSet(const std::string& path);
  // Shows a set read from the file at `path`; a set cut to the most lines a file may create is
  // told with the file's path.
  void ShowLineSet(const LoadedLineSet& set, const std::string& path);
  [[nodiscard]] std::vector<StoredLine> CurrentLines() const;

  // The per-window line sets: the handler of WM_APPHOOK, the window whose set is on the screen,
  // and the mode, which runs the watcher of the active window while it is on.
  void WMAppHook(ui::WindowHandle activated) { appHook_.WMAppHook(activated); }
  [[nodiscard]] ui::WindowHandle HookedAppWnd() const { return appHook_.HookedAppWnd(); }
  void SetAppHook(bool on);
  [[nodiscard]] bool AppHookWatching() const { return appHook_.Watching(); }

  // The application window.
  void HideTaskbarButton();
  void MinimizeToTaskbar() override;

  // Closing the main form saves the settings file and ends the program; a failed save keeps
  // it running, and the error reaches the caller.
  void Close();
  // The user's logon ends (log off, shut down): the run is saved as at an exit, once. Nothing
  // is shown, since a box would hold up the end of the session: a save that fails leaves the
  // old file whole.
  void FormEndSession();
  // Takes the options of the dialog "拡張設定" (or of the settings file) and puts each to work:
  // the hotkeys registered again (the dialog lets go of them while it is open; those the system
  // refuses are told once, unless the same were told last time), the run
  // entry written or removed when the start at logon changed. The distances and snapping are
  // read from the settings where they are used, so they take effect at once.
  void ApplyExtraSettings(const ExtraSettings& extra);
  // A system-wide hotkey was pressed: its command, as the tray menu's.
  void HotkeyPressed(HotkeyAction action);
  [[nodiscard]] const GlobalHotkeys& Hotkeys() const { return hotkeys_; }
  // The monitors or a work area changed: every line is fitted to its monitor again.
  void FormDisplayChange();
  void ExitProgram() override { Close(); }
  void LineChanged() override { NoteChange(); }
  // How long after the user's last change the settings file is written.
  static constexpr unsigned kAutosaveMs = 3000;

  [[nodiscard]] GeneralSettings& Settings() { return settings_; }
  [[nodiscard]] const GeneralSettings& Settings() const { return settings_; }
  [[nodiscard]] TTrayIcon& TrayIcon1() { return trayIcon1_; }
  [[nodiscard]] ui::PopupMenu& pmnuMain() { return *menu_.pmnuMain; }
  [[nodiscard]] ui::Window& Window() { return *window_; }

  // Puts the per-window mode of GeneralSettings.AppHook into effect after it changed.
  void ApplyAppHook();

  // Tray icon and tray menu commands.
  void TrayIcon1Click();
  void TrayIcon1DblClick();
  void mnuGeneralOptionClick();
  void mnuAddLineClick();
  // A new line of the template's look, of that direction, at the mouse cursor on its monitor.
  void AddLineAtCursor(std::int32_t direction);
  void mnuLockClick();
  void mnuMinimizeClick();
  void mnuAllEraseLineClick();
  void mnuSaveToLineDatClick();
  void mnuLoadFromLineDatClick();
  void mnuInfoClick();
  void mnuExtraClick();
  void mnuAboutClick();
  void mnuExitClick();

 private:
  // LineHost
  void ReleaseLine(TfrmLine& line) override;
  [[nodiscard]] bool LineLocked() const override { return settings_.LockUse; }
  [[nodiscard]] LineSettings LineTemplate() const override { return settings_.Template; }
  std::unique_ptr<LineOptionDialog> MakeLineOptionDialog(TfrmLine& line) override;
  std::unique_ptr<LineOptionDialog> MakePositionDialog(TfrmLine& line) override;
  [[nodiscard]] bool ShowDistances() const override { return settings_.Extra.ShowDistances; }
  [[nodiscard]] bool SnapLines() const override { return settings_.Extra.SnapLines; }
  [[nodiscard]] std::vector<ui::Monitor> Monitors() const override { return monitors_; }

 public:
  // The texts of the language the program speaks now: the one chosen in the dialog "拡張設定",
  // else the user interface's.
  [[nodiscard]] const texts::Texts& Texts() const override { return texts::Of(language_); }

 private:
  // Resolves the language from the settings and the platform, for the windows opened from now.
  void SpeakLanguage();

  // ui::WindowEvents: FormClose, WM_APPHOOK
  ui::CloseAction onClose() override;
  void onAppHook(ui::WindowHandle activated) override { WMAppHook(activated); }

  // The tray menu with the items the form changes, kept as add returned them.
  struct TrayMenu {
    std::unique_ptr<ui::PopupMenu> pmnuMain;
    ui::MenuItem& mnuAddLine;
    ui::MenuItem& mnuLock;
    ui::MenuItem& mnuMinimize;
    ui::MenuItem& mnuAllEraseLine;
    ui::MenuItem& mnuInfo;
    ui::MenuItem& mnuExtra;
    ui::MenuItem& mnuAbout;
    ui::MenuItem& mnuExit;
  };
  [[nodiscard]] TrayMenu BuildTrayMenu();
  // Creates, places and shows a line and gives it its number; the caller refreshes the count.
  TfrmLine& CreateLine(const LineSettings& settings, std::optional<ui::Point> point);
  // Shows a modal window with the tray icon disabled, so that no second tray command can start
  // meanwhile; the window is fresh each time and released afterwards.
  void ShowModalFromTray(const ui::FormSpec& layout);
  void ShowModalFromTray(const std::function<void()>& showWindow);
  void RefreshCountDisplay();
  void RefreshMenuStates();
  // The line list has changed: the open information window is told, unless a ChangeLines run
  // is still on, which tells it at its end.
  void LinesChanged();
  void TellLinesChanged();
  // Puts the run entry in step with the start at logon; a refusal is told, and the option stays
  // as the user chose it.
  void ApplyLogonStart();
  // Fits every line again when the monitors differ from those the lines were fitted to.
  void FitLinesToNewMonitors();
  [[nodiscard]] std::string SettingsPath() const;
  // Registers the hotkeys of the settings and tells those left out, unless the same were told
  // last time.
  void RegisterHotkeys();
  // The settings file as an exit leaves it (unless it was there but could not be read).
  void SaveOnExit();
  // The user changed something the settings file keeps: it is written kAutosaveMs after the last
  // such change, so that a crash, a kill or a power cut loses at most those seconds.
  void NoteChange();
  void Autosave();

  ui::Toolkit& toolkit_;
  ui::Application& application_;
  std::unique_ptr<ui::Window> window_;
  GeneralSettings settings_;
  ui::Language language_ = ui::Language::Japanese;  // resolved by SpeakLanguage
  std::vector<TfrmLine*> lines_;                    // in order of creation
  std::vector<std::unique_ptr<TfrmLine>> owned_;    // every line window still alive
  std::uint64_t lastIdentity_ = 0;                  // given to the line created last
  TfrmInfo* infoWindow_ = nullptr;                  // the information window while it is open
  int changingLines_ = 0;                           // ChangeLines runs still on
  bool linesChanged_ = false;                       // a change not yet told
  TrayMenu menu_;
  // The settings file was there at start but could not be read: closing leaves it alone rather
  // than replacing settings the program never saw.
  bool keepSettingsFile_ = false;
  // The settings file is written back in the encoding it was read in, with the keys of the
  // section "Extra" it had.
  TextEncoding settingsEncoding_ = TextEncoding::Ansi;
  ExtraKeySet extraKeysRead_ = 0;
  // The run is saved for good, by an exit or the end of the session (or could not be then):
  // nothing is saved again.
  bool saved_ = false;
  // The settings file as the program last wrote it (or would have written it at start): an
  // autosave that would write the same bytes writes nothing.
  std::string lastSaved_;
  std::unique_ptr<ui::Timer> autosave_;
  bool started_ = false;              // the start is done: changes are the user's from now on
  bool autosaveFailureTold_ = false;  // told once per run; the exit still tries
  // The monitors as last read from the platform, which the lines work with; those every line was
  // last fitted to; and the second look after a display change.
  std::vector<ui::Monitor> monitors_ = toolkit_.monitors();
  std::vector<ui::Monitor> knownMonitors_;
  std::unique_ptr<ui::Timer> displayRecheck_;
  TTrayIcon trayIcon1_;
  GlobalHotkeys hotkeys_{toolkit_, [this](HotkeyAction action) { HotkeyPressed(action); }};
  HotkeyRefusals hotkeysTold_;  // what the user was told of the last registration
  AppHook appHook_{*this, toolkit_, application_};  // last: its watcher stops first
};

}  // namespace quillo
