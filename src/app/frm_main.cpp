#include "app/frm_main.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "app/command_guards.h"
#include "app/data_file_commands.h"
#include "app/data_folder.h"
#include "app/start_at_logon.h"
#include "dialogs/frm_extra_option.h"
#include "dialogs/frm_general_option.h"
#include "dialogs/frm_info.h"
#include "dialogs/frm_line_option.h"
#include "dialogs/frm_position.h"
#include "model/ini_store.h"
#include "model/settings_file.h"
#include "resources/form_layouts.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace quillo {

namespace {

// How long after a display change the monitors are looked at once more.
constexpr unsigned kDisplayRecheckMs = 300;

std::unique_ptr<ui::Window> CreateMainWindow(ui::Toolkit& toolkit, ui::WindowEvents& events) {
  ui::WindowSpec description;
  description.className = kMainWindowClass;
  description.caption = texts::kAppTitle;
  return toolkit.createWindow(description, events);
}

// Errors met while the program starts, each shown once when the start is done.
class StartupErrors {
 public:
  void Add(const std::exception& error) {
    std::string message = error.what();
    if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) {
      messages_.push_back(std::move(message));
    }
  }
  void Show(ui::Application& application, ui::Language language) const {
    for (const std::string& message : messages_) application.showError(message, language);
  }

 private:
  std::vector<std::string> messages_;
};

}  // namespace

TfrmMain::TfrmMain(ui::Toolkit& toolkit, ui::Application& application, TrayIconRegistry& trayIcons)
    : toolkit_(toolkit),
      application_(application),
      window_(CreateMainWindow(toolkit, *this)),
      settings_(DefaultGeneralSettings()),
      menu_(BuildTrayMenu()),
      trayIcon1_(trayIcons) {
  CompleteTemplate(settings_.Template, toolkit_.workArea());
  trayIcon1_.SetIcon(ui::IconImage{"ICON1"});
  trayIcon1_.SetTipHelp(texts::kInitialTip);
  trayIcon1_.SetRBPopupMenu(menu_.pmnuMain.get());
  trayIcon1_.OnClick = [this](TTrayIcon&) { TrayIcon1Click(); };
  trayIcon1_.OnDblClick = [this](TTrayIcon&) { TrayIcon1DblClick(); };
  SpeakLanguage();
}

void TfrmMain::SpeakLanguage() {
  language_ = ResolveLanguage(settings_.Extra.Language, toolkit_.userInterfaceLanguage());
  trayIcon1_.SetLanguage(language_);
  // The menu is built afresh each time it pops up: its items read in the new language from then.
  const texts::Texts& t = Texts();
  const std::pair<ui::MenuItem*, const char * texts::Texts::*> captions[] = {
      {menu_.pmnuMain->items().find("mnuGeneralOption"), &texts::Texts::MnuGeneralOption},
      {&menu_.mnuAddLine, &texts::Texts::MnuAddLine},
      {&menu_.mnuLock, &texts::Texts::MnuLock},
      {&menu_.mnuMinimize, &texts::Texts::MnuMinimize},
      {&menu_.mnuAllEraseLine, &texts::Texts::MnuAllEraseLine},
      {menu_.pmnuMain->items().find("mnuDataFile"), &texts::Texts::MnuDataFile},
      {menu_.pmnuMain->items().find("mnuSaveToLineDat"), &texts::Texts::MnuSaveToLineDat},
      {menu_.pmnuMain->items().find("mnuLoadFromLineDat"), &texts::Texts::MnuLoadFromLineDat},
      {&menu_.mnuInfo, &texts::Texts::MnuInfo},
      {&menu_.mnuExtra, &texts::Texts::MnuExtra},
      {&menu_.mnuAbout, &texts::Texts::MnuAbout},
      {&menu_.mnuExit, &texts::Texts::MnuExit},
  };
  for (const auto& [item, caption] : captions) {
    if (item != nullptr) item->setCaption(t.*caption);
  }
}

