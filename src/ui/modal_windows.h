#pragma once
// The program's modal windows (message boxes, dialog forms, file dialogs) and the windows they
// keep disabled. While one is open the program's other windows take no input, as a task-modal
// dialog gives. Modal windows may end in any order: a dialog whose line is deleted from a window
// opened after it ends first. A window is enabled again only when no modal window that disabled
// it is still open, and a window created while one is open is created disabled and enabled with
// the last of them. The modal windows on the screen, and where, are known too: the windows that
// must show beneath them keep out of their way where the window system would show them above
// (ui/window_layers.h), from the moment one shows until it has left the screen. A dialog gives
// the program's windows back before it disappears, so it can end while it still shows.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ui/top_level_windows.h"
#include "ui/window_layers.h"

namespace ui {

class ModalWindows {
 public:
  // Enables or disables a window of the program; a window that has gone is passed over.
  using SetEnabled = std::function<void(WindowHandle, bool)>;

  // A window of the program as a modal window finds it when it opens.
  struct Candidate {
    WindowHandle window = 0;
    bool enabled = false;
  };

  // One open modal window. Ending it enables the windows it disabled that no other open modal
  // window keeps disabled; the windows it showed count as on the screen until they are hidden.
  // Destroying it does both.
  class Level {
   public:
    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    Level(Level&& other) noexcept;
    Level& operator=(Level&& other) noexcept;
    ~Level() { release(); }
    void end() noexcept;
    // A window of this modal level (the dialog itself, or a window the system opens over it) is
    // on the screen at these bounds, on a monitor of that DPI (again at each move). Passed over
    // once the level has ended.
    void shownAt(WindowHandle window, const Rect& bounds, int dpi);
    // The window has left the screen.
    void hidden(WindowHandle window) noexcept;

   private:
    friend class ModalWindows;
    Level(ModalWindows& owner, std::uint64_t id) : owner_(&owner), id_(id) {}
    void release() noexcept;
    ModalWindows* owner_ = nullptr;
    std::uint64_t id_ = 0;
    bool ended_ = false;
  };

  explicit ModalWindows(SetEnabled setEnabled) : setEnabled_(std::move(setEnabled)) {}
  ModalWindows(const ModalWindows&) = delete;
  ModalWindows& operator=(const ModalWindows&) = delete;
  ~ModalWindows() = default;

  // How the window system stacks the program's windows (by layer until told).
  void setStacking(Stacking stacking) { stacking_ = stacking; }
  [[nodiscard]] Stacking stacking() const { return stacking_; }
  // Where the modal windows show matters: some window of the program keeps out of their way
  // under this stacking. The platform need only watch the system's own modal windows then.
  [[nodiscard]] bool placesMatter() const;

  // A modal window opens: every candidate that is enabled, and every window an open modal window
  // keeps disabled (shown or not), is disabled until this one ends as well. A window disabled for
  // another reason is left alone.
  [[nodiscard]] Level open(std::span<const Candidate> windows);
  // A window was created: disabled while a modal window is open.
  void created(WindowHandle window);
  // A window was destroyed: its handle names nothing any more.
  void destroyed(WindowHandle window) noexcept;

  [[nodiscard]] bool anyOpen() const { return !levels_.empty(); }
  // The modal windows on the screen, in the order they opened.
  [[nodiscard]] std::vector<ShownWindow> shown() const;
  // Runs whenever shown() changes: a modal window shown, moved, or gone from the screen.
  void setOnShownChanged(std::function<void()> handler) { onShownChanged_ = std::move(handler); }
  // An open modal window keeps the window disabled.
  [[nodiscard]] bool held(WindowHandle window) const;

 private:
  struct Open {
    std::uint64_t id = 0;
    std::vector<WindowHandle> windows;
  };
  struct OnScreen {
    std::uint64_t id = 0;
    ShownWindow window;
  };
  void close(std::uint64_t id) noexcept;
  void place(std::uint64_t id, const ShownWindow& shown);
  void hide(std::uint64_t id, std::optional<WindowHandle> window) noexcept;
  void shownChanged() noexcept;

  SetEnabled setEnabled_;
  Stacking stacking_ = Stacking::ByLayer;
  std::function<void()> onShownChanged_;
  std::vector<Open> levels_;        // in the order they opened
  std::vector<OnScreen> onScreen_;  // in the order their levels opened
  std::uint64_t lastId_ = 0;
};

}  // namespace ui
