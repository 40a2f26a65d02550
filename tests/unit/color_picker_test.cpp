// The colour picker button and its popup on the headless desktop, configured as the settings
// dialogs use it: custom cell "その他の色...", flat, spacing 8, no system colours.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/headless/headless_desktop.h"
#include "resources/texts.h"
#include "ui/input.h"
#include "ui_printers.h"
#include "widgets/color_comb.h"
#include "widgets/color_picker_button.h"

namespace {

using quillo::kCustomCell;
using quillo::kDefaultCell;
using quillo::kNoCell;
using quillo::TColorPickerButton;

// The button is 53 by 22 pixels, and the popup opens one pixel left of it, flush with its bottom
// edge. The placement checks below compare against this origin.
constexpr ui::Rect kButtonBounds{200, 300, 253, 322};
constexpr ui::Point kPopupOrigin{199, 322};
// Colours keep red in the low byte, so this is pure red. It is the value the palette's "赤" cell
// gives.
constexpr ui::Color kRed = 0x0000FF;

// A plain window hosting the button, as the form's custom control will.
class PickerTest : public ::testing::Test, private ui::WindowEvents {
 protected:
  // The host window is created before the button because the button's host callbacks read host_.
  // It takes the button's screen rectangle, and it is shown only after the button has been set up
  // the way the settings dialogs set it up.
  PickerTest() {
    ui::WindowSpec description;
    description.className = "TestDialog";
    description.bounds = kButtonBounds;
    host_ = desktop_.createWindow(description, *this);
    button_ = std::make_unique<TColorPickerButton>(
        desktop_,
        quillo::ColorPickerHost{[this] { return host_->bounds(); }, [this] { host_->repaint(); }});
    button_->SetCustomText(quillo::texts::Of(ui::Language::Japanese).OtherColors);
    button_->Flat = true;
    button_->SetPopupSpacing(8);
    // Counting OnChange lets each test tell a real new choice apart from a close that leaves the
    // colour as it was.
    button_->OnChange = [this] { ++changes_; };
    host_->show();
  }

  // The popup is reached through the button and cast to the headless window, whose bounds,
  // visibility, hint and last canvas the tests read. The tests still query it after it has closed.
  [[nodiscard]] headless::Window& Popup() {
    return dynamic_cast<headless::Window&>(button_->Popup().window());
  }
  [[nodiscard]] headless::Window& Host() { return dynamic_cast<headless::Window&>(*host_); }

  // Press and release go to whichever window the desktop routes them to, by pointer position or by
  // capture, so this one helper clicks both the host and the popup.
  void ClickAt(ui::Point screen) {
    desktop_.moveTo(screen);
    desktop_.press(ui::MouseButton::Left);
    desktop_.release(ui::MouseButton::Left);
  }
  // (226, 311) lies 26 pixels in from the button's left, in its swatch part, and a press there
  // opens the popup.
  void ClickButton() { ClickAt({kButtonBounds.left + 26, kButtonBounds.top + 11}); }
  // A point of the open popup's client area on the screen.
  [[nodiscard]] ui::Point InPopup(ui::Point client) {
    return {Popup().bounds().left + client.x, Popup().bounds().top + client.y};
  }
  // Reads the popup's latest paint. An empty result means that paint never touched the point.
  [[nodiscard]] std::optional<ui::Color> PopupPixel(ui::Point client) {
    return Popup().lastCanvas()->pixel(client);
  }
  [[nodiscard]] ui::Color Sys(ui::SystemColor color) { return desktop_.look().systemColor(color); }

  // The desktop is declared first, so it is destroyed last, after the button and the host window
  // made on it.
  headless::Desktop desktop_;
  std::unique_ptr<ui::Window> host_;
  std::unique_ptr<TColorPickerButton> button_;
  int changes_ = 0;