TfrmMain::~TfrmMain() {
  // The application outlives the form: the end of the session, a deactivation or a restore may
  // still come while the program ends.
  application_.setOnSessionEnd({});
  application_.setOnDeactivate({});
  application_.setOnRestore({});
  application_.setOnDisplayChange({});
  trayIcon1_.SetRBPopupMenu(nullptr);
  lines_.clear();
  owned_.clear();
}

TfrmMain::TrayMenu TfrmMain::BuildTrayMenu() {
  std::unique_ptr<ui::PopupMenu> popup = toolkit_.createPopupMenu(window_.get());
  ui::MenuItem& root = popup->items();
  root.add("mnuGeneralOption", Texts().MnuGeneralOption).setOnClick([this] {
    mnuGeneralOptionClick();
  });
  // The items whose state follows the lines and the lock are kept (TrayMenu) to change later.
  ui::MenuItem& addLine = root.add("mnuAddLine", Texts().MnuAddLine);
  ui::MenuItem& lock = root.add("mnuLock", Texts().MnuLock);
  ui::MenuItem& minimize = root.add("mnuMinimize", Texts().MnuMinimize);
  ui::MenuItem& allEraseLine = root.add("mnuAllEraseLine", Texts().MnuAllEraseLine);
  root.addSeparator("N3");
  ui::MenuItem& dataFile = root.add("mnuDataFile", Texts().MnuDataFile);
  dataFile.add("mnuSaveToLineDat", Texts().MnuSaveToLineDat).setOnClick([this] {
    mnuSaveToLineDatClick();
  });
  dataFile.add("mnuLoadFromLineDat", Texts().MnuLoadFromLineDat).setOnClick([this] {
    mnuLoadFromLineDatClick();
  });
  root.addSeparator("N2");
  ui::MenuItem& info = root.add("mnuInfo", Texts().MnuInfo);
  ui::MenuItem& extra = root.add("mnuExtra", Texts().MnuExtra);
  ui::MenuItem& about = root.add("mnuAbout", Texts().MnuAbout);
  root.addSeparator("N1");
  ui::MenuItem& exit = root.add("mnuExit", Texts().MnuExit);

  addLine.setOnClick([this] { mnuAddLineClick(); });
  lock.setOnClick([this] { mnuLockClick(); });
  minimize.setOnClick([this] { mnuMinimizeClick(); });
  allEraseLine.setOnClick([this] { mnuAllEraseLineClick(); });
  info.setOnClick([this] { mnuInfoClick(); });
  extra.setOnClick([this] { mnuExtraClick(); });
  about.setOnClick([this] { mnuAboutClick(); });
  exit.setOnClick([this] { mnuExitClick(); });
  return {std::move(popup), addLine, lock, minimize, allEraseLine, info, extra, about, exit};
}

