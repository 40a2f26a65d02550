// Which of the program's windows show above which, and the shape a window keeps out of the way of
// the program's dialogs with where the window system would show it above them: the rule, the
// modal windows that tell where they show, and the headless desktop showing it.

#include "ui/window_layers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "main_form_fixture.h"
#include "ui/modal_windows.h"
#include "ui_printers.h"

namespace ui {
namespace {

using L = WindowLayer;

struct OrderCase {
  WindowLayer upper;
  WindowLayer lower;
  bool above;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
  return out << static_cast<int>(c.upper) << " over " << static_cast<int>(c.lower);
}

class LayerOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LayerOrder, EachBandShowsAboveEveryBandBelowIt) {
  EXPECT_EQ(ShowsAbove(GetParam().upper, GetParam().lower), GetParam().above);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerOrder,
    ::testing::Values(OrderCase{L::Line, L::Ordinary, true}, OrderCase{L::Dialog, L::Line, true},
                      OrderCase{L::Dialog, L::Ordinary, true},
                      OrderCase{L::DropDown, L::Line, true},
                      OrderCase{L::DropDown, L::Dialog, true}, OrderCase{L::Line, L::Dialog, false},
                      OrderCase{L::Ordinary, L::Line, false},
                      OrderCase{L::Dialog, L::Dialog, false}, OrderCase{L::Line, L::Line, false}));

TEST(StackingCuts, OnlyWhereTheWindowSystemShowsTheLinesOverTheDialogs) {
  // Windows keeps the order itself: nothing is cut.
  EXPECT_EQ(CutAround(Stacking::ByLayer, L::Dialog, L::Line, 96), std::nullopt);
  // Under a window manager the frame it draws is left out too, scaled with the DPI.
  EXPECT_EQ(CutAround(Stacking::LinesAboveManaged, L::Dialog, L::Line, 96), 8);
  EXPECT_EQ(CutAround(Stacking::LinesAboveManaged, L::Dialog, L::Line, 144), 12);
  EXPECT_EQ(CutAround(Stacking::LinesAboveManaged, L::Dialog, L::Line, 0), 8);
  // Nothing else is cut: the other way round, other bands, windows of other programs.
  EXPECT_EQ(CutAround(Stacking::LinesAboveManaged, L::Line, L::Dialog, 96), std::nullopt);
  EXPECT_EQ(CutAround(Stacking::LinesAboveManaged, L::Dialog, L::Ordinary, 96), std::nullopt);
  EXPECT_EQ(CutAround(Stacking::LinesAboveManaged, L::DropDown, L::Line, 96), std::nullopt);
}

TEST(StackingCuts, OnlyWhereSomethingIsCutDoTheDialogsPlacesMatter) {
  EXPECT_FALSE(CutsAround(Stacking::ByLayer, L::Dialog));
  EXPECT_TRUE(CutsAround(Stacking::LinesAboveManaged, L::Dialog));
  // Nothing is cut around the other bands.
  for (const L band : {L::Ordinary, L::Line, L::DropDown}) {
    EXPECT_FALSE(CutsAround(Stacking::LinesAboveManaged, band)) << static_cast<int>(band);
  }
}

struct SystemWindowCase {
  const char* name;
  ThreadWindowFacts facts;
  bool dialog;
};

std::ostream& operator<<(std::ostream& out, const SystemWindowCase& c) { return out << c.name; }

class SystemWindows : public ::testing::TestWithParam<SystemWindowCase> {};

TEST_P(SystemWindows, TheWindowsTheSystemShowsModallyCountAsDialogs) {
  EXPECT_EQ(SystemDialog(GetParam().facts), GetParam().dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemWindows,
    ::testing::Values(
        SystemWindowCase{"the file dialog, or a box it opens", {true, false, false}, true},
        SystemWindowCase{
            "a drop-down list, a menu or a tip of the dialog", {false, false, false}, false},
        SystemWindowCase{"a dialog of the program, which tells where it shows itself",
                         {true, true, false},
                         false},
        SystemWindowCase{"a window the program had before", {true, false, true}, false},
        SystemWindowCase{"a line the program had before", {false, false, true}, false}));

// A vertical line 20 pixels thick at x 400 over a screen 800 high, and a dialog across it.
constexpr Rect kLine{400, 0, 420, 800};
const Shape kLineShape({ShapeRect{{0, 0, 20, 800}}, ShapeRect{{20, 700, 30, 720}}});
constexpr Rect kDialog{300, 300, 600, 500};

struct BeneathCase {
  const char* what;
  WindowLayer layer;
  Stacking stacking;
  std::vector<ShownWindow> shown;
  std::optional<Shape> own;
  std::optional<Shape> expected;
};

std::ostream& operator<<(std::ostream& out, const BeneathCase& c) { return out << c.what; }

Shape Cut(Shape shape, const std::vector<Rect>& cuts) {
  for (const Rect& r : cuts) shape.cut(r);
  return shape;
}

class Beneath : public ::testing::TestWithParam<BeneathCase> {};

TEST_P(Beneath, TheShapeLeavesOutTheDialogsItWouldCover) {
  const BeneathCase& c = GetParam();
  EXPECT_EQ(ShapeBeneath(c.own, kLine, c.layer, c.shown, c.stacking), c.expected);
}

const Shape kWhole({ShapeRect{{0, 0, 20, 800}}});

INSTANTIATE_TEST_SUITE_P(
    Cases, Beneath,
    ::testing::Values(
        BeneathCase{"a dialog across the line: cut, its frame too, within the window",
                    L::Line,
                    Stacking::LinesAboveManaged,
                    {{1, kDialog, L::Dialog, 96}},
                    kLineShape,
                    Cut(kLineShape, {{0, 292, 20, 508}})},
        BeneathCase{"a dialog at 144 dpi: a frame of 12",
                    L::Line,
                    Stacking::LinesAboveManaged,
                    {{1, kDialog, L::Dialog, 144}},
                    kLineShape,
                    Cut(kLineShape, {{0, 288, 20, 512}})},
        BeneathCase{"a window with no shape of its own is cut out of its whole rectangle",
                    L::Line,
                    Stacking::LinesAboveManaged,
                    {{1, kDialog, L::Dialog, 96}},
                    std::nullopt,
                    Cut(kWhole, {{0, 292, 20, 508}})},
        BeneathCase{"two dialogs, one only reaching the line by its frame",
                    L::Line,
                    Stacking::LinesAboveManaged,
                    {{1, kDialog, L::Dialog, 96}, {2, {425, 50, 700, 90}, L::Dialog, 96}},
                    kLineShape,
                    Cut(kLineShape, {{0, 292, 20, 508}, {17, 42, 20, 98}})},
        BeneathCase{"a dialog beside the line, beyond its frame: nothing cut",
                    L::Line,
                    Stacking::LinesAboveManaged,
                    {{1, {429, 0, 600, 100}, L::Dialog, 96}},
                    kLineShape,
                    kLineShape},
        BeneathCase{"on Windows nothing is cut",
                    L::Line,
                    Stacking::ByLayer,
                    {{1, kDialog, L::Dialog, 96}},
                    kLineShape,
                    kLineShape},
        BeneathCase{"no shape and nothing to cut stays no shape",
                    L::Line,
                    Stacking::LinesAboveManaged,
                    {},
                    std::nullopt,
                    std::nullopt},
        BeneathCase{"a window of no band is never cut",
                    L::Ordinary,
                    Stacking::LinesAboveManaged,
                    {{1, kDialog, L::Dialog, 96}},
                    kLineShape,
                    kLineShape}));

}  // namespace
}  // namespace ui