 private:
  // The button is given the host's whole client size, so host pixels are button pixels.
  void onPaint(ui::Canvas& canvas) override {
    button_->Paint(canvas, {host_->bounds().width(), host_->bounds().height()});
  }
  void onMouseDown(ui::MouseButton b, ui::Modifiers mods, ui::Point client) override {
    button_->MouseDown(b, mods, client);
  }
  void onMouseMove(ui::Modifiers mods, ui::Point client) override {
    button_->MouseMove(mods, client);
  }
  void onMouseUp(ui::MouseButton b, ui::Modifiers mods, ui::Point client) override {
    button_->MouseUp(b, mods, client);
  }
};

TEST_F(PickerTest, PressOpensThePopupBelowTheButtonAndItStaysOpenAfterTheRelease) {
  int dropChanges = 0;
  button_->OnDropChanged = [&] { ++dropChanges; };
  desktop_.moveTo({226, 311});
  desktop_.press(ui::MouseButton::Left);
  EXPECT_TRUE(Popup().visible());
  // 164 = 8 · 18 cells + 2 · 2 edge + 2 · 8 spacing. 124 = 5 rows · 18 + 4 · 2, plus 26 for the
  // custom cell.
  EXPECT_EQ(Popup().bounds(), ui::Rect::fromOriginSize(kPopupOrigin, {164, 124}));
  EXPECT_EQ(desktop_.windows().back(), &Popup()) << "topmost";
  // The release that ends the opening press must not count as a click on a cell. The popup stays
  // open, the button stays down and the popup takes capture back.
  desktop_.release(ui::MouseButton::Left);
  EXPECT_TRUE(Popup().visible());
  EXPECT_TRUE(button_->DroppedDown());
  EXPECT_EQ(button_->ButtonState(), TColorPickerButton::State::Down);
  EXPECT_EQ(desktop_.capture(), &Popup()) << "the popup takes the mouse back after the release";
  EXPECT_EQ(dropChanges, 1);
  EXPECT_EQ(changes_, 0);
}

TEST_F(PickerTest, ChoosingRedClosesSetsTheColourAndRaisesOnChange) {
  ClickButton();
  // Palette cells are 18 pixels square from x = 10, with rows 18 apart. So (19, 49) is the centre
  // of row 2, column 0, which is index 2 · 8 + 0 = 16.
  ClickAt(InPopup({19, 49}));  // "赤", row 2, column 0
  EXPECT_FALSE(Popup().visible());
  EXPECT_FALSE(button_->DroppedDown());
  EXPECT_EQ(button_->SelectionColor(), kRed);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(desktop_.capture(), nullptr);
  // A closed popup is moved out of sight to kParkedLeft, and the window still exists.
  EXPECT_EQ(Popup().bounds().left, quillo::TColorPopup::kParkedLeft);
  // The swatch shows red.
  EXPECT_EQ(Host().lastCanvas()->pixel({10, 10}), kRed);
}

TEST_F(PickerTest, ChoosingTheSelectedColourClosesWithoutOnChange) {
  button_->SetSelectionColor(0x000080);
  // The counter is zeroed after setting the colour, so only the click is measured.
  changes_ = 0;
  ClickButton();
  // Opening marks cell 8, whose centre (19, 31) is one row above red. Clicking the colour that is
  // already selected closes the popup without OnChange.
  EXPECT_EQ(button_->Popup().SelectedIndex(), 8);
  ClickAt(InPopup({19, 31}));  // "濃い赤"
  EXPECT_FALSE(Popup().visible());
  EXPECT_EQ(changes_, 0);
}

TEST_F(PickerTest, EscapeAPressOutsideFocusLossAndDeactivationCloseWithoutChange) {
  // Each way runs on a freshly opened popup. Before each one the pointer rests over red, showing
  // that hovering alone never chooses.
  const std::function<void()> ways[] = {
      [&] { EXPECT_TRUE(button_->KeyDown(ui::keys::Escape, {})); },
      [&] {
        // (20, 20) lies outside both the popup and the host.
        ClickAt({20, 20});
      },
      [&] { ClickButton(); },  // the button itself lies outside the popup
      [&] { button_->FocusLost(); },
      [&] { button_->ApplicationDeactivated(); },
  };
  int way = 0;
  for (const auto& close : ways) {
    ClickButton();
    ASSERT_TRUE(Popup().visible()) << way;
    desktop_.moveTo(InPopup({19, 49}));  // hovering over red changes nothing
    close();
    EXPECT_FALSE(Popup().visible()) << way;
    EXPECT_FALSE(button_->DroppedDown()) << way;
    EXPECT_EQ(desktop_.capture(), nullptr) << way;
    ++way;
  }
  // Through all five closings the selection stays at its starting black.
  EXPECT_EQ(button_->SelectionColor(), 0x000000U);
  EXPECT_EQ(changes_, 0);
}

TEST_F(PickerTest, OpeningMarksTheCellOfTheColour) {
  // A comb built with the popup's own parameters (7 levels, size 63, full intensity) holds the
  // same colours as the popup's cells.
  const quillo::TCombArray comb = quillo::BuildColorComb(7, 63, {1, 1, 1});
  struct Case {
    ui::Color color;
    int selected;
    int height;
    int customIndex;
    const char* what;
  };
  const Case cases[] = {
      {0x000080, 8, 124, 0, "a palette colour"},
      {0xFFFFFF, 39, 124, 0, "the palette before the greys"},
      {quillo::TColorPopup::kColorNone, kNoCell, 124, 0, "none"},
      {quillo::TColorPopup::kColorDefault, kDefaultCell, 124, 0, "default"},
      {0x123456, kNoCell, 124, 0, "in neither the palette nor the comb"},
      {comb[40].color, kCustomCell, 276, 41, "a colour of the comb"},
      {0xE1E1E1, kCustomCell, 276, -2, "a grey of the comb"},
      {ui::SystemColorValue(ui::SystemColor::ButtonFace), kNoCell, 124, 0,
       "a system colour, shown by its current value"},
  };
  // For a comb colour the popup opens already enlarged to 276, in custom mode. Its customIndex is
  // the comb index plus one, and a grey's is negative: 0xE1E1E1 is 225 = (16 − 1) · 15, grey 1, so
  // −2. White matches palette cell 39 before any grey is searched.
  for (const Case& c : cases) {
    button_->SetSelectionColor(c.color);
    ClickButton();
    EXPECT_EQ(button_->Popup().SelectedIndex(), c.selected) << c.what;
    EXPECT_EQ(Popup().bounds(), ui::Rect::fromOriginSize(kPopupOrigin, {164, c.height})) << c.what;
    EXPECT_EQ(button_->Popup().Comb().customIndex(), c.customIndex) << c.what;
    // Escape closes the popup after each case, so every case starts from a closed one.
    button_->KeyDown(ui::keys::Escape, {});
  }
}

TEST_F(PickerTest, SystemColourCellsWhenShown) {
  // With system colours shown the popup grows by 76 pixels. Their cells are numbered on after the
  // 40 palette cells, so ButtonFace is cell 55.
  button_->SetShowSystemColors(true);
  button_->SetSelectionColor(ui::SystemColorValue(ui::SystemColor::ButtonFace));
  ClickButton();
  EXPECT_EQ(button_->Popup().SelectedIndex(), 40 + 15);
  EXPECT_EQ(Popup().bounds().height(), 124 + 76);
  // y = 102 is one pixel inside the first row of system cells. The chosen value lies outside the
  // 24-bit RGB range.
  ClickAt(InPopup({19, 101 + 1}));  // "system color: scroll bar"
  EXPECT_EQ(button_->SelectionColor(), 0x80000000U);
}

TEST_F(PickerTest, OtherColoursEnlargesInPlaceAndTheCombCentreGivesWhite) {
  ClickButton();
  // The custom cell enlarges the open popup in place. It keeps capture, raises no OnChange, and
  // does not close the popup.
  ClickAt(InPopup({40, 109}));  // "その他の色..."
  EXPECT_TRUE(Popup().visible());
  EXPECT_EQ(button_->Popup().SelectedIndex(), kCustomCell);
  EXPECT_EQ(Popup().bounds(), ui::Rect::fromOriginSize(kPopupOrigin, {164, 276}));
  EXPECT_EQ(desktop_.capture(), &Popup());
  EXPECT_EQ(changes_, 0);
  // (73, 187) is the comb's centre: the comb rectangle's corner (10, 124) plus the comb size 63 on
  // each axis.
  EXPECT_EQ(PopupPixel({73, 187}), 0xFFFFFFU) << "the comb shows";

  ClickAt(InPopup({73, 187}));
  EXPECT_FALSE(Popup().visible());
  EXPECT_EQ(button_->SelectionColor(), 0xFFFFFFU);
  EXPECT_EQ(changes_, 1);
}

TEST_F(PickerTest, SliderAndGapsKeepThePopupOpen) {
  button_->ShowHint = true;
  ClickButton();
  ClickAt(InPopup({40, 109}));
  // Half way down the slider: the centre becomes (0.5, 0.5, 0.5).
  desktop_.moveTo(InPopup({140, 135 + 52}));
  EXPECT_EQ(Popup().hint(), "Intensity: 100%");
  desktop_.press(ui::MouseButton::Left);
  desktop_.moveTo(InPopup({141, 135 + 52}));
  EXPECT_EQ(Popup().hint(), "Intensity: 50%");
  desktop_.release(ui::MouseButton::Left);
  EXPECT_TRUE(Popup().visible());
  EXPECT_EQ(PopupPixel({73, 187}), 0x808080U);
  // A press on a gap clears the choice, shows an empty preview frame and keeps the popup open.
  ClickAt(InPopup({11, 125}));
  EXPECT_TRUE(Popup().visible());
  EXPECT_EQ(button_->Popup().Comb().customIndex(), 0);
  // The preview frame (137, 103)-(149, 115) is drawn even while nothing is chosen, and it is empty
  // then.
  bool framed = false;
  for (const headless::DrawOp& op : Popup().lastCanvas()->ops()) {
    if (const auto* frame = std::get_if<headless::FrameRectOp>(&op)) {
      framed = framed || frame->rect == ui::Rect{137, 103, 149, 115};
    }
  }
  EXPECT_TRUE(framed);
  // The grey cell of 50 % is 120; the centre is now 128.
  ClickAt(InPopup({73, 187}));
  // The centre's 128, rather than the grey cell's 120, shows that the comb cell answered. Neither
  // the slider nor the gap raised OnChange.
  EXPECT_EQ(button_->SelectionColor(), 0x808080U);
  EXPECT_EQ(changes_, 1);
}

TEST_F(PickerTest, ADragOverTheCombClosesWithTheCellUnderTheRelease) {
  ClickButton();
  ClickAt(InPopup({40, 109}));
  desktop_.moveTo(InPopup({73, 187}));
  desktop_.press(ui::MouseButton::Left);
  desktop_.moveTo(InPopup({73 + 55, 187}));  // over the magenta corner
  // Once the colour comb holds the drag, it keeps it. Crossing the white grey leaves customIndex
  // at 0, and the release over the magenta corner, 55 right of the centre, chooses magenta.
  desktop_.moveTo(InPopup({21, 257}));       // the white grey: no switch to the grey comb
  EXPECT_EQ(button_->Popup().Comb().customIndex(), 0);
  desktop_.moveTo(InPopup({73 + 55, 187}));
  desktop_.release(ui::MouseButton::Left);
  EXPECT_FALSE(Popup().visible());
  EXPECT_EQ(button_->SelectionColor(), 0xFF00FFU);
}

TEST_F(PickerTest, ReopeningWithAColourOfTheCombShowsItMarked) {
  ClickButton();
  ClickAt(InPopup({40, 109}));
  // The cell 9 pixels right of the centre is on ring 1, towards magenta. Its green is 255 · 5/6 =
  // 212.5, rounded to even 212 = 0xD4, hence 0xFFD4FF.
  ClickAt(InPopup({73 + 9, 187}));  // the first ring's cell right of the centre: (1, 5/6, 1)
  ASSERT_EQ(button_->SelectionColor(), 0xFFD4FFU);
  ClickButton();
  EXPECT_EQ(button_->Popup().SelectedIndex(), kCustomCell);
  EXPECT_EQ(Popup().bounds().height(), 276);
  EXPECT_EQ(PopupPixel({82, 187}), 0xFFD4FFU);
  // The mark at the cell's edge is ~0xFFD4FF within 24 bits, which is 0x002B00.
  EXPECT_EQ(PopupPixel({77, 187}), 0x002B00U) << "the outline is inverted";
  // The preview square shows the chosen colour inside its grey frame.
  EXPECT_EQ(PopupPixel({140, 106}), 0xFFD4FFU);
  EXPECT_EQ(PopupPixel({137, 103}), 0x808080U);
  // The custom cell is the selected one: sunken on the lighter background.
  EXPECT_EQ(PopupPixel({10, 98}), Sys(ui::SystemColor::ButtonShadow));
  EXPECT_EQ(PopupPixel({20, 100}), Sys(ui::SystemColor::ButtonHighlight));
}

TEST_F(PickerTest, KeyboardWalkAndEnter) {
  button_->SetSelectionColor(kRed);
  changes_ = 0;
  ClickButton();
  // The pointer is moved away first so the hover mark starts from the selected red, 16. Right then
  // gives 17, Down adds a row of 8 for 25, Return chooses 25, and a plain letter is not handled.
  desktop_.moveTo({20, 20});  // the hover mark leaves with the pointer
  EXPECT_TRUE(button_->KeyDown(ui::keys::Right, {}));
  EXPECT_EQ(button_->Popup().HoverIndex(), 17);
  button_->KeyDown(ui::keys::Down, {});
  EXPECT_EQ(button_->Popup().HoverIndex(), 25);
  EXPECT_FALSE(button_->KeyDown('A', {}));
  button_->KeyDown(ui::keys::Return, {});
  EXPECT_FALSE(Popup().visible());
  EXPECT_EQ(button_->SelectionColor(), 0x00CCFFU);  // "ｺﾞｰﾙﾄﾞ"
  EXPECT_EQ(changes_, 1);
}

TEST_F(PickerTest, EnterWithoutACellRaisesOnDefaultSelect) {
  int defaults = 0;
  button_->OnDefaultSelect = [&] { ++defaults; };
  button_->SetSelectionColor(0x123456);
  changes_ = 0;
  ClickButton();
  desktop_.moveTo({20, 20});
  // 0x123456 is in no cell and the pointer is away, so no cell is hovered. Space then raises
  // OnDefaultSelect instead of OnChange.
  button_->KeyDown(ui::keys::Space, {});
  EXPECT_EQ(defaults, 1);
  EXPECT_FALSE(Popup().visible());
  EXPECT_EQ(changes_, 0);
}

TEST_F(PickerTest, DropChangingCanVetoTheOpening) {
  button_->OnDropChanging = [](bool& allowed) { allowed = false; };
  ClickButton();
  EXPECT_FALSE(Popup().visible());
  // The veto keeps the popup closed, yet DropDownZone still reports the press.
  EXPECT_FALSE(button_->DroppedDown());
  EXPECT_TRUE(button_->DropDownZone());
}

TEST_F(PickerTest, PopupPaintsCellsMarksAndItsRaisedEdge) {
  button_->SetSelectionColor(0x000080);
  ClickButton();
  desktop_.moveTo({20, 20});
  // Cell 8 (10, 22)-(28, 40): sunken, on the lighter background, its colour square inside.
  EXPECT_EQ(PopupPixel({10, 22}), Sys(ui::SystemColor::ButtonShadow));
  EXPECT_EQ(PopupPixel({27, 39}), Sys(ui::SystemColor::ButtonHighlight));
  EXPECT_EQ(PopupPixel({11, 23}), 0xFFFFFFU);
  EXPECT_EQ(PopupPixel({13, 25}), 0x808080U);
  EXPECT_EQ(PopupPixel({19, 31}), 0x000080U);
  // Other cells on the face colour, no edge.
  EXPECT_EQ(PopupPixel({10, 40}), Sys(ui::SystemColor::ButtonFace));
  EXPECT_EQ(PopupPixel({19, 49}), kRed);
  // The popup's raised edge.
  EXPECT_EQ(PopupPixel({0, 0}), Sys(ui::SystemColor::Light3D));
  EXPECT_EQ(PopupPixel({1, 1}), Sys(ui::SystemColor::ButtonHighlight));
  EXPECT_EQ(PopupPixel({163, 123}), Sys(ui::SystemColor::DarkShadow3D));
  EXPECT_EQ(PopupPixel({162, 122}), Sys(ui::SystemColor::ButtonShadow));
  // The custom cell's etched line and its caption.
  EXPECT_EQ(PopupPixel({20, 94}), Sys(ui::SystemColor::ButtonShadow));
  EXPECT_EQ(PopupPixel({20, 95}), Sys(ui::SystemColor::ButtonHighlight));
  // The caption, placed under the etched line, is the only text the popup paints.
  const auto texts = Popup().lastCanvas()->texts();
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0].text, "その他の色...");
  EXPECT_EQ(texts[0].rect, (ui::Rect{10, 98, 154, 120}));
  // Hovering with the button held shows the pressed look on the hover cell.
  desktop_.moveTo(InPopup({19, 49}));
  // The hovered cell is drawn raised, and sunken while the mouse button is held.
  EXPECT_EQ(PopupPixel({10, 40}), Sys(ui::SystemColor::ButtonHighlight)) << "raised when hovered";
  desktop_.press(ui::MouseButton::Left);
  EXPECT_EQ(PopupPixel({10, 40}), Sys(ui::SystemColor::ButtonShadow)) << "sunken while held";
}

