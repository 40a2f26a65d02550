// Where forms and message boxes open on a desktop of several monitors: centred on the monitor of
// the mouse cursor, the information window at its offset from that monitor's top-left, the line
// settings dialog on its line's monitor; each inside its monitor's work area and laid out for
// that monitor's DPI. On one monitor every place is what it always was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/frm_line_option.h"
#include "dialogs/line_option_layout.h"
#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "model/line_settings.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_form.h"
#include "recording_line_host.h"
#include "resources/form_layouts.h"
#include "ui/form.h"
#include "ui/form_geometry.h"
#include "ui/monitors.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using ui::Monitor;
using ui::Point;
using ui::Rect;
using ui::Size;

// The primary monitor of every layout: 1280 × 800 with a task bar of 40 at the bottom.
Monitor Primary() {
  return {.name = "primary",
          .bounds = {0, 0, 1280, 800},
          .workArea = {0, 0, 1280, 760},
          .primary = true,
          .dpi = 96};
}

Monitor Other(Rect bounds, Rect workArea, int dpi) {
  return {.name = "other", .bounds = bounds, .workArea = workArea, .primary = false, .dpi = dpi};
}

// A desktop of two monitors, the primary first.
struct Layout {
  const char* name;
  Monitor other;
};

const Layout kLayouts[] = {
    {"RightOfPrimary", Other({1280, 0, 2304, 768}, {1280, 0, 2304, 768}, 96)},
    {"RightOfPrimaryAt144Dpi", Other({1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}, 144)},
    {"LeftOfPrimary", Other({-1024, 0, 0, 768}, {-1024, 0, 0, 768}, 96)},
    {"LeftOfPrimaryAt120DpiWithATaskBarOnTheLeft",
     Other({-1600, -100, 0, 1100}, {-1540, -100, 0, 1100}, 120)},
    {"AbovePrimary", Other({0, -900, 1600, 0}, {0, -900, 1600, -30}, 192)},
    {"BelowPrimaryOffset", Other({300, 800, 1100, 1400}, {300, 830, 1100, 1400}, 96)},
    {"SmallerOnTheRightLowerDown", Other({1280, 400, 1920, 880}, {1280, 400, 1920, 880}, 120)},
};