void TfrmMain::FormCreate() {
  ConfirmExitOnLastLine = true;
  toolkit_.files().setDataFolder(ChooseDataFolder(toolkit_.files()));
  application_.setOnDeactivate([this] { application_.bringToTopmost(); });
  application_.setOnRestore([this] { HideTaskbarButton(); });
  application_.setOnSessionEnd([this] { FormEndSession(); });
  application_.setOnDisplayChange([this] { FormDisplayChange(); });
  monitors_ = toolkit_.monitors();
  knownMonitors_ = monitors_;

  // The lines come first, so that they are on the screen as early as possible. The application
  // window is hidden until HideTaskbarButton shows it as a tool window, so no task bar button
  // shows meanwhile; the tray icon then arrives with the count in its tip, which saves the shell
  // one change per line.
  StartupErrors errors;
  const StartupSettings startup = ReadSettings(toolkit_.files(), toolkit_.monitors());
  settings_ = startup.general;
  SpeakLanguage();
  settingsEncoding_ = startup.fileEncoding;
  extraKeysRead_ = startup.extraKeys;
  // A file that was there but not read whole is never written over, also by an exit or the end of
  // the session from inside one of the boxes the start shows below.
  // A file read from beside the executable while the settings live elsewhere is never written.
  keepSettingsFile_ = !startup.readFromElsewhere &&
                      (startup.fileStatus == ui::ReadStatus::Unreadable || startup.fileTruncated);
  for (const StoredLine& line : startup.lines) {
    try {
      CreateLine(line.settings, line.placement());
    } catch (const std::exception& error) {
      // The other lines still come back. The one that failed is not in the list, so an exit
      // saves only the lines on the screen.
      errors.Add(error);
    }
  }
  HideTaskbarButton();
  // The tip keeps its first text "Quillo" until a line has been added.
  RefreshMenuStates();
  if (!startup.lines.empty()) trayIcon1_.SetTipHelp(Texts().CountTip(lines_.size()));
  try {
    trayIcon1_.SetVisible(true);
  } catch (const std::exception& error) {
    // The icon keeps being offered to the shell; the program goes on meanwhile, so that its
    // lines and settings are not lost.
    errors.Add(error);
  }
  // After the lines: it looks through the whole folder.
  RemoveUnfinishedSave(toolkit_.files());
  try {
    // Before the watcher: a hotkey pressed once the per-window mode shows it runs is heard.
    RegisterHotkeys();
  } catch (const std::exception& error) {
    errors.Add(error);  // the lines work without them
  }
  try {
    // Removes the sets of windows that are gone, and watches the active window in that mode.
    appHook_.PrepareTempFolder();
    SetAppHook(settings_.AppHook);
  } catch (const std::exception& error) {
    errors.Add(error);
  }
  errors.Show(application_, language_);
  // A program moved since the entry was written finds it naming the old path, and corrects it.
  if (settings_.Extra.StartAtLogon) ApplyLogonStart();
  // From here on a change is the user's, and the file as the start leaves it counts as saved.
  started_ = true;
  if (!keepSettingsFile_) {
    lastSaved_ = BuildSettings(settings_, CurrentLines(), extraKeysRead_).serialize();
  }
  if (startup.fileStatus == ui::ReadStatus::Unreadable) {
    toolkit_.showMessageBox(ui::WarningNotice(Texts(), Texts().SettingsUnreadable(startup.path)));
  }
  if (startup.fileTruncated) {
    // Writing it back would drop everything past what was read.
    toolkit_.showMessageBox(ui::WarningNotice(Texts(), Texts().SettingsTooLarge(startup.path)));
  }
  if (startup.tooManyLines) {
    toolkit_.showMessageBox(
        ui::WarningNotice(Texts(), Texts().TooManyLines(startup.path, startup.restored)));
  }
}

void TfrmMain::NoteChange() {
  if (!started_ || saved_ || keepSettingsFile_) return;
  try {
    // Each change starts the wait afresh: a drag writes once, after it has ended.
    autosave_ = toolkit_.startTimer(kAutosaveMs, false, [this] { Autosave(); });
  } catch (const std::exception&) {
    autosave_.reset();  // no timer: the exit still saves
  }
}

void TfrmMain::Autosave() {
  autosave_.reset();
  if (saved_ || keepSettingsFile_) return;
  const IniStore store = BuildSettings(settings_, CurrentLines(), extraKeysRead_);
  std::string bytes = store.serialize();
  if (bytes == lastSaved_) return;  // nothing changed since the last write
  try {
    // Exactly as the exit writes it (SaveSettings), through the same atomic write.
    WriteIniFile(toolkit_.files(), SettingsPath(), store, settingsEncoding_);
    lastSaved_ = std::move(bytes);
  } catch (const FileWriteError& error) {
    if (std::exchange(autosaveFailureTold_, true)) return;
    toolkit_.showMessageBox(
        ui::WarningNotice(Texts(), Texts().AutosaveFailed(Texts().CannotWriteFile(error.path()))));
  }
}

std::string TfrmMain::SettingsPath() const { return SettingsFilePath(toolkit_.files()); }

TfrmLine& TfrmMain::CreateLine(const LineSettings& settings, std::optional<ui::Point> point) {
  auto line = std::make_unique<TfrmLine>(toolkit_, *this, settings);
  line->SetPosition(point);
  line->Show();
  std::int32_t highest = 0;
  for (const TfrmLine* other : lines_) highest = std::max(highest, other->LineNumber());
  line->SetLineNumber(highest + 1);
  line->SetIdentity(++lastIdentity_);
  TfrmLine& added = *line;
  owned_.push_back(std::move(line));
  lines_.push_back(&added);
  LinesChanged();
  return added;
}