TEST_F(PickerTest, ButtonFramesFollowHotTrackingAndTheFirstPress) {
  button_->SetSelectionColor(kRed);
  const ui::Color highlight = Sys(ui::SystemColor::ButtonHighlight);
  const ui::Color shadow = Sys(ui::SystemColor::ButtonShadow);
  auto pixel = [&](ui::Point p) { return Host().lastCanvas()->pixel(p); };
  auto edges = [&] {
    int n = 0;
    for (const headless::DrawOp& op : Host().lastCanvas()->ops()) {
      n += std::holds_alternative<headless::EdgeOp>(op) ? 1 : 0;
    }
    return n;
  };
  Host().repaint();
  const ui::Color face = Sys(ui::SystemColor::ButtonFace);
  // While the flat button is not hot it draws no frame, only the swatch with its shadow line and
  // the black arrow.
  EXPECT_EQ(pixel({0, 0}), face) << "no frame while not hot, the face as behind the button";
  EXPECT_EQ(pixel({10, 10}), kRed);
  EXPECT_EQ(pixel({3, 3}), shadow);
  EXPECT_EQ(pixel({33, 10}), face);
  EXPECT_EQ(pixel({45, 12}), 0x000000U) << "the arrow";

  // Once hot, the button draws one raised edge, and a separator of shadow and highlight at x 37
  // and 38.
  button_->MouseEnter();
  EXPECT_EQ(edges(), 1) << "before the first press: one raised edge and the separator";
  EXPECT_EQ(pixel({0, 0}), highlight);
  EXPECT_EQ(pixel({37, 10}), shadow);
  EXPECT_EQ(pixel({38, 10}), highlight);

  // While the popup is open there are two edges: the arrow section is sunken, and the arrow shifts
  // one pixel down and right.
  ClickButton();
  EXPECT_EQ(edges(), 2);
  EXPECT_EQ(pixel({38, 0}), shadow) << "the arrow section is sunken while open";
  EXPECT_EQ(pixel({52, 21}), highlight);
  EXPECT_EQ(pixel({46, 14}), 0x000000U) << "the arrow moved down and right";
  button_->KeyDown(ui::keys::Escape, {});
  // After the first press, closing leaves two raised edges, one for the face and one for the arrow
  // section. Leaving with the mouse removes both.
  EXPECT_EQ(edges(), 2) << "after the first press: the face and the arrow section";
  EXPECT_EQ(pixel({38, 0}), highlight);
  EXPECT_EQ(pixel({46, 14}), face);
  button_->MouseLeave();
  EXPECT_EQ(edges(), 0);
}