Point Centre(const Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The headless frame around a client area.
Size Outer(Size client96, int dpi) {
  return {
      ui::ScaleToDpi(client96.width, dpi) + 2 * headless::Forms::kBorder,
      ui::ScaleToDpi(client96.height, dpi) + headless::Forms::kCaption + headless::Forms::kBorder};
}

// ---- The rule, in portable code -----------------------------------------------------------------

struct CentreCase {
  const char* name;
  Monitor monitor;
  Size window;
  Point expected;
};

// A list view column is its layout width at the DPI, widened to its header's text and margins:
// the information window's 32-pixel columns read "Index" whole.
TEST(FormPlacement, AListColumnIsNeverNarrowerThanItsHeader) {
  struct Case {
    int width;
    int text;
    int dpi;
    int expected;
  };
  for (const Case& c : {Case{32, 8, 96, 32},      // "X": the layout's width
                        Case{32, 20, 96, 32},     // just fits with its margins
                        Case{32, 28, 96, 40},     // "Index": widened
                        Case{32, 28, 144, 48},    // 48 scaled, and 28 + 18 is less
                        Case{32, 42, 144, 60},    // the text at 144 dpi, with 18 of margins
                        Case{32, -1, 96, 32}}) {  // no measure: the layout's width
    EXPECT_EQ(ui::ListColumnWidth(c.width, c.text, c.dpi), c.expected)
        << c.width << " " << c.text << " " << c.dpi;
  }
}

TEST(FormPlacement, AWindowIsCentredOnItsMonitorAndKeptInsideTheWorkArea) {
  const CentreCase cases[] = {
      // One monitor: the middle of the screen, as always.
      {"Primary", Primary(), {379, 228}, {450, 286}},
      {"RightOf", Other({1280, 0, 2304, 768}, {1280, 0, 2304, 768}, 96), {379, 228}, {1602, 270}},
      {"LeftOfNegative",
       Other({-1024, 0, 0, 768}, {-1024, 0, 0, 768}, 96),
       {379, 228},
       {-702, 270}},
      {"AboveNegative",
       Other({0, -900, 1600, 0}, {0, -900, 1600, -30}, 96),
       {379, 228},
       {610, -564}},
      // A short work area pushes the window up from the task bar.
      {"ShortWorkArea",
       Other({1280, 0, 1920, 300}, {1280, 0, 1920, 200}, 96),
       {379, 228},
       {1410, 0}},
      // A task bar on the left pushes it right.
      {"TaskBarLeft", Other({-400, 0, 0, 600}, {-240, 0, 0, 600}, 96), {379, 228}, {-240, 186}},
      // Larger than the work area: its top-left corner stays inside.
      {"LargerThanTheMonitor",
       Other({1280, 100, 1580, 300}, {1280, 100, 1580, 300}, 96),
       {379, 228},
       {1280, 100}},
  };
  for (const CentreCase& c : cases) {
    EXPECT_EQ(ui::CentredOnMonitor(c.monitor, c.window), c.expected) << c.name;
  }
}

TEST(FormPlacement, AFormOpensOnTheMonitorOfItsAnchorElseOfTheCursor) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const std::vector<Monitor> monitors{Primary(), layout.other};
    const Point onOther = Centre(layout.other.bounds);
    const Point onPrimary{100, 100};
    const ui::FormSpec centred = layouts::GeneralOption(quillo::texts::Of(ui::Language::Japanese));
    const ui::FormSpec info = layouts::Info(quillo::texts::Of(ui::Language::Japanese));
    const ui::FormSpec explicitly = layouts::LineOption(quillo::texts::Of(ui::Language::Japanese));
    EXPECT_EQ(ui::OpeningMonitor(centred, std::nullopt, monitors, onOther).name, "other");
    EXPECT_EQ(ui::OpeningMonitor(centred, std::nullopt, monitors, onPrimary).name, "primary");
    EXPECT_EQ(ui::OpeningMonitor(info, std::nullopt, monitors, onOther).name, "other");
    // The anchor wins over the cursor.
    EXPECT_EQ(ui::OpeningMonitor(centred, onPrimary, monitors, onOther).name, "primary");
    EXPECT_EQ(ui::OpeningMonitor(explicitly, onOther, monitors, onPrimary).name, "other");
    // A cursor off every monitor (a monitor just gone): the nearest one.
    const Point beyond{layout.other.bounds.right + 5000, layout.other.bounds.top + 10};
    EXPECT_EQ(ui::OpeningMonitor(centred, std::nullopt, monitors, beyond).name,
              layout.other.bounds.right > 1280 ? "other" : "primary");
  }
}

TEST(FormPlacement, TheInformationWindowKeepsItsOffsetFromItsMonitorsTopLeft) {
  const ui::FormSpec info = layouts::Info(quillo::texts::Of(ui::Language::Japanese));
  const Size outer{252, 205};
  EXPECT_EQ(ui::OpeningPlace(info, Primary(), outer), (Point{375, 207}));
  EXPECT_EQ(ui::OpeningPlace(info, Other({1280, 0, 2304, 768}, {1280, 0, 2304, 768}, 96), outer),
            (Point{1655, 207}));
  EXPECT_EQ(ui::OpeningPlace(info, Other({-1024, -200, 0, 568}, {-1024, -200, 0, 568}, 96), outer),
            (Point{-649, 7}));
  // A monitor too small for the offset: the window stays inside its work area.
  EXPECT_EQ(ui::OpeningPlace(info, Other({1280, 0, 1780, 350}, {1280, 0, 1780, 320}, 96), outer),
            (Point{1528, 115}));
}

// ---- The forms of the tray, on the headless desktop ---------------------------------------------

class TrayForms : public testing::MainFormTest {
 protected:
  void UseLayout(const Layout& layout) {
    desktop.setMonitors({Primary(), layout.other});
    desktop.setCursor(Centre(layout.other.bounds));
  }

