#include <gtest/gtest.h>

#include <memory>

#include "main_form_fixture.h"
#include "ui/input.h"

namespace quillo::testing {
namespace {

using ModalForms = MainFormTest;

TEST_F(ModalForms, WhileAFormIsOpenTheLinesTakeNoInputButTimersGoOn) {
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  TfrmLine& line = *main->Lines()[0];
  const ui::Rect before = line.Bounds();
  // A click gives the line the keyboard focus before the form opens.
  desktop.setCursor({before.left, before.top + 100});
  ASSERT_NE(desktop.press(ui::MouseButton::Left), nullptr);
  desktop.release(ui::MouseButton::Left);
  ASSERT_EQ(desktop.focus(), &Win(line));
  bool fired = false;
  desktop.forms().onNextModal("TfrmAbout", [&](headless::Form& about) {
    desktop.setCursor({before.left, before.top + 100});
    EXPECT_EQ(desktop.press(ui::MouseButton::Left), nullptr);
    EXPECT_EQ(desktop.moveTo({before.left + 50, before.top + 100}), nullptr);
    EXPECT_EQ(desktop.release(ui::MouseButton::Left), nullptr);
    EXPECT_EQ(desktop.keyDown(ui::keys::Right), nullptr);
    EXPECT_EQ(line.Bounds(), before);
    const std::unique_ptr<ui::Timer> timer =
        desktop.startTimer(100, false, [&fired] { fired = true; });
    desktop.advance(150);
    EXPECT_TRUE(fired);
    about.click("Button1");
  });
  ChooseFromTray("mnuAbout");
  EXPECT_TRUE(fired);
  // Closed: the line takes the mouse again.
  desktop.setCursor({before.left, before.top + 100});
  EXPECT_NE(desktop.press(ui::MouseButton::Left), nullptr);
  desktop.release(ui::MouseButton::Left);
}

}  // namespace
}  // namespace quillo::testing