namespace quillo::testing {
namespace {

// The version box opened from the tray over a line, on the headless desktop that stacks as
// Windows does or as Wine under a window manager does.
class DialogOverLine : public MainFormTest, public ::testing::WithParamInterface<ui::Stacking> {};

TEST_P(DialogOverLine, TheLineLeavesTheDialogsPlaceWhileItIsOpen) {
  desktop.setStacking(GetParam());
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  TfrmLine& line = *main->Lines()[0];
  // Under the middle of the box, which opens centred on the cursor's monitor.
  const ui::Rect screen{0, 0, 1024, 768};
  line.SetPosition(ui::Point{screen.width() / 2, 0});
  desktop.runPending();
  const ui::Rect bounds = Win(line).bounds();
  const auto covers = [&](int y) {
    return Win(line).covers({screen.width() / 2 - bounds.left, y - bounds.top});
  };
  ASSERT_TRUE(covers(384));
  bool ran = false;
  desktop.forms().onNextModal("TfrmAbout", [&](headless::Form& about) {
    ran = true;
    const ui::Rect box = about.bounds();
    ASSERT_LT(box.top, 384);
    ASSERT_GT(box.bottom, 384);
    const bool cut = GetParam() == ui::Stacking::LinesAboveManaged;
    // The box and the frame a window manager draws around it; the line above and below.
    EXPECT_EQ(covers(box.top + 10), !cut);
    EXPECT_EQ(covers(box.top - 8), !cut);
    EXPECT_EQ(covers(box.bottom + 7), !cut);
    EXPECT_TRUE(covers(box.top - 9));
    EXPECT_TRUE(covers(box.bottom + 8));
    // The line's own shape stays what its layout makes; only what it shows leaves the box out.
    EXPECT_TRUE(Win(line).shape().has_value() && Win(line).shape()->cuts().empty());
    EXPECT_EQ(Win(line).shownShape().has_value() && !Win(line).shownShape()->cuts().empty(), cut);
    about.click("Button1");
  });
  ChooseFromTray("mnuAbout");
  EXPECT_TRUE(ran);
  // Closed: the line is whole again.
  EXPECT_TRUE(covers(384));
  EXPECT_EQ(Win(line).shownShape(), Win(line).shape());
}

INSTANTIATE_TEST_SUITE_P(Stackings, DialogOverLine,
                         ::testing::Values(ui::Stacking::ByLayer, ui::Stacking::LinesAboveManaged));

}  // namespace
}  // namespace quillo::testing