TEST_F(PickerTest, PlacementFlipsAboveNearTheScreenBottom) {
  // There is no room for the popup below, so it goes above, its bottom on the button's top at 760.
  // Its left moves from 1239 to 1116 = 1280 − 164.
  host_->setBounds({1240, 760, 1293, 782});
  ClickAt({1260, 770});
  EXPECT_EQ(Popup().bounds(), (ui::Rect{1116, 636, 1280, 760}));
  // Enlarged in custom mode, it is placed again by the same rule.
  ClickAt(InPopup({40, 109}));
  // The enlarged popup is placed again by the same rule: 760 − 276 = 484.
  EXPECT_EQ(Popup().bounds(), (ui::Rect{1116, 484, 1280, 760}));
}

TEST_F(PickerTest, ScaledPopupAt144Dpi) {
  // At 144 dpi cells are 27 and spacing is 12. With edge 3 the width is 8 · 27 + 2 · 3 + 2 · 12 =
  // 246.
  desktop_.look().setEdgeWidth(3);
  button_->SetDpi(144);
  ClickButton();
  // 8 · 27 + 2 · 3 + 2 · 12 wide; 5 · 27 + 4 · 3 high plus the custom cell 12 + 14 + 6.
  EXPECT_EQ(Popup().bounds().width(), 246);
  EXPECT_EQ(Popup().bounds().height(), 147 + 26 + 6);
  // (50, 50) falls on row 1, column 1 of the 27-pixel cells, which is palette index 9.
  ClickAt(InPopup({50, 50}));
  EXPECT_EQ(button_->SelectionColor(), quillo::PaletteColor(9));
}

}  // namespace

