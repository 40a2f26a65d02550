/*
 * Keeps the menu tree in memory: each item owns its children through unique pointers and records
 * its parent, which setChecked uses to reach radio siblings. PopupMenu::popup asks the platform's
 * track for a choice and runs a click only for an enabled leaf item.
 */
#include "ui/menu.h"

#include <utility>

namespace ui {

MenuItem::MenuItem(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

MenuItem::~MenuItem() = default;

MenuItem& MenuItem::add(std::string name, std::string caption) {
  items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  // The parent link is set only here, so every added item can find its siblings through it.
  items_.back()->parent_ = this;
  return *items_.back();
}

MenuItem& MenuItem::addSeparator(std::string name) {
  MenuItem& item = add(std::move(name), "-");
  item.separator_ = true;
  return item;
}

MenuItem* MenuItem::find(const std::string& name) {
  return const_cast<MenuItem*>(std::as_const(*this).find(name));
}

const MenuItem* MenuItem::find(const std::string& name) const {
  // Depth first: an item's own subtree is searched before its later siblings, so with duplicate
  // names the first in that order wins.
  for (const auto& item : items_) {
    if (item->name_ == name) return item.get();
    if (const MenuItem* inner = item->find(name)) return inner;
  }
  return nullptr;
}

void MenuItem::setChecked(bool checked) {
  checked_ = checked;
  // Unchecking, an ordinary item (group 0) and a root with no parent clear no sibling.
  if (!checked || radioGroup_ == 0 || parent_ == nullptr) return;
  for (const auto& sibling : parent_->items_) {
    if (sibling.get() != this && sibling->radioGroup_ == radioGroup_) sibling->checked_ = false;
  }
}

void PopupMenu::popup(Point screen) {
  MenuItem* chosen = track(screen);
  if (chosen == nullptr || !chosen->enabled() || chosen->separator() || chosen->hasSubmenu()) {
    return;
  }
  // A copy: the click may destroy the menu, and with it the item that holds the handler.
  std::function<void()> click = chosen->onClick();
  if (click) click();
}

}  // namespace ui
