#include "widgets/tray_icon.h"

#include <algorithm>
#include <stdexcept>

#include "resources/texts.h"
#include "widgets/tray_tip.h"

namespace quillo {

namespace msg = ui::tray_messages;

namespace {

[[noreturn]] void ThrowUnavailable(ui::Language language) {
  throw std::runtime_error(texts::Of(language).TrayIconUnavailable);
}

ui::Modifiers ButtonFlag(ui::MouseButton button) {
  ui::Modifiers mods;
  mods.left = button == ui::MouseButton::Left;
  mods.right = button == ui::MouseButton::Right;
  mods.middle = button == ui::MouseButton::Middle;
  return mods;
}

}  // namespace

// ---- TrayIconRegistry ----

TrayIconRegistry::TrayIconRegistry(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

TrayIconRegistry::~TrayIconRegistry() = default;

TTrayIcon* TrayIconRegistry::Find(std::int32_t id) const {
  for (const auto& [key, icon] : entries_) {
    if (key == id) return icon;
  }
  return nullptr;
}

std::int32_t TrayIconRegistry::Register(TTrayIcon& icon) {
  // Before the program has read its settings: in the language of the user's interface.
  if (entries_.size() >= kMaxTrayIcons) ThrowUnavailable(toolkit_.userInterfaceLanguage());
  const std::int32_t id = entries_.empty() ? 1 : entries_.back().first + 1;
  entries_.emplace_back(id, &icon);
  return id;
}

void TrayIconRegistry::Unregister(const TTrayIcon& icon) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.second == &icon; });
}

ui::NotificationArea& TrayIconRegistry::Area() {
  if (!area_) area_ = toolkit_.createNotificationArea(*this);
  return *area_;
}

void TrayIconRegistry::onTrayNotify(std::int32_t id, std::uint32_t mouseMessage) {
  if (TTrayIcon* icon = Find(id)) icon->Notify(mouseMessage);
}

void TrayIconRegistry::onShellRestarted() {
  // A copy: adding an icon could, in principle, run code that creates or destroys icons.
  std::vector<std::int32_t> ids;
  for (const auto& entry : entries_) ids.push_back(entry.first);
  for (std::int32_t id : ids) {
    if (TTrayIcon* icon = Find(id)) icon->ShellRestarted();
  }
}

// ---- TTrayIcon ----

TTrayIcon::TTrayIcon(TrayIconRegistry& registry)
    : registry_(registry),
      toolkit_(registry.Toolkit()),
      iconId_(registry.Register(*this)),
      self_(std::make_shared<TTrayIcon*>(this)) {}

TTrayIcon::~TTrayIcon() {
  if (registered_) Delete();
  registry_.Unregister(*this);
}

ui::TrayIconData TTrayIcon::Data() const { return {iconId_, icon_, tipHelp_}; }

ui::ShellResult TTrayIcon::AddWithRetries() {
  ui::NotificationArea& area = registry_.Area();
  const ui::TrayIconData data = Data();
  ui::ShellResult last = area.add(data);
  for (int attempt = 0; attempt < kAddAttempts && last == ui::ShellResult::TimedOut; ++attempt) {
    last = area.modify(data);
    if (last != ui::ShellResult::Ok) last = area.add(data);
  }
  return last;
}

void TTrayIcon::Add() {
  if (!visible_) return;
  if (!AddOrArmRetry()) ThrowUnavailable(language_);
}

void TTrayIcon::TryAdd() {
  if (!visible_ || registered_) return;
  (void)AddOrArmRetry();
}

bool TTrayIcon::AddOrArmRetry() {
  if (AddWithRetries() == ui::ShellResult::Ok) {
    registered_ = true;
    StopAddRetry();
    return true;
  }
  if (!addRetryTimer_) {
    // The tick only posts: a successful retry stops this very timer.
    addRetryTimer_ = toolkit_.startTimer(
        kAddRetryMs, true, [this] { PostToSelf([](TTrayIcon& icon) { icon.TryAdd(); }); });
  }
  return false;
}

void TTrayIcon::StopAddRetry() { addRetryTimer_.reset(); }

void TTrayIcon::Modify() {
  if (registry_.Area().modify(Data()) != ui::ShellResult::Ok) ThrowUnavailable(language_);
}

void TTrayIcon::Delete() {
  (void)registry_.Area().remove(iconId_);
  registered_ = false;
}

void TTrayIcon::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible && !icon_.empty();
  if (visible_) {
    Add();
  } else {
    StopAddRetry();
    if (registered_) Delete();
  }
}

void TTrayIcon::SetIcon(ui::IconImage icon) {
  if (icon.empty()) {
    icon_ = {};
    SetVisible(false);
    return;
  }
  if (icon == icon_) return;
  icon_ = std::move(icon);
  if (registered_) Modify();
}