  // Opens the form of the tray command and hands it to the check while it is open.
  void Open(const std::string& item, const std::string& className,
            const std::function<void(headless::Form&)>& check) {
    bool ran = false;
    desktop.forms().onNextModal(className, [&](headless::Form& f) {
      ran = true;
      check(f);
      f.cancel();
    });
    ChooseFromTray(item);
    EXPECT_TRUE(ran) << className;
  }
};

TEST_F(TrayForms, CentredFormsOpenOnTheCursorsMonitorAtItsDpi) {
  struct Form {
    const char* item;
    const char* className;
    Size client;
  };
  const Form forms[] = {{"mnuGeneralOption", "TfrmGeneralOption", {373, 203}},
                        {"mnuExtra", "TfrmExtraOption", {281, 267}},
                        {"mnuAbout", "TfrmAbout", {317, 109}}};
  Start();
  for (const Layout& layout : kLayouts) {
    UseLayout(layout);
    for (const Form& form : forms) {
      SCOPED_TRACE(std::string(layout.name) + " " + form.className);
      Open(form.item, form.className, [&](headless::Form& f) {
        const Rect b = f.bounds();
        EXPECT_EQ(f.monitor().name, "other");
        EXPECT_EQ(f.dpi(), layout.other.dpi);
        EXPECT_EQ((Size{b.width(), b.height()}), Outer(form.client, layout.other.dpi));
        EXPECT_TRUE(Inside(b, layout.other.workArea)) << ::testing::PrintToString(b);
        // Centred on the monitor, as far as its work area lets it.
        const Rect& m = layout.other.bounds;
        EXPECT_EQ((Point{b.left, b.top}),
                  ui::KeepInside(
                      {m.left + (m.width() - b.width()) / 2, m.top + (m.height() - b.height()) / 2},
                      {b.width(), b.height()}, layout.other.workArea));
      });
    }
  }
}

TEST_F(TrayForms, OnThePrimaryMonitorTheFormsOpenWhereTheyAlwaysDid) {
  desktop.setCursor({300, 300});
  Start();
  Open("mnuGeneralOption", "TfrmGeneralOption", [](headless::Form& f) {
    EXPECT_EQ(f.bounds(), (Rect{322, 270, 701, 498}));
    EXPECT_EQ(f.dpi(), 96);
  });
  Open("mnuInfo", "TfrmInfo", [](headless::Form& f) {
    EXPECT_EQ(f.bounds(), (Rect{375, 207, 627, 412}));
  });
  // The same with a second monitor beside the primary.
  desktop.setMonitors({Monitor{.name = "primary",
                               .bounds = {0, 0, 1024, 768},
                               .workArea = {0, 0, 1024, 740},
                               .primary = true},
                       Other({1024, 0, 2048, 768}, {1024, 0, 2048, 768}, 144)});
  Open("mnuGeneralOption", "TfrmGeneralOption", [](headless::Form& f) {
    EXPECT_EQ(f.bounds(), (Rect{322, 270, 701, 498}));
    EXPECT_EQ(f.dpi(), 96);
  });
  Open("mnuInfo", "TfrmInfo", [](headless::Form& f) {
    EXPECT_EQ(f.bounds(), (Rect{375, 207, 627, 412}));
  });
}

TEST_F(TrayForms, TheInformationWindowOpensOnTheCursorsMonitorAtItsDpi) {
  Start();
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    UseLayout(layout);
    Open("mnuInfo", "TfrmInfo", [&](headless::Form& f) {
      const Rect b = f.bounds();
      EXPECT_EQ(f.monitor().name, "other");
      EXPECT_EQ(f.dpi(), layout.other.dpi);
      EXPECT_EQ((Size{b.width(), b.height()}), Outer({246, 180}, layout.other.dpi));
      EXPECT_EQ(ui::KeepInside({layout.other.bounds.left + 375, layout.other.bounds.top + 207},
                               {b.width(), b.height()}, layout.other.workArea),
                (Point{b.left, b.top}));
      EXPECT_TRUE(Inside(b, layout.other.workArea)) << ::testing::PrintToString(b);
    });
  }
}

