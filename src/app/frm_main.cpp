#include "app/frm_main.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "model/settings_file.h"
#include "resources/form_layouts.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace quillo {

TfrmMain::TfrmMain(ui::Toolkit& toolkit, ui::Application& application, TrayIconRegistry& trayIcons)
    : toolkit_(toolkit), application_(application), trayIcon1_(trayIcons) {
  ui::WindowSpec description;
  description.className = kMainWindowClass;
  description.caption = texts::kAppTitle;
  window_ = toolkit_.createWindow(description, *this);
  settings_ = DefaultGeneralSettings();
  CompleteTemplate(settings_.Template, toolkit_.workArea());
  BuildTrayMenu();
  trayIcon1_.SetIcon(ui::IconImage{"ICON1"});
  trayIcon1_.SetTipHelp(texts::kInitialTip);
  trayIcon1_.SetRBPopupMenu(pmnuMain_.get());
  trayIcon1_.OnClick = [this](TTrayIcon&) { TrayIcon1Click(); };
  trayIcon1_.OnDblClick = [this](TTrayIcon&) { TrayIcon1DblClick(); };
}

TfrmMain::~TfrmMain() {
  trayIcon1_.SetRBPopupMenu(nullptr);
  lines_.clear();
  owned_.clear();
}

void TfrmMain::BuildTrayMenu() {
  pmnuMain_ = toolkit_.createPopupMenu(window_.get());
  ui::MenuItem& root = pmnuMain_->items();
  // Commands whose windows are not part of the program yet stay disabled in their places.
  root.add("mnuGeneralOption", texts::kMnuGeneralOption).setEnabled(false);
  root.add("mnuAddLine", texts::kMnuAddLine).setOnClick([this] { mnuAddLineClick(); });
  root.add("mnuLock", texts::kMnuLock).setOnClick([this] { mnuLockClick(); });
  root.add("mnuMinimize", texts::kMnuMinimize).setOnClick([this] { mnuMinimizeClick(); });
  root.add("mnuAllEraseLine", texts::kMnuAllEraseLine).setOnClick([this] {
    mnuAllEraseLineClick();
  });
  root.addSeparator("N3");
  ui::MenuItem& dataFile = root.add("mnuDataFile", texts::kMnuDataFile);
  dataFile.add("mnuSaveToLineDat", texts::kMnuSaveToLineDat).setEnabled(false);
  dataFile.add("mnuLoadFromLineDat", texts::kMnuLoadFromLineDat).setEnabled(false);
  root.addSeparator("N2");
  root.add("mnuInfo", texts::kMnuInfo).setEnabled(false);
  root.add("mnuAbout", texts::kMnuAbout).setOnClick([this] { mnuAboutClick(); });
  root.addSeparator("N1");
  root.add("mnuExit", texts::kMnuExit).setOnClick([this] { mnuExitClick(); });
}

void TfrmMain::FormCreate() {
  ConfirmExitOnLastLine = true;
  application_.setOnDeactivate([this] { application_.bringToTopmost(); });
  application_.setOnRestore([this] { HideTaskbarButton(); });
  try {
    trayIcon1_.SetVisible(true);
  } catch (const std::exception& error) {
    // The icon keeps being offered to the shell; the program goes on meanwhile, so that its
    // lines and settings are not lost.
    application_.showError(error.what());
  }
  HideTaskbarButton();

  const StartupSettings startup = ReadSettings(toolkit_.files(), toolkit_.workArea());
  settings_ = startup.general;
  for (const StoredLine& line : startup.lines) {
    AddLine(line.settings, line.position);
  }
  RefreshMenuStates();
  appHook_.PrepareTempFolder();
  SetAppHook(settings_.AppHook);
  if (startup.fileStatus == ui::ReadStatus::Unreadable) {
    keepSettingsFile_ = true;
    toolkit_.showMessageBox(ui::WarningNotice(texts::SettingsUnreadable(SettingsPath())));
  }
  if (startup.tooManyLines) {
    toolkit_.showMessageBox(
        ui::WarningNotice(texts::TooManyLines(SettingsPath(), startup.restored)));
  }
}

std::string TfrmMain::SettingsPath() const { return SettingsFilePath(toolkit_.files()); }

TfrmLine* TfrmMain::AddLine(const LineSettings& settings, ui::Point point) {
  auto line = std::make_unique<TfrmLine>(toolkit_, *this, settings);
  line->SetPosition(point);
  line->Show();
  std::int32_t highest = 0;
  for (const TfrmLine* other : lines_) highest = std::max(highest, other->LineNumber());
  line->SetLineNumber(highest + 1);
  TfrmLine* added = line.get();
  owned_.push_back(std::move(line));
  lines_.push_back(added);
  RefreshCountDisplay();
  return added;
}