TfrmLine* TfrmMain::AddLine(const LineSettings& settings, std::optional<ui::Point> point) {
  TfrmLine& added = CreateLine(settings, point);
  RefreshCountDisplay();
  return &added;
}

void TfrmMain::RemoveLine(std::int32_t lineNumber) {
  const auto it = std::find_if(lines_.begin(), lines_.end(), [lineNumber](const TfrmLine* line) {
    return line->LineNumber() == lineNumber;
  });
  TfrmLine* removed = nullptr;
  std::ptrdiff_t place = 0;
  if (it != lines_.end()) {
    removed = *it;
    place = it - lines_.begin();
    lines_.erase(it);
  }
  try {
    if (removed != nullptr) LinesChanged();
    if (lines_.empty() && ConfirmExitOnLastLine && !settings_.AppHook) {
      if (toolkit_.showMessageBox(ui::YesNoQuestion(Texts(), Texts().ExitQuestion)) ==
          ui::MessageResult::Yes) {
        Close();
      }
    }
    RefreshCountDisplay();
  } catch (...) {
    // The line's close fails as a whole: its window stays on the screen, so it stays in the list,
    // and the tip goes back to the count of the lines still there.
    if (removed != nullptr) lines_.insert(lines_.begin() + place, removed);
    try {
      if (removed != nullptr) LinesChanged();
      RefreshCountDisplay();
    } catch (const std::exception&) {
      // The shell still refuses; the error already on its way says enough.
    }
    throw;
  }
}

TfrmLine* TfrmMain::FindLine(std::int32_t lineNumber) const {
  const auto it = std::find_if(lines_.begin(), lines_.end(), [lineNumber](const TfrmLine* line) {
    return line->LineNumber() == lineNumber;
  });
  return it == lines_.end() ? nullptr : *it;
}

TfrmLine* TfrmMain::FindLineByIdentity(std::uint64_t identity) const {
  const auto it = std::find_if(lines_.begin(), lines_.end(), [identity](const TfrmLine* line) {
    return line->Identity() == identity;
  });
  return it == lines_.end() ? nullptr : *it;
}

std::unique_ptr<LineOptionDialog> TfrmMain::MakeLineOptionDialog(TfrmLine& line) {
  return std::make_unique<TfrmLineOption>(toolkit_, line, Texts());
}

std::unique_ptr<LineOptionDialog> TfrmMain::MakePositionDialog(TfrmLine& line) {
  return std::make_unique<TfrmPosition>(toolkit_, line, Texts());
}

void TfrmMain::ReleaseLine(TfrmLine& line) {
  // A line released without passing through RemoveLine.
  if (std::erase(lines_, &line) != 0) LinesChanged();
  std::erase_if(owned_,
                [&line](const std::unique_ptr<TfrmLine>& owned) { return owned.get() == &line; });
}

void TfrmMain::EraseAllLines() {
  ChangeLines([this] {
    // From the last to the first, so the positions still to visit stay valid.
    for (std::size_t position = lines_.size(); position-- > 0;) {
      if (position >= lines_.size()) continue;
      TfrmLine* line = lines_[position];
      const std::int32_t number = line->LineNumber();
      bool failed = false;
      try {
        line->Close();
      } catch (const std::exception&) {
        failed = true;
      }
      if (failed || std::find(lines_.begin(), lines_.end(), line) != lines_.end()) {
        // Either answer goes on with the next line; the one that failed stays.
        toolkit_.showMessageBox(ui::YesNoQuestion(Texts(), Texts().EraseFailed(number)));
      }
    }
  });
  RefreshCountDisplay();
}

void TfrmMain::ChangeLines(const std::function<void()>& change) {
  ++changingLines_;
  try {
    change();
  } catch (...) {
    --changingLines_;
    try {
      TellLinesChanged();
    } catch (const std::exception&) {
      // The error already on its way says enough.
    }
    throw;
  }
  --changingLines_;
  TellLinesChanged();
}