namespace {

// With Alt, the captions' accelerators choose the default cell or open the comb.
TEST_F(PickerTest, AltAcceleratorsOfTheDefaultAndCustomCaptions) {
  int defaults = 0;
  button_->OnDefaultSelect = [&] { ++defaults; };
  // The '&' marks a caption's accelerator letter, and the letter acts only with Alt. Alt+M does
  // the custom cell's work, and Alt+A chooses the default cell, raising OnDefaultSelect and not
  // OnChange.
  button_->SetDefaultText("自動(&A)");
  button_->SetCustomText("その他の色(&M)...");
  ClickButton();
  const int closedHeight = Popup().bounds().height();
  ui::Modifiers alt;
  alt.alt = true;
  EXPECT_FALSE(button_->KeyDown('M', {})) << "without Alt the letter does nothing";
  EXPECT_TRUE(button_->KeyDown('M', alt));
  EXPECT_TRUE(Popup().visible());
  EXPECT_EQ(button_->Popup().SelectedIndex(), kCustomCell);
  EXPECT_GT(Popup().bounds().height(), closedHeight);
  EXPECT_TRUE(button_->KeyDown('A', alt));
  EXPECT_FALSE(Popup().visible());
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(changes_, 0);
}

}  // namespace

namespace {

TEST_F(PickerTest, NonFlatButtonDrawsPushButtonFrames) {
  // Without the flat look the button always has a push-button frame and no hot tracking. A press
  // sinks only the arrow section.
  button_->Flat = false;
  auto pixel = [&](ui::Point p) { return Host().lastCanvas()->pixel(p); };
  Host().repaint();
  EXPECT_EQ(pixel({0, 0}), Sys(ui::SystemColor::Light3D));
  EXPECT_EQ(pixel({52, 21}), Sys(ui::SystemColor::DarkShadow3D));
  EXPECT_EQ(pixel({36, 5}), Sys(ui::SystemColor::ButtonFace));
  button_->MouseEnter();
  EXPECT_FALSE(button_->MouseInControl()) << "no hot tracking without the flat look";
  ClickButton();
  EXPECT_EQ(pixel({38, 0}), Sys(ui::SystemColor::ButtonShadow)) << "the arrow section pushed";
  EXPECT_EQ(pixel({0, 0}), Sys(ui::SystemColor::Light3D)) << "the face stays up";
}

TEST_F(PickerTest, DisabledButtonIgnoresPressesAndGreysItsArrow) {
  button_->SetEnabled(false);
  EXPECT_EQ(button_->ButtonState(), TColorPickerButton::State::Disabled);
  ClickButton();
  EXPECT_FALSE(Popup().visible());
  EXPECT_FALSE(button_->DropDownZone());
  button_->MouseEnter();
  EXPECT_FALSE(button_->MouseInControl());
  // When disabled, the arrow is drawn in ButtonShadow. Enabling repaints it black.
  EXPECT_EQ(Host().lastCanvas()->pixel({45, 12}), Sys(ui::SystemColor::ButtonShadow));
  button_->SetEnabled(true);
  EXPECT_EQ(button_->ButtonState(), TColorPickerButton::State::Up);
  EXPECT_EQ(Host().lastCanvas()->pixel({45, 12}), 0x000000U);
}

}  // namespace