void TTrayIcon::SetTipHelp(std::string_view tip) {
  std::string cut = language_ == ui::Language::English ? CutToUtf16Units(tip, kTipHelpUnits)
                                                       : CutToAnsiBytes(tip, kTipHelpBytes);
  if (cut == tipHelp_) return;
  tipHelp_ = std::move(cut);
  if (registered_) Modify();
}

void TTrayIcon::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) CancelClick();
}

void TTrayIcon::SetAnimateRate(std::int32_t ms) {
  if (ms != animateRate_) animateRate_ = std::max(ms, 100);
}

void TTrayIcon::ShellRestarted() {
  // Each announcement of a burst starts the wait again; the tick only posts, as the click's does.
  shellRestartTimer_ = toolkit_.startTimer(kShellRestartQuietMs, false, [this] {
    PostToSelf([](TTrayIcon& icon) { icon.ShowAgain(); });
  });
}

void TTrayIcon::ShowAgain() {
  shellRestartTimer_.reset();
  if (!visible_) return;
  // The same announcement also comes while the shell still shows the icon: then a change is all
  // it takes, and the icon never leaves the tray. A new shell knows nothing of it and refuses
  // the change; the icon is then taken out, should some trace of it be left, and added again.
  if (registered_) {
    if (registry_.Area().modify(Data()) == ui::ShellResult::Ok) return;
    Delete();
  }
  TryAdd();
}

void TTrayIcon::Notify(std::uint32_t mouseMessage) {
  if (!enabled_) return;
  const ui::Point at = toolkit_.cursorPos();
  // Each branch calls out last: an event handler may destroy the icon.
  switch (mouseMessage) {
    case msg::kMouseMove:
      if (OnMouseMove) OnMouseMove(*this, {}, at);
      break;
    case msg::kLeftDown:
      Press(ui::MouseButton::Left, lbPopupMenu_, at);
      break;
    case msg::kLeftUp:
      LeftRelease(at);
      break;
    case msg::kLeftDblClk:
      // The first click of the pair is no single click; the release that follows ends the pair.
      CancelClick();
      clickPending_ = true;
      if (OnDblClick) OnDblClick(*this);
      break;
    case msg::kRightDown:
      Press(ui::MouseButton::Right, rbPopupMenu_, at);
      break;
    case msg::kRightUp:
      if (OnMouseUp)
        OnMouseUp(*this, ui::MouseButton::Right, ButtonFlag(ui::MouseButton::Right), at);
      break;
    case msg::kMiddleDown:
      if (OnMouseDown) {
        OnMouseDown(*this, ui::MouseButton::Middle, ButtonFlag(ui::MouseButton::Middle), at);
      }
      break;
    case msg::kMiddleUp:
      if (OnMouseUp) {
        OnMouseUp(*this, ui::MouseButton::Middle, ButtonFlag(ui::MouseButton::Middle), at);
      }
      break;
    default:
      break;
  }
}

void TTrayIcon::Press(ui::MouseButton button, ui::PopupMenu* menu, ui::Point at) {
  // The menu opens on the press, at the cursor.
  if (menu != nullptr && autoPopup_) {
    menu->popup(at);
  } else if (OnMouseDown) {
    OnMouseDown(*this, button, ButtonFlag(button), at);
  }
}

void TTrayIcon::LeftRelease(ui::Point at) {
  if (OnMouseUp) {
    OnMouseUp(*this, ui::MouseButton::Left, ButtonFlag(ui::MouseButton::Left), at);
  } else if (OnClick && !clickPending_) {
    StartClickWait();
  } else {
    // No click handler, or the release that ends a double click.
    CancelClick();
  }
}

void TTrayIcon::StartClickWait() {
  clickPending_ = true;
  const std::uint64_t generation = ++clickGeneration_;
  // The tick only posts, so that the click (which may run a modal loop in which more clicks
  // start new waits) never runs inside the timer it would replace.
  clickTimer_ =
      toolkit_.startTimer(toolkit_.doubleClickTimeMs() + kClickSlackMs, false, [this, generation] {
        PostToSelf([generation](TTrayIcon& icon) { icon.ClickRoutine(generation); });
      });
}

void TTrayIcon::CancelClick() {
  clickPending_ = false;
  ++clickGeneration_;
  clickTimer_.reset();
}

void TTrayIcon::ClickRoutine(std::uint64_t generation) {
  if (generation != clickGeneration_) return;
  const bool fire = clickPending_ && OnClick;
  CancelClick();
  if (fire) {
    const NotifyEvent onClick = OnClick;
    onClick(*this);
  }
}

void TTrayIcon::PostToSelf(std::function<void(TTrayIcon&)> task) {
  toolkit_.post([weak = std::weak_ptr<TTrayIcon*>(self_), task = std::move(task)] {
    if (const std::shared_ptr<TTrayIcon*> self = weak.lock()) task(**self);
  });
}

}  // namespace quillo
