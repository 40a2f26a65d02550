// The information window: the table of lines, the blue mark that follows the selected row,
// deleting lines, the cursor coordinates and what it does with rows whose lines are gone.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/frm_info.h"
#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model/line_settings.h"
#include "ui/controls.h"

namespace quillo {
namespace {

using Rows = std::vector<std::vector<std::string>>;
namespace msg = ui::tray_messages;

constexpr ui::Color kOwnColor = 0x000000FF;

class InfoWindow : public testing::MainFormTest {
 protected:
  // Lines 1 (vertical at x = 100), 2 (horizontal at y = 50) and 3 (vertical at x = 300).
  void StartWithThreeLines() {
    desktop.setCursor({100, 300});
    Start();
    main->Settings().Template.Color = kOwnColor;
    main->Lines()[0]->ApplySettings(NewLineRecord(main->Settings().Template, aspect::Vertical));
    main->AddLine(NewLineRecord(main->Settings().Template, aspect::Horizontal), ui::Point{0, 50});
    main->AddLine(NewLineRecord(main->Settings().Template, aspect::Vertical), ui::Point{300, 0});
    desktop.runPending();
  }

  // Opens the window from the tray menu; the action runs while it is open.
  void Open(const std::function<void(headless::Form&)>& action) {
    bool ran = false;
    desktop.forms().onNextModal("TfrmInfo", [&](headless::Form& info) {
      ran = true;
      action(info);
    });
    ChooseFromTray("mnuInfo");
    EXPECT_TRUE(ran);
  }

  static ui::ListView& Grid(headless::Form& info) { return info.bind<ui::ListView>("sgrdInfo"); }
  static std::string Caption(headless::Form& info, const std::string& label) {
    return info.bind<ui::Label>(label).caption();
  }
  static bool DeleteEnabled(headless::Form& info) { return info.control("btnDel").enabled(); }