void TfrmMain::LinesChanged() {
  linesChanged_ = true;
  TellLinesChanged();
  NoteChange();
}

void TfrmMain::TellLinesChanged() {
  if (changingLines_ > 0 || !std::exchange(linesChanged_, false)) return;
  if (infoWindow_ != nullptr) infoWindow_->LinesChanged();
}

std::vector<StoredLine> TfrmMain::CurrentLines() const {
  std::vector<StoredLine> stored;
  stored.reserve(lines_.size());
  // As the platform has the monitors now: a line whose home monitor is back before the notice of
  // it has come is kept at its home.
  const std::vector<ui::Monitor> monitors = toolkit_.monitors();
  for (const TfrmLine* line : lines_) {
    stored.push_back({line->Settings(), line->SavedPosition(monitors)});
  }
  return stored;
}

void TfrmMain::LoadLineSet(const std::string& path) {
  ShowLineSet(LoadLineSetFile(toolkit_.files(), path, settings_.Template, toolkit_.monitors()),
              path);
}

void TfrmMain::ShowLineSet(const LoadedLineSet& set, const std::string& path) {
  try {
    ChangeLines([this, &set] {
      for (const StoredLine& line : set.lines) CreateLine(line.settings, line.placement());
    });
  } catch (...) {
    RefreshCountDisplay();  // the lines created before the failure are counted
    throw;
  }
  RefreshCountDisplay();
  if (set.tooMany()) {
    toolkit_.showMessageBox(
        ui::WarningNotice(Texts(), Texts().TooManyLines(path, set.lines.size())));
  }
}

void TfrmMain::RefreshCountDisplay() {
  RefreshMenuStates();
  trayIcon1_.SetTipHelp(Texts().CountTip(lines_.size()));
}

void TfrmMain::RefreshMenuStates() {
  menu_.mnuAllEraseLine.setEnabled(!lines_.empty());
  menu_.mnuInfo.setEnabled(!lines_.empty());
  menu_.mnuLock.setChecked(settings_.LockUse);
}

void TfrmMain::SetAppHook(bool on) {
  // The mode is on only while something watches the active window: when no watcher can start,
  // it stays off and the error says why.
  try {
    appHook_.SetWatching(on);
  } catch (...) {
    settings_.AppHook = appHook_.Watching();
    throw;
  }
  settings_.AppHook = on;
}

void TfrmMain::HideTaskbarButton() { application_.setTaskbarButton(false); }

void TfrmMain::MinimizeToTaskbar() {
  application_.setTaskbarButton(true);
  application_.processMessages();
  application_.minimize();
}

void TfrmMain::Close() { window_->close(); }

void TfrmMain::SaveOnExit() {
  autosave_.reset();
  if (keepSettingsFile_) return;
  SaveSettings(toolkit_.files(), settings_, CurrentLines(), settingsEncoding_, extraKeysRead_);
  // The lines come back from the settings file at the next start: the per-window file of the
  // same set goes, so that they are not shown twice.
  if (settings_.SaveIni) appHook_.SetSavedWithSettings();
}

ui::CloseAction TfrmMain::onClose() {
  // The user can always end the program: a save that fails (a folder that cannot be written, a
  // full disk) asks whether to try again, to end without saving or to stay.
  while (!saved_) {
    try {
      SaveOnExit();
      break;
    } catch (const FileWriteError& error) {
      const ui::MessageResult choice = toolkit_.showMessageBox(
          ui::ExitSaveFailed(Texts(), Texts().CannotWriteFile(error.path())));
      if (choice == ui::MessageResult::Retry) continue;
      if (choice != ui::MessageResult::Ignore) return ui::CloseAction::None;
      break;
    }
  }
  saved_ = true;
  application_.terminate();
  // The program ends: the hotkeys go back to the system at once.
  hotkeys_.Release();
  return ui::CloseAction::Hide;
}

void TfrmMain::FormEndSession() {
  if (saved_) return;
  saved_ = true;
  // What is on the screen now is the run, also under a dialog or message box that is still
  // open: a dialog's changes not yet taken with OK are not in the settings, a line dialog's
  // preview is on its line.
  try {
    SaveOnExit();
  } catch (const std::exception&) {
    // Written whole or not at all: the old file stays as it was.
  }
}

