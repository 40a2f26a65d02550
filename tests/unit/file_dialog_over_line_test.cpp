// The system's file dialog of an export over a line, on the headless desktop that stacks as
// Windows does or as Wine under a window manager does: the line leaves out the dialog's place and
// the frame around it while the dialog is open, and takes it back once the dialog has left the
// screen.

#include <gtest/gtest.h>

#include "main_form_fixture.h"
#include "ui/window_layers.h"

namespace quillo::testing {
namespace {

class FileDialogOverLine : public MainFormTest,
                           public ::testing::WithParamInterface<ui::Stacking> {};

TEST_P(FileDialogOverLine, TheLineLeavesTheFileDialogsPlaceWhileItIsOpen) {
  desktop.setStacking(GetParam());
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  TfrmLine& line = *main->Lines()[0];
  line.SetPosition(ui::Point{500, 0});
  desktop.runPending();
  const ui::Rect bounds = Win(line).bounds();
  const auto covers = [&](int y) { return Win(line).covers({500 - bounds.left, y - bounds.top}); };
  const ui::Rect dialog{300, 200, 800, 600};
  desktop.fileDialogs().showAt(dialog);
  const bool cut = GetParam() == ui::Stacking::LinesAboveManaged;
  bool ran = false;
  desktop.fileDialogs().duringNext([&] {
    ran = true;
    // The dialog and the frame a window manager draws around it; the line above and below.
    EXPECT_EQ(covers(400), !cut);
    EXPECT_EQ(covers(dialog.top - 8), !cut);
    EXPECT_EQ(covers(dialog.bottom + 7), !cut);
    EXPECT_TRUE(covers(dialog.top - 9));
    EXPECT_TRUE(covers(dialog.bottom + 8));
  });
  desktop.fileDialogs().cancelNext();
  ChooseFromTray("mnuSaveToLineDat");
  EXPECT_TRUE(ran);
  EXPECT_EQ(desktop.fileDialogs().pendingAnswers(), 0U);
  // Gone from the screen: the line takes the place back.
  EXPECT_TRUE(covers(400));
  EXPECT_EQ(Win(line).shownShape(), Win(line).shape());
}

INSTANTIATE_TEST_SUITE_P(Stackings, FileDialogOverLine,
                         ::testing::Values(ui::Stacking::ByLayer, ui::Stacking::LinesAboveManaged));

}  // namespace
}  // namespace quillo::testing