  // The numbers of the lines painted blue now.
  [[nodiscard]] std::vector<std::int32_t> Blue() const {
    std::vector<std::int32_t> blue;
    for (const TfrmLine* line : main->Lines()) {
      if (line->PaintColor() == kSelectedLineColor) blue.push_back(line->LineNumber());
    }
    return blue;
  }
  [[nodiscard]] std::vector<std::int32_t> Numbers() const {
    std::vector<std::int32_t> numbers;
    for (const TfrmLine* line : main->Lines()) numbers.push_back(line->LineNumber());
    return numbers;
  }
};

const Rows kThreeLines = {{"1", "縦", "100", ""}, {"2", "横", "", "50"}, {"3", "縦", "300", ""}};

TEST_F(InfoWindow, ShowsEveryLineWithTheFirstRowSelectedAndNothingBlue) {
  StartWithThreeLines();
  EXPECT_TRUE(Item("mnuInfo").enabled());
  Open([this](headless::Form& info) {
    EXPECT_EQ(Grid(info).columns(), (std::vector<std::string>{"Index", "向き", "X", "Y"}));
    EXPECT_EQ(Grid(info).rows(), kThreeLines);
    EXPECT_EQ(Grid(info).selected(), 0);
    EXPECT_TRUE(Blue().empty());
    EXPECT_TRUE(DeleteEnabled(info));
    EXPECT_EQ(Caption(info, "lblX"), "X =");
    EXPECT_EQ(Caption(info, "lblY"), "Y =");
    EXPECT_EQ(info.bounds().left, 375);
    EXPECT_EQ(info.bounds().top, 207);
    // The tray takes no command while the window is open.
    EXPECT_FALSE(main->TrayIcon1().Enabled());
    const std::size_t popups = desktop.menus().popups().size();
    desktop.tray().notify(main->TrayIcon1().IconID(), msg::kRightDown);
    EXPECT_EQ(desktop.menus().popups().size(), popups);
    info.click("btnOk");
  });
  EXPECT_TRUE(main->TrayIcon1().Enabled());
  EXPECT_EQ(desktop.forms().open(), 0);
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(InfoWindow, TheBlueMarkFollowsTheSelectedRowAndOnlyThatLine) {
  StartWithThreeLines();
  Open([this](headless::Form& info) {
    const std::vector<std::pair<int, std::vector<std::int32_t>>> steps = {
        {1, {2}}, {2, {3}}, {0, {1}}, {2, {3}}};
    for (const auto& [row, blue] : steps) {
      info.selectRow("sgrdInfo", row);
      EXPECT_EQ(Blue(), blue) << "row " << row;
    }
    // The others are in their own colour again, and no record changed.
    for (const TfrmLine* line : main->Lines()) {
      if (line->LineNumber() != 3) {
        EXPECT_EQ(line->PaintColor(), kOwnColor);
      }
      EXPECT_EQ(line->Settings().Color, kOwnColor);
    }
    info.click("btnOk");
  });
}

TEST_F(InfoWindow, WithOneLineDeleteIsDisabledFromTheStart) {
  Start();
  ASSERT_EQ(main->Lines().size(), 1U);
  Open([](headless::Form& info) {
    EXPECT_EQ(Grid(info).rowCount(), 1);
    EXPECT_FALSE(DeleteEnabled(info));
    info.click("btnDel");
    info.click("btnOk");
  });
  EXPECT_EQ(main->Lines().size(), 1U);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

TEST_F(InfoWindow, DeletingDownToOneLineRefillsTheTableAndThenDisablesDelete) {
  StartWithThreeLines();
  Open([this](headless::Form& info) {
    info.click("btnDel");
    desktop.runPending();
    EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(Grid(info).rows(), (Rows{{"2", "横", "", "50"}, {"3", "縦", "300", ""}}));
    EXPECT_TRUE(DeleteEnabled(info));
    info.click("btnDel");
    desktop.runPending();
    EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Grid(info).rows(), (Rows{{"3", "縦", "300", ""}}));
    EXPECT_FALSE(DeleteEnabled(info));
    EXPECT_TRUE(Blue().empty());
    info.click("btnOk");
  });
  EXPECT_EQ(Tip(), "Quillo (現在 1 Line)");
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());  // never the exit question
}

TEST_F(InfoWindow, DeletingTheLastRowMakesTheNewLastRowCurrentWithNothingBlue) {
  StartWithThreeLines();
  Open([this](headless::Form& info) {
    info.selectRow("sgrdInfo", 2);
    ASSERT_EQ(Blue(), (std::vector<std::int32_t>{3}));
    info.click("btnDel");
    desktop.runPending();
    EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Grid(info).rowCount(), 2);
    EXPECT_EQ(Grid(info).selected(), 1);
    EXPECT_TRUE(Blue().empty());
    // The selection goes on from there.
    info.selectRow("sgrdInfo", 0);
    EXPECT_EQ(Blue(), (std::vector<std::int32_t>{1}));
    info.click("btnOk");
  });
}

TEST_F(InfoWindow, ClosingByAnyMeansLeavesNoLineBlue) {
  const std::vector<std::pair<std::string, std::function<void(headless::Form&)>>> closings = {
      {"Ok", [](headless::Form& info) { info.click("btnOk"); }},
      {"close box", [](headless::Form& info) { info.cancel(); }},
  };
  StartWithThreeLines();
  for (const auto& closing : closings) {
    const std::string& name = closing.first;
    const auto& close = closing.second;
    Open([&, this](headless::Form& info) {
      info.selectRow("sgrdInfo", 1);
      ASSERT_EQ(Blue(), (std::vector<std::int32_t>{2})) << name;
      close(info);
    });
    EXPECT_TRUE(Blue().empty()) << name;
    EXPECT_EQ(main->Lines()[1]->PaintColor(), kOwnColor) << name;
    EXPECT_EQ(desktop.forms().open(), 0) << name;
  }
}

TEST_F(InfoWindow, TheCoordinatesFollowTheCursorEveryHalfSecondOnlyWhileOpen) {
  StartWithThreeLines();
  const std::size_t timersBefore = desktop.runningTimers();
  Open([this, timersBefore](headless::Form& info) {
    EXPECT_EQ(desktop.runningTimers(), timersBefore + 1);
    desktop.setCursor({-20, 35});  // a monitor left of the primary one
    desktop.advance(kCursorRefreshMs - 1);
    EXPECT_EQ(Caption(info, "lblX"), "X =");
    desktop.advance(1);
    EXPECT_EQ(Caption(info, "lblX"), "X = -20");
    EXPECT_EQ(Caption(info, "lblY"), "Y = 35");
    desktop.setCursor({640, -7});
    desktop.advance(kCursorRefreshMs - 1);
    EXPECT_EQ(Caption(info, "lblX"), "X = -20");
    desktop.advance(1);
    EXPECT_EQ(Caption(info, "lblX"), "X = 640");
    EXPECT_EQ(Caption(info, "lblY"), "Y = -7");
    info.click("btnOk");
  });
  EXPECT_EQ(desktop.runningTimers(), timersBefore);
  desktop.advance(std::uint64_t{5} *
                  kCursorRefreshMs);  // nothing is left to tick into a window that is gone
}

// Lines erased or added while the window is open, by any other way than its own "削除": the
// table is written afresh with the lines there are, the selection stays on its line while that
// line is there (else the first row, nothing blue, as at the start), and only the selected row's
// line can be blue.
struct RefillCase {
  const char* name;
  std::vector<int> selections;       // rows selected in turn before the change
  std::vector<std::int32_t> closed;  // lines closed behind the window's back
  bool added;                        // then a vertical line added at x = 500
  Rows rows;                         // the table afterwards
  int selected;
  std::vector<std::int32_t> blue;
  bool deleteEnabled;
};

const Rows kLines12 = {{"1", "縦", "100", ""}, {"2", "横", "", "50"}};
const Rows kLines13 = {{"1", "縦", "100", ""}, {"3", "縦", "300", ""}};
const Rows kLines23 = {{"2", "横", "", "50"}, {"3", "縦", "300", ""}};

const std::vector<RefillCase> kRefillCases = {
    {"selected line stays, a row before it goes", {1}, {1}, false, kLines23, 0, {2}, true},
    {"selected line stays, a row after it goes", {1}, {3}, false, kLines12, 1, {2}, true},
    {"selected line goes", {1}, {2}, false, kLines13, 0, {}, true},
    {"selected first line goes", {1, 0}, {1}, false, kLines23, 0, {}, true},
    {"nothing blue as opened", {}, {2}, false, kLines13, 0, {}, true},
    {"a line is added",
     {2},
     {},
     true,
     {{"1", "縦", "100", ""},
      {"2", "横", "", "50"},
      {"3", "縦", "300", ""},
      {"4", "縦", "500", ""}},
     2,
     {3},
     true},
    {"down to the selected line alone", {1}, {1, 3}, false, {{"2", "横", "", "50"}}, 0, {2}, false},
    {"down to another line alone", {2}, {1, 3}, false, {{"2", "横", "", "50"}}, 0, {}, false},
};

TEST_F(InfoWindow, LinesErasedOrAddedMeanwhileRefillTheTableAndKeepTheSelectionOnItsLine) {
  for (const RefillCase& c : kRefillCases) {
    StartWithThreeLines();
    Open([&, this](headless::Form& info) {
      for (const int row : c.selections) info.selectRow("sgrdInfo", row);
      for (const std::int32_t number : c.closed) main->FindLine(number)->Close();
      if (c.added) {
        main->AddLine(NewLineRecord(main->Settings().Template, aspect::Vertical),
                      ui::Point{500, 0});
      }
      desktop.runPending();
      EXPECT_EQ(Grid(info).rows(), c.rows) << c.name;
      EXPECT_EQ(Grid(info).selected(), c.selected) << c.name;
      EXPECT_EQ(Blue(), c.blue) << c.name;
      EXPECT_EQ(DeleteEnabled(info), c.deleteEnabled) << c.name;
      // Every row names the line it shows: another row selected marks that line alone.
      const int last = Grid(info).rowCount() - 1;
      if (last > 0) {
        const int other = c.selected == 0 ? last : 0;
        info.selectRow("sgrdInfo", other);
        const std::int32_t number =
            std::stoi(Grid(info).rows()[static_cast<std::size_t>(other)][0]);
        EXPECT_EQ(Blue(), (std::vector<std::int32_t>{number})) << c.name;
      }
      info.click("btnOk");
    });
    EXPECT_TRUE(Blue().empty()) << c.name;
    Stop();
  }
}

TEST_F(InfoWindow, AfterAnotherSetTookTheScreenARowNamesTheLineItShows) {
  StartWithThreeLines();
  Open([this](headless::Form& info) {
    info.selectRow("sgrdInfo", 1);
    ASSERT_EQ(Blue(), (std::vector<std::int32_t>{2}));
    // Another set takes the screen, as a per-window switch does: its lines are numbered from 1
    // again.
    {
      const bool confirm = main->ConfirmExitOnLastLine;
      main->ConfirmExitOnLastLine = false;
      main->EraseAllLines();
      main->ConfirmExitOnLastLine = confirm;
    }
    desktop.runPending();
    EXPECT_EQ(Grid(info).rowCount(), 0);
    EXPECT_FALSE(DeleteEnabled(info));
    main->AddLine(NewLineRecord(main->Settings().Template, aspect::Vertical), ui::Point{400, 0});
    main->AddLine(NewLineRecord(main->Settings().Template, aspect::Vertical), ui::Point{500, 0});
    desktop.runPending();
    ASSERT_EQ(Numbers(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Grid(info).rows(), (Rows{{"1", "縦", "400", ""}, {"2", "縦", "500", ""}}));
    EXPECT_EQ(Grid(info).selected(), 0);
    EXPECT_TRUE(Blue().empty());
    EXPECT_TRUE(DeleteEnabled(info));
    info.selectRow("sgrdInfo", 1);
    EXPECT_EQ(Blue(), (std::vector<std::int32_t>{2}));
    info.click("btnDel");
    desktop.runPending();
    ASSERT_EQ(main->Lines().size(), 1U);
    EXPECT_EQ(main->Lines()[0]->Bounds().left, 400);  // the line the row showed went
    EXPECT_EQ(Grid(info).rows(), (Rows{{"1", "縦", "400", ""}}));
    info.click("btnOk");
  });
  EXPECT_TRUE(Blue().empty());
}

TEST_F(InfoWindow, AnErrorThatEndsTheWindowLeavesNoLineBlue) {
  StartWithThreeLines();
  const std::size_t timersBefore = desktop.runningTimers();
  desktop.forms().onNextModal("TfrmInfo", [this](headless::Form& info) {
    info.selectRow("sgrdInfo", 1);
    ASSERT_EQ(Blue(), (std::vector<std::int32_t>{2}));
    // A handler inside the window's loop fails: the window ends without its close handler.
    throw std::runtime_error("a handler failed");
  });
  EXPECT_THROW(main->mnuInfoClick(), std::runtime_error);
  EXPECT_TRUE(Blue().empty());
  EXPECT_EQ(main->Lines()[1]->PaintColor(), kOwnColor);
  EXPECT_EQ(desktop.runningTimers(), timersBefore);
  EXPECT_TRUE(main->TrayIcon1().Enabled());
}

TEST_F(InfoWindow, TheMenuItemIsEnabledExactlyWhileLinesExist) {
  StartWithThreeLines();
  EXPECT_TRUE(Item("mnuInfo").enabled());
  desktop.messageBoxes().answer(ui::MessageResult::Yes);
  main->mnuAllEraseLineClick();
  desktop.runPending();
  ASSERT_TRUE(main->Lines().empty());
  EXPECT_FALSE(Item("mnuInfo").enabled());
  main->mnuAddLineClick();
  EXPECT_TRUE(Item("mnuInfo").enabled());
}

// Each tick writes the coordinates, but only a caption that changes goes to the screen: a still
// cursor touches nothing, and a cursor that moved along one axis touches that label alone.
TEST_F(InfoWindow, OnlyACoordinateThatChangedGoesToTheScreen) {
  StartWithThreeLines();
  Open([this](headless::Form& info) {
    const auto updates = [&info] {
      return std::vector<int>{info.updates("lblX"), info.updates("lblY"), info.updates("sgrdInfo"),
                              info.updates("Label1")};
    };
    desktop.setCursor({10, 20});
    desktop.advance(kCursorRefreshMs);
    const std::vector<int> first = updates();
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[1], 1);
    desktop.advance(std::uint64_t{4} * kCursorRefreshMs);
    EXPECT_EQ(updates(), first) << "a still cursor";
    desktop.setCursor({11, 20});
    desktop.advance(kCursorRefreshMs);
    EXPECT_EQ(updates(), (std::vector<int>{2, 1, first[2], first[3]})) << "x alone moved";
    EXPECT_EQ(Caption(info, "lblX"), "X = 11");
    info.click("btnOk");
  });
}

}  // namespace
}  // namespace quillo