void TfrmMain::ApplyExtraSettings(const ExtraSettings& extra) {
  const ExtraSettings before = settings_.Extra;
  settings_.Extra = extra;
  if (extra.Language != before.Language) {
    SpeakLanguage();
    // The tip is no window: it reads the count in the new language at once (the first text
    // "Quillo" stays until a line has been added).
    if (trayIcon1_.TipHelp() != texts::kInitialTip) {
      trayIcon1_.SetTipHelp(Texts().CountTip(lines_.size()));
    }
  }
  // Always: the dialog lets go of them while it is open.
  RegisterHotkeys();
  if (extra.StartAtLogon != before.StartAtLogon) ApplyLogonStart();
  for (TfrmLine* line : lines_) line->RefreshHint();
}

void TfrmMain::ApplyLogonStart() {
  try {
    ApplyStartAtLogon(toolkit_.logonStart(), settings_.Extra.StartAtLogon);
  } catch (const ui::LogonStartError& error) {
    toolkit_.showMessageBox(ui::WarningNotice(Texts(), Texts().LogonStartFailed(error.what())));
  }
}

void TfrmMain::RegisterHotkeys() {
  HotkeyRefusals refusals = hotkeys_.Register(settings_.Extra.Hotkeys, language_);
  if (refusals == hotkeysTold_) return;
  hotkeysTold_ = std::move(refusals);
  if (!hotkeysTold_.empty()) {
    toolkit_.showMessageBox(
        ui::WarningNotice(Texts(), hotkeysTold_.Message(hotkeys_.HoldsAny(), Texts())));
  }
}

void TfrmMain::HotkeyPressed(HotkeyAction action) {
  switch (action) {
    case HotkeyAction::ShowHide:
      // As "最小化", and back as a click on the tray icon brings the lines back.
      if (application_.minimized()) {
        TrayIcon1Click();
      } else {
        MinimizeToTaskbar();
      }
      break;
    case HotkeyAction::AddVertical:
      AddLineAtCursor(aspect::Vertical);
      break;
    case HotkeyAction::AddHorizontal:
      AddLineAtCursor(aspect::Horizontal);
      break;
    case HotkeyAction::Lock:
      mnuLockClick();
      break;
  }
}

void TfrmMain::FormDisplayChange() {
  // A platform may announce a change before every monitor has its new place (notices come in a
  // burst): one more look once they are over, which also fits again a line that failed to fit
  // now. Only a notice starts it, so an unchanging desktop costs nothing.
  try {
    displayRecheck_ =
        toolkit_.startTimer(kDisplayRecheckMs, false, [this] { FitLinesToNewMonitors(); });
  } catch (const std::exception&) {
    displayRecheck_.reset();  // the look taken now stands
  }
  FitLinesToNewMonitors();
}

