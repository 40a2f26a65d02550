#pragma once
// Popup menus of the headless desktop: every popup is recorded with the items' states as shown,
// and a test chooses the item (or none) that the next popup answers.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/menu.h"
#include "ui/window.h"

namespace headless {

// One item as the menu showed it.
struct MenuItemState {
  std::string name;
  std::string caption;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  int radioGroup = 0;
  std::vector<MenuItemState> items;  // a submenu

  [[nodiscard]] const MenuItemState* find(const std::string& itemName) const;
};

struct PopupRecord {
  ui::Point at;
  const ui::Window* owner = nullptr;
  std::vector<MenuItemState> items;
  std::string chosen;  // empty: closed without a choice

  [[nodiscard]] const MenuItemState* find(const std::string& itemName) const;
  // The names of the top-level items in display order.
  [[nodiscard]] std::vector<std::string> names() const;
};

class Menus {
 public:
  // The next popup answers the item of that name, as a click on it would: a disabled item, a
  // separator, a submenu's own item or an item inside a disabled submenu closes the menu with
  // nothing chosen. A name the menu does not have is a mistake of the test (std::invalid_argument).
  void chooseNext(std::string name) { script_.emplace_back(std::move(name)); }
  // The next popup is closed with Escape. A popup with nothing scripted is closed the same way.
  void escapeNext() { script_.emplace_back(std::nullopt); }
  // What happens while the next popup is open, before it takes its answer (its modal loop keeps
  // handling the program's other events).
  void duringNext(std::function<void()> action) { during_.push_back(std::move(action)); }

  [[nodiscard]] const std::vector<PopupRecord>& popups() const { return popups_; }
  [[nodiscard]] const PopupRecord* lastPopup() const;
  [[nodiscard]] bool scriptLeft() const { return !script_.empty(); }
  // A popup is open: its modal loop runs.
  [[nodiscard]] bool open() const { return open_ > 0; }

 private:
  friend class PopupMenu;
  ui::MenuItem* track(ui::MenuItem& root, const ui::Window* owner, ui::Point at);

  std::deque<std::optional<std::string>> script_;
  std::deque<std::function<void()>> during_;
  std::vector<PopupRecord> popups_;
  int open_ = 0;  // popups whose loop runs now (a popup inside another's loop nests)
};

class PopupMenu final : public ui::PopupMenu {
 public:
  PopupMenu(Menus& menus, const ui::Window* owner) : menus_(menus), owner_(owner) {}

 protected:
  ui::MenuItem* track(ui::Point screen) override { return menus_.track(items(), owner_, screen); }

 private:
  Menus& menus_;
  const ui::Window* owner_;
};

}  // namespace headless
