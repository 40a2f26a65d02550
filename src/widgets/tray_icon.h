#pragma once
// The tray icon component: one icon in the notification area with its image and tip, turned from
// the shell's mouse notifications into events. A single click is told from the first half of a
// double click by waiting the double-click time plus 50 ms after the release.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/input.h"
#include "ui/language.h"
#include "ui/menu.h"
#include "ui/notification_area.h"
#include "ui/toolkit.h"

namespace quillo {

class TTrayIcon;

// The tip keeps at most this many bytes of the Japanese ANSI code page (the shell's old limit of
// 64 bytes, less room for the terminating zero).
inline constexpr std::size_t kTipHelpBytes = 62;
inline constexpr std::size_t kTipHelpUnits = 63;
inline constexpr std::size_t kMaxTrayIcons = 100;
// The shell was too busy: how often an Add that timed out is tried again at once.
inline constexpr int kAddAttempts = 5;
// An icon the shell would not take is offered again this often, until it is on show.
inline constexpr unsigned kAddRetryMs = 5000;
// A single click is reported this long after the system's double-click time.
inline constexpr unsigned kClickSlackMs = 50;
// The shell's restart announcement can come in a burst (any program may broadcast it), and each
// change of the icon can keep the shell, and with it this thread, busy for a while (Wine's own
// tray waits about 2 s whenever it hides or shows its window). The icon is therefore put back
// once, this long after the last announcement of a burst.
inline constexpr unsigned kShellRestartQuietMs = 500;

// The program's tray icons: their identifiers towards the shell and the one channel through which
// the shell's notifications reach them. The program creates one and hands it to every icon; it
// must outlive them.
class TrayIconRegistry final : private ui::NotificationEvents {
 public:
  explicit TrayIconRegistry(ui::Toolkit& toolkit);
  TrayIconRegistry(const TrayIconRegistry&) = delete;
  TrayIconRegistry& operator=(const TrayIconRegistry&) = delete;
  ~TrayIconRegistry();

  [[nodiscard]] ui::Toolkit& Toolkit() const { return toolkit_; }
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  [[nodiscard]] TTrayIcon* Find(std::int32_t id) const;

 private:
  friend class TTrayIcon;

  // 1 for the first icon, else one above the last identifier handed out; the entries stay in
  // that order, so a new identifier never meets a live one. Throws when 100 icons exist.
  std::int32_t Register(TTrayIcon& icon);
  void Unregister(const TTrayIcon& icon);
  // The channel opens when an icon is first added.
  ui::NotificationArea& Area();

  // ui::NotificationEvents
  void onTrayNotify(std::int32_t id, std::uint32_t mouseMessage) override;
  void onShellRestarted() override;

  ui::Toolkit& toolkit_;
  std::vector<std::pair<std::int32_t, TTrayIcon*>> entries_;
  std::unique_ptr<ui::NotificationArea> area_;
};

class TTrayIcon final {
 public:
  using NotifyEvent = std::function<void(TTrayIcon& sender)>;
  // Mouse positions are the cursor's screen coordinates when the notification is handled; the
  // modifiers hold only the button's own flag.
  using MouseEvent = std::function<void(TTrayIcon& sender, ui::MouseButton button,
                                        ui::Modifiers shift, ui::Point screen)>;
  using MouseMoveEvent =
      std::function<void(TTrayIcon& sender, ui::Modifiers shift, ui::Point screen)>;

  // Throws std::runtime_error when 100 icons exist already.
  explicit TTrayIcon(TrayIconRegistry& registry);
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;
  // Takes the icon out of the notification area.
  ~TTrayIcon();

  [[nodiscard]] std::int32_t IconID() const { return iconId_; }
  // The shell shows the icon now.
  [[nodiscard]] bool Registered() const { return registered_; }
  // A single click waits for the double-click time to pass.
  [[nodiscard]] bool ClickPending() const { return clickPending_; }