TEST_F(TrayForms, MessageBoxesOpenOnTheCursorsMonitor) {
  Start();
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    UseLayout(layout);
    // The exit question of the last line, erased from its own menu with the cursor on it.
    main->AddLine(NewLineRecord(main->Settings().Template, aspect::Vertical),
                  Centre(layout.other.bounds));
    desktop.runPending();
    while (main->Lines().size() > 1) main->Lines()[0]->Close();
    desktop.runPending();
    desktop.messageBoxes().answer(ui::MessageResult::No);
    main->Lines()[0]->Close();
    desktop.runPending();
    ASSERT_FALSE(desktop.messageBoxes().shown().empty());
    EXPECT_EQ(desktop.messageBoxes().shown().back().monitor.name, "other");
    EXPECT_EQ(desktop.messageBoxes().shown().back().monitor.dpi, layout.other.dpi);
  }
  desktop.setCursor({10, 10});
  main->AddLine(NewLineRecord(main->Settings().Template, aspect::Vertical), ui::Point{10, 10});
  desktop.messageBoxes().answer(ui::MessageResult::No);
  main->Lines()[0]->Close();
  desktop.runPending();
  EXPECT_EQ(desktop.messageBoxes().shown().back().monitor.name, "primary");
}

// ---- The line settings dialog on its line's monitor ---------------------------------------------

TEST(LineOptionPlacement, ClampsAtTheLinesMonitorEdgeInsteadOfZero) {
  const Size dialog{367, 167};
  struct Case {
    const char* name;
    LineOptionPlaceInput in;
    Point expected;
  };
  const Rect left{-1024, 0, 0, 768};
  const Rect above{0, -900, 1600, -30};
  const Case cases[] = {
      // A vertical line just off the left edge of a monitor left of the primary.
      {"VerticalOffTheLeftMonitorsLeft",
       {{-1030, 400}, left, dialog, {-1030, 0}, 10, 0, {-1024, 0}},
       {-1024, 317}},
      {"VerticalOnTheLeftMonitor",
       {{-700, 400}, left, dialog, {-700, 0}, 10, 0, {-1024, 0}},
       {-700, 317}},
      {"VerticalNearTheLeftMonitorsRightEdge",
       {{-100, 400}, left, dialog, {-100, 0}, 10, 0, {-1024, 0}},
       {-367, 317}},
      // A horizontal line just above the top of a monitor above the primary.
      {"HorizontalAboveTheUpperMonitorsTop",
       {{800, -905}, above, dialog, {0, -905}, 10, 1, {0, -900}},
       {617, -900}},
      {"HorizontalOnTheUpperMonitor",
       {{800, -600}, above, dialog, {0, -600}, 10, 1, {0, -900}},
       {617, -600}},
      {"HorizontalNearTheUpperMonitorsBottom",
       {{1500, -50}, above, dialog, {0, -50}, 15, 1, {0, -900}},
       {1203, -197}},
      // The primary: the edge is 0, as always.
      {"VerticalOffThePrimarysLeft",
       {{-5, 400}, {0, 0, 1280, 760}, dialog, {-5, 0}, 10, 0, {0, 0}},
       {0, 317}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceNearLine(c.in), c.expected) << c.name;
}

class LineOptionOnMonitors : public ::testing::Test {
 protected:
  std::unique_ptr<TfrmLine> Make(const LineSettings& s, Point at) {
    auto line = std::make_unique<TfrmLine>(desktop, host, s);
    line->SetPosition(at);
    line->Show();
    return line;
  }

  headless::Desktop desktop;
  testing::RecordingLineHost host{desktop};
};

TEST_F(LineOptionOnMonitors, TheDialogOpensOnItsLinesMonitorAtItsDpi) {
  int onOther = 0;
  for (const Layout& layout : kLayouts) {
    for (const std::int32_t direction : {aspect::Vertical, aspect::Horizontal}) {
      SCOPED_TRACE(std::string(layout.name) + (direction == aspect::Vertical ? " |" : " -"));
      const std::vector<Monitor> monitors{Primary(), layout.other};
      desktop.setMonitors(monitors);
      const Rect& work = layout.other.workArea;
      // A line a third of the way into the other monitor; the cursor on the primary.
      LineSettings s;
      s.Aspect = direction;
      auto line = Make(s, {work.left + work.width() / 3, work.top + work.height() / 3});
      desktop.setCursor({10, 10});
      const Rect lineBounds = line->Bounds();
      const Monitor expected = line->Monitor();
      TfrmLineOption dialog(desktop, *line, quillo::texts::Of(ui::Language::Japanese));
      bool ran = false;
      desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
        ran = true;
        const Rect b = f.bounds();
        EXPECT_EQ(f.monitor(), expected);
        EXPECT_EQ(f.dpi(), expected.dpi);
        EXPECT_EQ((Size{b.width(), b.height()}), Outer({361, 142}, expected.dpi));
        EXPECT_TRUE(Inside(b, expected.workArea)) << ::testing::PrintToString(b);
        if (direction == aspect::Vertical) {
          EXPECT_EQ(b.left, std::min(lineBounds.left, expected.workArea.right - b.width()));
        } else {
          EXPECT_EQ(b.top, std::min(lineBounds.top, expected.workArea.bottom - b.height()));
        }
        f.click("btnOk");
      });
      dialog.ShowModal();
      EXPECT_TRUE(ran);
      // The line keeps its pixels whatever the DPI of its monitor.
      EXPECT_EQ(line->Bounds(), lineBounds);
      if (expected.name == "other") ++onOther;
    }
  }
  // At least the lines on the monitors right of the primary are on the other monitor.
  EXPECT_GE(onOther, 2);
}