void TfrmMain::RemoveLine(std::int32_t lineNumber) {
  const auto it = std::find_if(lines_.begin(), lines_.end(), [lineNumber](const TfrmLine* line) {
    return line->LineNumber() == lineNumber;
  });
  if (it != lines_.end()) lines_.erase(it);
  if (lines_.empty() && ConfirmExitOnLastLine && !settings_.AppHook) {
    if (toolkit_.showMessageBox(ui::YesNoQuestion(texts::kExitQuestion)) ==
        ui::MessageResult::Yes) {
      Close();
    }
  }
  RefreshCountDisplay();
}

TfrmLine* TfrmMain::FindLine(std::int32_t lineNumber) const {
  const auto it = std::find_if(lines_.begin(), lines_.end(), [lineNumber](const TfrmLine* line) {
    return line->LineNumber() == lineNumber;
  });
  return it == lines_.end() ? nullptr : *it;
}

void TfrmMain::ReleaseLine(TfrmLine& line) {
  std::erase(lines_, &line);  // a line released without passing through RemoveLine
  std::erase_if(owned_,
                [&line](const std::unique_ptr<TfrmLine>& owned) { return owned.get() == &line; });
}

void TfrmMain::EraseAllLines() {
  // From the last to the first, so the positions still to visit stay valid.
  for (std::size_t position = lines_.size(); position-- > 0;) {
    if (position >= lines_.size()) continue;
    TfrmLine* line = lines_[position];
    const std::int32_t number = line->LineNumber();
    line->Close();
    if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) {
      toolkit_.showMessageBox(ui::YesNoQuestion(texts::EraseFailed(number)));
    }
  }
  RefreshCountDisplay();
}

std::vector<StoredLine> TfrmMain::CurrentLines() const {
  std::vector<StoredLine> stored;
  stored.reserve(lines_.size());
  for (const TfrmLine* line : lines_) {
    const ui::Rect bounds = line->Bounds();
    stored.push_back({line->Settings(), {bounds.left, bounds.top}});
  }
  return stored;
}

void TfrmMain::LoadLineSet(const std::string& path) {
  const LoadedLineSet set =
      LoadLineSetFile(toolkit_.files(), path, settings_.Template, toolkit_.workArea());
  for (const StoredLine& line : set.lines) AddLine(line.settings, line.position);
  if (set.tooMany()) {
    toolkit_.showMessageBox(ui::WarningNotice(texts::TooManyLines(path, set.lines.size())));
  }
}

void TfrmMain::RefreshCountDisplay() {
  trayIcon1_.SetTipHelp(texts::CountTip(lines_.size()));
  RefreshMenuStates();
}

void TfrmMain::RefreshMenuStates() {
  pmnuMain_->find("mnuAllEraseLine")->setEnabled(!lines_.empty());
  pmnuMain_->find("mnuLock")->setChecked(settings_.LockUse);
}

void TfrmMain::SetAppHook(bool on) {
  settings_.AppHook = on;
  appHook_.SetWatching(on);
}

void TfrmMain::HideTaskbarButton() { application_.setTaskbarButton(false); }

void TfrmMain::MinimizeToTaskbar() {
  application_.setTaskbarButton(true);
  application_.processMessages();
  application_.minimize();
}

void TfrmMain::Close() { window_->close(); }

ui::CloseAction TfrmMain::onClose() {
  // A failed save throws: the close is abandoned and the program keeps running.
  if (!keepSettingsFile_) SaveSettings(toolkit_.files(), settings_, CurrentLines());
  application_.terminate();
  return ui::CloseAction::Hide;
}

void TfrmMain::TrayIcon1Click() { application_.restore(); }

void TfrmMain::TrayIcon1DblClick() { mnuAddLineClick(); }

void TfrmMain::mnuAddLineClick() {
  AddLine(NewLineRecord(settings_.Template, aspect::Vertical), {-1, -1});
}

void TfrmMain::mnuLockClick() {
  ui::MenuItem* lock = pmnuMain_->find("mnuLock");
  lock->setChecked(!lock->checked());
  settings_.LockUse = lock->checked();
}

void TfrmMain::mnuMinimizeClick() { MinimizeToTaskbar(); }

void TfrmMain::mnuAllEraseLineClick() {
  if (toolkit_.showMessageBox(ui::YesNoQuestion(texts::kEraseAllQuestion)) !=
      ui::MessageResult::Yes) {
    return;
  }
  ConfirmExitOnLastLine = false;
  EraseAllLines();
  ConfirmExitOnLastLine = true;
}

void TfrmMain::mnuExitClick() { Close(); }

void TfrmMain::mnuAboutClick() { ShowModalFromTray(layouts::About()); }

void TfrmMain::ShowModalFromTray(const ui::FormSpec& layout) {
  trayIcon1_.SetEnabled(false);
  struct EnableAgain {
    TTrayIcon& icon;
    ~EnableAgain() { icon.SetEnabled(true); }
  } enableAgain{trayIcon1_};
  const std::unique_ptr<ui::Form> form = toolkit_.createForm(layout);
  form->showModal();
}

}  // namespace quillo
