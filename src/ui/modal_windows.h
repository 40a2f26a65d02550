#pragma once
// The program's modal windows (message boxes, dialog forms, file dialogs) and the windows they
// keep disabled. While one is open the program's other windows take no input, as a task-modal
// dialog gives. Modal windows may end in any order: a dialog whose line is deleted from a window
// opened after it ends first. A window is enabled again only when no modal window that disabled
// it is still open, and a window created while one is open is created disabled and enabled with
// the last of them.

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "ui/top_level_windows.h"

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

  // One open modal window. Ending it (at the latest when it is destroyed) enables the windows it
  // disabled that no other open modal window keeps disabled.
  class Level {
   public:
    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    Level(Level&& other) noexcept;
    Level& operator=(Level&& other) noexcept;
    ~Level() { end(); }
    void end() noexcept;

   private:
    friend class ModalWindows;
    Level(ModalWindows& owner, std::uint64_t id) : owner_(&owner), id_(id) {}
    ModalWindows* owner_ = nullptr;
    std::uint64_t id_ = 0;
  };

  explicit ModalWindows(SetEnabled setEnabled) : setEnabled_(std::move(setEnabled)) {}
  ModalWindows(const ModalWindows&) = delete;
  ModalWindows& operator=(const ModalWindows&) = delete;
  ~ModalWindows() = default;

  // A modal window opens: every candidate that is enabled, and every window an open modal window
  // keeps disabled (shown or not), is disabled until this one ends as well. A window disabled for
  // another reason is left alone.
  [[nodiscard]] Level open(std::span<const Candidate> windows);
  // A window was created: disabled while a modal window is open.
  void created(WindowHandle window);
  // A window was destroyed: its handle names nothing any more.
  void destroyed(WindowHandle window) noexcept;

  [[nodiscard]] bool anyOpen() const { return !levels_.empty(); }
  // An open modal window keeps the window disabled.
  [[nodiscard]] bool held(WindowHandle window) const;

 private:
  struct Open {
    std::uint64_t id = 0;
    std::vector<WindowHandle> windows;
  };
  void close(std::uint64_t id) noexcept;

  SetEnabled setEnabled_;
  std::vector<Open> levels_;  // in the order they opened
  std::uint64_t lastId_ = 0;
};

}  // namespace ui