namespace {

TEST_F(PickerTest, HintsNameTheCellsAndCombHintsGoAfterFiveSeconds) {
  // Palette hints stay. A comb cell's hint clears after exactly 5000 ms (4999 keeps it), and
  // moving to another cell shows that cell's hint. Elsewhere in the section OnHint is asked with
  // cell −1, and its answer does not expire.
  button_->ShowHint = true;
  ClickButton();
  desktop_.moveTo(InPopup({19, 49}));
  EXPECT_EQ(Popup().hint(), "赤");
  desktop_.advance(10000);
  EXPECT_EQ(Popup().hint(), "赤") << "a palette hint stays";
  ClickAt(InPopup({40, 109}));
  desktop_.moveTo(InPopup({73 + 55, 187}));
  EXPECT_EQ(Popup().hint(), "赤: 255, 緑: 0, 青: 255");
  desktop_.advance(4999);
  EXPECT_EQ(Popup().hint(), "赤: 255, 緑: 0, 青: 255");
  desktop_.advance(1);
  EXPECT_EQ(Popup().hint(), "");
  desktop_.moveTo(InPopup({73, 187}));
  EXPECT_EQ(Popup().hint(), "赤: 255, 緑: 255, 青: 255");
  // Elsewhere in the section the button's hint handler answers for cell -1.
  int asked = 0;
  button_->OnHint = [&](int cell, std::string& hint) {
    ++asked;
    EXPECT_EQ(cell, -1);
    hint = "comb";
  };
  desktop_.moveTo(InPopup({11, 125}));
  EXPECT_EQ(Popup().hint(), "comb");
  EXPECT_EQ(asked, 1);
  desktop_.advance(5000);
  EXPECT_EQ(Popup().hint(), "comb") << "only the comb's own hints go";
}

}  // namespace
