/*
 * Records each popup menu and answers it from the test's script. track copies the root's items
 * into a PopupRecord and runs the next duringNext action with the open count raised. It then takes
 * the next scripted answer: a name is looked up in the whole menu and becomes no choice if it
 * cannot be clicked, while escape or an empty script gives no choice. The record, with the chosen
 * name if any, is appended before the item is returned.
 */
#include "platform/headless/headless_menu.h"

#include <stdexcept>

namespace headless {

namespace {

// Copies the item and, recursively, its whole submenu, so the record keeps the states as shown
// even if the menu changes later.
MenuItemState StateOf(const ui::MenuItem& item) {
  MenuItemState state;
  state.name = item.name();
  state.caption = item.caption();
  state.separator = item.separator();
  state.enabled = item.enabled();
  state.checked = item.checked();
  state.radioGroup = item.radioGroup();
  for (const auto& child : item.items()) state.items.push_back(StateOf(*child));
  return state;
}

// Depth-first: an item matches before anything in its submenu, and earlier items win.
const MenuItemState* FindIn(const std::vector<MenuItemState>& items, const std::string& name) {
  for (const MenuItemState& item : items) {
    if (item.name == name) return &item;
    if (const MenuItemState* inner = FindIn(item.items, name)) return inner;
  }
  return nullptr;
}

// A click reaches the item only through enabled submenus, and only an enabled command item acts.
bool Clickable(const ui::MenuItem& item) {
  // The walk stops at the item whose parent is null, so the root's own enabled flag is never
  // checked; the item and every submenu above it are.
  if (item.separator() || item.hasSubmenu()) return false;
  for (const ui::MenuItem* p = &item; p != nullptr && p->parent() != nullptr; p = p->parent()) {
    if (!p->enabled()) return false;
  }
  return true;
}

}  // namespace

const MenuItemState* MenuItemState::find(const std::string& itemName) const {
  return FindIn(items, itemName);
}

const MenuItemState* PopupRecord::find(const std::string& itemName) const {
  return FindIn(items, itemName);
}

std::vector<std::string> PopupRecord::names() const {
  std::vector<std::string> result;
  for (const MenuItemState& item : items) result.push_back(item.name);
  return result;
}

const PopupRecord* Menus::lastPopup() const { return popups_.empty() ? nullptr : &popups_.back(); }

ui::MenuItem* Menus::track(ui::MenuItem& root, const ui::Window* owner, ui::Point at) {
  PopupRecord record;
  record.at = at;
  record.owner = owner;
  for (const auto& item : root.items()) record.items.push_back(StateOf(*item));
  if (!during_.empty()) {
    const std::function<void()> action = std::move(during_.front());
    during_.pop_front();
    // Counts the popup as open while the action runs, and lowers the count again even if the
    // action throws.
    struct Open {
      int& count;
      explicit Open(int& c) : count(c) { ++count; }
      Open(const Open&) = delete;
      Open& operator=(const Open&) = delete;
      ~Open() { --count; }
    } open(open_);
    action();
  }

  std::optional<std::string> choice;
  if (!script_.empty()) {
    choice = std::move(script_.front());
    script_.pop_front();
  }
  ui::MenuItem* chosen = nullptr;
  if (choice) {
    chosen = root.find(*choice);
    // An unknown name throws before the record is appended, so that popup is missing from
    // popups().
    if (chosen == nullptr) {
      throw std::invalid_argument("the menu has no item named " + *choice);
    }
    if (!Clickable(*chosen)) chosen = nullptr;
  }
  if (chosen != nullptr) record.chosen = chosen->name();
  popups_.push_back(std::move(record));
  return chosen;
}

}  // namespace headless