void TfrmMain::FitLinesToNewMonitors() {
  std::vector<ui::Monitor> now = toolkit_.monitors();
  if (now == knownMonitors_) return;
  monitors_ = now;
  // The template's knob positions follow the primary monitor's work area, as at the start.
  CompleteTemplate(settings_.Template, ui::PrimaryMonitor(monitors_).workArea);
  // Each line on its own: one that cannot be fitted (a shape the window system refuses) leaves
  // the others to be fitted all the same, and the monitors count as fitted only once every line
  // is, so that the next look tries it again.
  std::exception_ptr failure;
  for (TfrmLine* line : std::vector<TfrmLine*>(lines_)) {
    try {
      line->FitToMonitors();
    } catch (const std::exception&) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (!failure) knownMonitors_ = std::move(now);
  // The information window shows the positions the lines have now.
  linesChanged_ = true;
  TellLinesChanged();
  if (failure) std::rethrow_exception(failure);
}

void TfrmMain::TrayIcon1Click() { application_.restore(); }

void TfrmMain::TrayIcon1DblClick() { mnuAddLineClick(); }

void TfrmMain::mnuAddLineClick() { AddLineAtCursor(aspect::Vertical); }

void TfrmMain::AddLineAtCursor(std::int32_t direction) {
  const std::vector<ui::Monitor> monitors = toolkit_.monitors();
  const ui::Monitor& monitor = ui::NearestMonitor(monitors, toolkit_.cursorPos());
  AddLine(NewLineRecord(settings_.Template, direction, monitor), std::nullopt);
}

void TfrmMain::mnuLockClick() {
  menu_.mnuLock.setChecked(!menu_.mnuLock.checked());
  settings_.LockUse = menu_.mnuLock.checked();
  NoteChange();
}

void TfrmMain::mnuMinimizeClick() { MinimizeToTaskbar(); }

void TfrmMain::mnuAllEraseLineClick() {
  if (toolkit_.showMessageBox(ui::YesNoQuestion(Texts(), Texts().EraseAllQuestion)) !=
      ui::MessageResult::Yes) {
    return;
  }
  const ExitQuestionOff noQuestion(ConfirmExitOnLastLine);
  EraseAllLines();
}

void TfrmMain::mnuSaveToLineDatClick() { SaveToLineDat(toolkit_, *this); }

void TfrmMain::mnuLoadFromLineDatClick() { LoadFromLineDat(toolkit_, *this); }

void TfrmMain::mnuExitClick() { Close(); }

void TfrmMain::mnuAboutClick() { ShowModalFromTray(layouts::About(Texts())); }

void TfrmMain::mnuExtraClick() {
  ShowModalFromTray([this] {
    const std::unique_ptr<ui::Form> form = toolkit_.createForm(layouts::ExtraOption(Texts()));
    bool startsAtLogon = settings_.Extra.StartAtLogon;
    try {
      startsAtLogon = EntryNamesThisCopy(toolkit_.logonStart());
    } catch (const std::exception&) {
      // The entry cannot be read: the box shows the option.
    }
    TfrmExtraOption dialog(toolkit_, *form, settings_.Extra, startsAtLogon, Texts());
    // The program's own hotkeys are let go while the dialog is open, so that the system leaves
    // them to its fields, and held again however it closes (OK registers the new ones).
    bool applied = false;
    dialog.OnOk = [this, &applied](const ExtraSettings& chosen) {
      applied = true;
      ApplyExtraSettings(chosen);
      NoteChange();
    };
    struct HeldAgain {
      TfrmMain& main;
      const bool& applied;
      ~HeldAgain() {
        if (applied) return;
        try {
          main.RegisterHotkeys();
        } catch (const std::exception&) {
          // The commands still work from the tray menu; the next change of the options tries
          // again.
        }
      }
    } heldAgain{*this, applied};
    hotkeys_.Release();
    form->showModal();
  });
}

void TfrmMain::mnuGeneralOptionClick() {
  ShowModalFromTray([this] {
    const std::unique_ptr<ui::Form> form = toolkit_.createForm(layouts::GeneralOption(Texts()));
    TfrmGeneralOption dialog(toolkit_, *form, settings_, Texts());
    dialog.OnOk = [this](const GeneralSettings& chosen) {
      const bool hookChanged = chosen.AppHook != settings_.AppHook;
      settings_ = chosen;
      if (hookChanged) ApplyAppHook();
      NoteChange();
    };
    form->showModal();
  });
}

// The watcher of the active window runs exactly while the mode is on.
void TfrmMain::ApplyAppHook() { SetAppHook(settings_.AppHook); }

void TfrmMain::mnuInfoClick() {
  ShowModalFromTray([this] {
    TfrmInfo info(toolkit_, *this, Texts());
    struct Open {
      TfrmInfo*& slot;
      TfrmInfo* before;
      ~Open() { slot = before; }
    } open{infoWindow_, std::exchange(infoWindow_, &info)};
    info.ShowModal();
  });
}

void TfrmMain::ShowModalFromTray(const ui::FormSpec& layout) {
  ShowModalFromTray([this, &layout] { toolkit_.createForm(layout)->showModal(); });
}

void TfrmMain::ShowModalFromTray(const std::function<void()>& showWindow) {
  const TrayIconPaused paused(trayIcon1_);
  showWindow();
}

}  // namespace quillo