  // True only while Icon has an image. Adding the icon can fail: the error
  // "タスクトレイにアイコンを登録できません。" is thrown to the caller, Visible stays true, and the
  // icon is offered to the shell again every kAddRetryMs until it is on show, since a program
  // without a visible window must not lose its only handle.
  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Setting no image hides the icon. A new image or tip of a shown icon goes to the shell at
  // once; if the shell refuses it, the error is thrown and the property keeps its new value.
  [[nodiscard]] const ui::IconImage& Icon() const { return icon_; }
  void SetIcon(ui::IconImage icon);
  // UTF-8, cut between characters: in Japanese to at most 62 bytes of the Japanese ANSI code
  // page, in English to at most 63 UTF-16 code units (the shell's old tip field with its end).
  [[nodiscard]] const std::string& TipHelp() const { return tipHelp_; }
  void SetTipHelp(std::string_view tip);
  // The language of the tip's measure and of the error when the shell refuses the icon.
  void SetLanguage(ui::Language language) { language_ = language; }
  // While false every notification is ignored; clearing it drops a waiting single click.
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A press pops up that button's menu, when one is set.
  [[nodiscard]] bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
  // Menus are not owned; they must outlive the icon or be set back to null before they go.
  [[nodiscard]] ui::PopupMenu* LBPopupMenu() const { return lbPopupMenu_; }
  void SetLBPopupMenu(ui::PopupMenu* menu) { lbPopupMenu_ = menu; }
  [[nodiscard]] ui::PopupMenu* RBPopupMenu() const { return rbPopupMenu_; }
  void SetRBPopupMenu(ui::PopupMenu* menu) { rbPopupMenu_ = menu; }
  // Stored only, at least 100 ms; nothing animates the icon.
  [[nodiscard]] std::int32_t AnimateRate() const { return animateRate_; }
  void SetAnimateRate(std::int32_t ms);

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  MouseEvent OnMouseDown;
  MouseMoveEvent OnMouseMove;
  MouseEvent OnMouseUp;

 private:
  friend class TrayIconRegistry;

  [[nodiscard]] ui::TrayIconData Data() const;
  // NIM_ADD, and while the shell times out, up to kAddAttempts tries of NIM_MODIFY then NIM_ADD
  // (a timed-out add may have been carried out after all).
  [[nodiscard]] ui::ShellResult AddWithRetries();
  // Adds a visible icon; throws on failure, with the quiet retry armed.
  void Add();
  // Adds a visible icon that is not on show, without throwing; arms the retry on failure.
  void TryAdd();
  // True when the shell took the icon; otherwise the quiet retry is armed.
  [[nodiscard]] bool AddOrArmRetry();
  void Modify();
  void Delete();
  void StopAddRetry();
  // After a burst of restart announcements: the icon's own data again, as a change when the
  // shell still shows it, otherwise removed and added anew.
  void ShowAgain();

  // From the registry, on the user-interface thread.
  void Notify(std::uint32_t mouseMessage);
  void ShellRestarted();

  void Press(ui::MouseButton button, ui::PopupMenu* menu, ui::Point at);
  void LeftRelease(ui::Point at);
  void StartClickWait();
  void CancelClick();
  void ClickRoutine(std::uint64_t generation);
  // Runs the member later on the user-interface thread, unless the icon is gone by then.
  void PostToSelf(std::function<void(TTrayIcon&)> task);

  TrayIconRegistry& registry_;
  ui::Toolkit& toolkit_;
  std::int32_t iconId_;
  bool registered_ = false;
  bool visible_ = false;
  ui::IconImage icon_;
  std::string tipHelp_ = "TipHelp";
  ui::Language language_ = ui::Language::Japanese;
  bool enabled_ = true;
  bool autoPopup_ = true;
  ui::PopupMenu* lbPopupMenu_ = nullptr;
  ui::PopupMenu* rbPopupMenu_ = nullptr;
  std::int32_t animateRate_ = 500;

  bool clickPending_ = false;
  // Each wait has its own number; a timer's end that is not the current wait's does nothing.
  std::uint64_t clickGeneration_ = 0;
  std::unique_ptr<ui::Timer> clickTimer_;
  std::unique_ptr<ui::Timer> addRetryTimer_;
  // Restarted by every restart announcement; ShowAgain when it runs out.
  std::unique_ptr<ui::Timer> shellRestartTimer_;
  // Posted tasks hold this weakly: they find the icon gone instead of touching a dead object.
  std::shared_ptr<TTrayIcon*> self_;
};

}  // namespace quillo