// Knob sizes come from the settings file unchecked: the largest one still leaves the dialog on
// the line's monitor, pushed back from the right edge of its work area.
TEST_F(LineOptionOnMonitors, AHugeKnobSizeKeepsTheDialogInTheWorkArea) {
  const Rect work = Primary().workArea;
  desktop.setMonitors({Primary(), Other({1280, 0, 2304, 768}, {1280, 0, 2304, 738}, 96)});
  LineSettings s;
  s.Aspect = aspect::Horizontal;
  s.KnobSize = INT32_MAX;
  auto line = Make(s, {300, 400});
  desktop.setCursor({work.right - 1, 400});
  TfrmLineOption dialog(desktop, *line, quillo::texts::Of(ui::Language::Japanese));
  bool ran = false;
  desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
    ran = true;
    EXPECT_EQ(f.monitor().name, Primary().name);
    const Rect b = f.bounds();
    EXPECT_TRUE(Inside(b, work)) << ::testing::PrintToString(b);
    EXPECT_EQ(b.left, work.left);
    f.click("btnCancel");
  });
  dialog.ShowModal();
  EXPECT_TRUE(ran);
}

TEST_F(LineOptionOnMonitors, TheColourPopupDropsDownOnTheDialogsMonitor) {
  struct Case {
    const char* name;
    Monitor other;
    std::int32_t lineX;
  };
  const Case cases[] = {
      {"NearTheRightEdgeOfAMonitorRightOfThePrimary",
       Other({1280, 0, 2304, 768}, {1280, 0, 2304, 768}, 96), 2000},
      {"OnAMonitorRightOfThePrimaryAt144Dpi",
       Other({1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}, 144), 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.setMonitors({Primary(), c.other});
    auto line = Make(LineSettings{}, {c.lineX, 0});
    desktop.setCursor({c.lineX, 300});
    TfrmLineOption dialog(desktop, *line, quillo::texts::Of(ui::Language::Japanese));
    desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
      f.mouseDown("cbtnLineColor", {10, 10});
      f.mouseUp("cbtnLineColor", {10, 10});
      ASSERT_TRUE(dialog.LineColorButton().DroppedDown());
      const Rect popup = dialog.LineColorButton().Popup().window().bounds();
      const Rect button = f.control("cbtnLineColor").screenRect();
      EXPECT_TRUE(Inside(popup, c.other.bounds)) << ::testing::PrintToString(popup);
      EXPECT_EQ(popup.top, button.bottom);
      EXPECT_LE(popup.left, button.left);
      f.pressEscape();
      f.click("btnOk");
    });
    dialog.ShowModal();
  }
}

}  // namespace
}  // namespace quillo
