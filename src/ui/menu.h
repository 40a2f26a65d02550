#pragma once
// Popup menus: a tree of items kept in portable code, shown by the platform on demand. The items'
// states live here, so a form changes a check mark or an enabled state without touching the
// window system; the platform builds its own menu from the tree each time the menu pops up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace ui {

class MenuItem {
 public:
  MenuItem() = default;  // a root: holds items, shows nothing itself
  MenuItem(std::string name, std::string caption);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  ~MenuItem();

  // Appends an item; an item that has items of its own opens a submenu.
  MenuItem& add(std::string name, std::string caption);
  // Appends a separator line.
  MenuItem& addSeparator(std::string name);

  // The item of that name in this item's subtree (depth first), or null.
  [[nodiscard]] MenuItem* find(const std::string& name);
  [[nodiscard]] const MenuItem* find(const std::string& name) const;

  [[nodiscard]] const std::string& name() const { return name_; }
  // UTF-8; "&" marks the accelerator, "&&" is a literal ampersand.
  [[nodiscard]] const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  [[nodiscard]] bool separator() const { return separator_; }
  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool checked() const { return checked_; }
  // Checking a radio item unchecks the other items of its group under the same parent.
  void setChecked(bool checked);
  // 0: an ordinary item with a check mark; otherwise a radio item of that group (bullet mark).
  [[nodiscard]] int radioGroup() const { return radioGroup_; }
  void setRadioGroup(int group) { radioGroup_ = group; }
  [[nodiscard]] const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
  [[nodiscard]] bool hasSubmenu() const { return !items_.empty(); }
  [[nodiscard]] MenuItem* parent() const { return parent_; }

  // A chosen item runs this once the menu has closed.
  void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
  [[nodiscard]] const std::function<void()>& onClick() const { return onClick_; }

 private:
  std::string name_;
  std::string caption_;
  bool separator_ = false;
  bool enabled_ = true;
  bool checked_ = false;
  int radioGroup_ = 0;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> items_;
  std::function<void()> onClick_;
};

class PopupMenu {
 public:
  PopupMenu() = default;
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  virtual ~PopupMenu() = default;

  [[nodiscard]] MenuItem& items() { return root_; }
  [[nodiscard]] const MenuItem& items() const { return root_; }
  [[nodiscard]] MenuItem* find(const std::string& name) { return root_.find(name); }

  // Shows the menu at the screen point and waits until it closes (a modal loop: other events,
  // timers among them, keep being handled meanwhile). The chosen item's click runs after the menu
  // has gone; the menu object is not touched afterwards, so that click may destroy it.
  void popup(Point screen);

 protected:
  // The platform shows the menu and answers the item the user chose, or null for none.
  virtual MenuItem* track(Point screen) = 0;

 private:
  MenuItem root_;
};

}  // namespace ui
