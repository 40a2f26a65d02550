/*
 * Tests the menu model on the headless desktop. Items are built into a tree under a popup menu,
 * found by name at any depth, and kept in radio groups per parent. Showing a popup stores a
 * snapshot of its items in the desktop's menu record and takes one scripted answer; the chosen
 * item's click handler runs after the record is made, and with no answer the menu closes as by
 * Escape. The fixture builds one menu per test and logs the names of clicked items, so each test
 * can check both the record and the log.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "ui_printers.h"

namespace {

// A line window's context menu: a submenu with a radio pair, separators, commands.
class MenuTest : public ::testing::Test {
 protected:
  // Both direction items join radio group 1 and Vertical starts checked, so the pair begins with
  // one checked item and the radio tests start from a known state.
  MenuTest() {
    menu = desktop.createPopupMenu(nullptr);
    ui::MenuItem& root = menu->items();
    Command(root.add("mnuLineOption", "線の設定..."));
    ui::MenuItem& way = root.add("mnuWayOfLine", "線の向き");
    ui::MenuItem& vertical = way.add("mnuVertical", "縦");
    ui::MenuItem& horizontal = way.add("mnuHorizontal", "横");
    vertical.setRadioGroup(1);
    horizontal.setRadioGroup(1);
    vertical.setChecked(true);
    Command(vertical);
    Command(horizontal);
    root.addSeparator("N1");
    Command(root.add("mnuEraseLine", "この線を消す"));
    root.addSeparator("N2");
    Command(root.add("mnuExit", "終了(&X)"));
  }

  // The name is captured by value when the handler is set, so the log entry does not depend on
  // reading the item again after the click.
  void Command(ui::MenuItem& item) {
    item.setOnClick([this, name = item.name()] { clicked.push_back(name); });
  }

  headless::Desktop desktop;
  std::unique_ptr<ui::PopupMenu> menu;
  std::vector<std::string> clicked;
};

TEST_F(MenuTest, ItemsAreFoundByNameAtAnyDepth) {
  ASSERT_NE(menu->find("mnuHorizontal"), nullptr);
  EXPECT_EQ(menu->find("mnuHorizontal")->caption(), "横");
  EXPECT_EQ(menu->find("mnuHorizontal")->parent(), menu->find("mnuWayOfLine"));
  EXPECT_TRUE(menu->find("mnuWayOfLine")->hasSubmenu());
  EXPECT_TRUE(menu->find("N1")->separator());
  EXPECT_EQ(menu->find("mnuNothing"), nullptr);
}

// Only an item with the same group number under the same parent is unchecked: a plain item, a
// group 2 item and a group 1 item under the root all keep their checks.
TEST_F(MenuTest, CheckingARadioItemUnchecksTheOthersOfItsGroupOnly) {
  ui::MenuItem& way = *menu->find("mnuWayOfLine");
  ui::MenuItem& other = way.add("mnuOther", "other");  // a plain item beside the pair
  other.setChecked(true);
  ui::MenuItem& elsewhere = way.add("mnuElsewhere", "elsewhere");  // another group
  elsewhere.setRadioGroup(2);
  elsewhere.setChecked(true);
  // Same group number under another parent.
  ui::MenuItem& outer = menu->items().add("mnuOuter", "outer");
  outer.setRadioGroup(1);
  outer.setChecked(true);

  menu->find("mnuHorizontal")->setChecked(true);
  EXPECT_TRUE(menu->find("mnuHorizontal")->checked());
  EXPECT_FALSE(menu->find("mnuVertical")->checked());
  EXPECT_TRUE(other.checked());
  EXPECT_TRUE(elsewhere.checked());
  EXPECT_TRUE(outer.checked());

  // Unchecking leaves the rest alone.
  menu->find("mnuHorizontal")->setChecked(false);
  // Vertical stays unchecked, so unchecking an item does not restore the one it replaced.
  EXPECT_FALSE(menu->find("mnuVertical")->checked());
}

TEST_F(MenuTest, APopupRecordsWhereAndWhatItShowed) {
  menu->find("mnuEraseLine")->setEnabled(false);
  menu->popup({400, 300});
  const headless::PopupRecord* shown = desktop.menus().lastPopup();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->at, (ui::Point{400, 300}));
  EXPECT_EQ(shown->names(), (std::vector<std::string>{"mnuLineOption", "mnuWayOfLine", "N1",
                                                      "mnuEraseLine", "N2", "mnuExit"}));
  EXPECT_FALSE(shown->find("mnuEraseLine")->enabled);
  EXPECT_TRUE(shown->find("mnuExit")->enabled);
  EXPECT_EQ(shown->find("mnuExit")->caption, "終了(&X)");
  EXPECT_TRUE(shown->find("N2")->separator);
  const headless::MenuItemState* way = shown->find("mnuWayOfLine");
  ASSERT_EQ(way->items.size(), 2U);
  EXPECT_EQ(way->items[0].radioGroup, 1);
  EXPECT_TRUE(way->items[0].checked);
  EXPECT_FALSE(way->items[1].checked);
  // An empty choice marks a popup that closed with no scripted answer.
  EXPECT_EQ(shown->chosen, "");
  EXPECT_TRUE(clicked.empty()) << "nothing scripted: closed as by Escape";

  // The record is a snapshot: later changes do not rewrite it.
  menu->find("mnuHorizontal")->setChecked(true);
  EXPECT_TRUE(desktop.menus().lastPopup()->find("mnuVertical")->checked);
}

// The three scripted answers are used one per popup, in order; the escaped popup records an empty
// choice and runs nothing, and no answers remain once all three are used.
TEST_F(MenuTest, TheChosenItemRunsAfterTheMenuCloses) {
  desktop.menus().chooseNext("mnuHorizontal");
  desktop.menus().escapeNext();
  desktop.menus().chooseNext("mnuExit");
  menu->popup({0, 0});
  menu->popup({0, 0});
  menu->popup({0, 0});
  EXPECT_EQ(clicked, (std::vector<std::string>{"mnuHorizontal", "mnuExit"}));
  ASSERT_EQ(desktop.menus().popups().size(), 3U);
  EXPECT_EQ(desktop.menus().popups()[0].chosen, "mnuHorizontal");
  EXPECT_EQ(desktop.menus().popups()[1].chosen, "");
  EXPECT_FALSE(desktop.menus().scriptLeft());
}

// A disabled item, a separator, a submenu's parent item and an item under a disabled submenu each
// record no choice, even though mnuVertical itself is enabled.
TEST_F(MenuTest, ItemsThatCannotBeClickedRunNothing) {
  menu->find("mnuEraseLine")->setEnabled(false);
  menu->find("mnuWayOfLine")->setEnabled(false);
  for (const char* name : {"mnuEraseLine", "N1", "mnuWayOfLine", "mnuVertical"}) {
    desktop.menus().chooseNext(name);
    menu->popup({0, 0});
    EXPECT_EQ(desktop.menus().lastPopup()->chosen, "") << name;
  }
  EXPECT_TRUE(clicked.empty());
}

// A scripted name the menu does not contain makes popup throw, and no handler runs.
TEST_F(MenuTest, ChoosingAnItemTheMenuLacksIsATestMistake) {
  desktop.menus().chooseNext("mnuNothing");
  EXPECT_THROW(menu->popup({0, 0}), std::invalid_argument);
  EXPECT_TRUE(clicked.empty());
}

// The handler destroys the menu while popup on it is still running, so this passes only if popup
// does not use the menu after the command returns.
TEST_F(MenuTest, ACommandMayDestroyItsOwnMenu) {
  menu->find("mnuExit")->setOnClick([this] {
    menu.reset();
    clicked.push_back("gone");
  });
  desktop.menus().chooseNext("mnuExit");
  menu->popup({0, 0});
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(clicked, std::vector<std::string>{"gone"});
}

// NoEvents overrides nothing; the window only needs an events object in order to serve as the
// popup's owner.
TEST_F(MenuTest, TheOwnerWindowIsRecorded) {
  class NoEvents final : public ui::WindowEvents {};
  NoEvents events;
  auto window = desktop.createWindow({}, events);
  auto owned = desktop.createPopupMenu(window.get());
  owned->items().add("a", "a");
  owned->popup({1, 2});
  EXPECT_EQ(desktop.menus().lastPopup()->owner, window.get());
}

}  // namespace
