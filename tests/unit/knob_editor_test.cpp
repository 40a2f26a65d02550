/*
 * Checks KnobSettingsEditor, which shows a LineSettings record's knob size, shape, positions,
 * visibility and thickness in the controls of a dialog form and reads them back. The KnobEditor
 * fixture builds a Japanese form from either layout on a headless desktop and attaches a fresh
 * editor, so each case runs against both layouts. Fill sets the controls, SelectKnobType changes
 * the highlighted shape panel, ConfirmThickness clamps a typed thickness, and ReadInto writes the
 * values back. The last test drives both real dialogs through the main-form fixture and requires
 * them to keep the same thickness.
 */
#include "dialogs/knob_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frm_line_option.h"
#include "line/frm_line.h"
#include "main_form_fixture.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_form.h"
#include "resources/form_layouts.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quillo {
namespace {

// A layout's name, for traces, plus the function that builds its form spec from a text table.
struct Layout {
  const char* name;
  ui::FormSpec (*make)(const texts::Texts&);
};
const std::vector<Layout> kLayouts = {{"line", layouts::LineOption},
                                      {"general", layouts::GeneralOption}};

// The editor over the knob controls of one dialog's layout, on a form not yet shown.
class KnobEditor : public ::testing::Test {
 protected:
  void Use(const Layout& layout) {
    // The old editor is dropped before the form it was built over is replaced, so it never refers
    // to a destroyed form.
    editor.reset();
    form = desktop.createForm(layout.make(texts::Of(ui::Language::Japanese)));
    editor = std::make_unique<KnobSettingsEditor>(*form);
  }
  template <typename ControlType>
  ControlType& Get(const std::string& name) {
    return form->bind<ControlType>(name);
  }
  // Returns the index, 0 to 2, of the single shape panel painted kHighlightColor, or -1 when none
  // is; two highlighted panels fail the test.
  int Highlighted() {
    int found = -1;
    for (int i = 0; i < 3; ++i) {
      if (Get<ui::Panel>("pnlKnob" + std::to_string(i)).color() == ui::kHighlightColor) {
        EXPECT_EQ(found, -1) << "two panels highlighted";
        found = i;
      }
    }
    return found;
  }

  headless::Desktop desktop;
  std::unique_ptr<ui::Form> form;
  std::unique_ptr<KnobSettingsEditor> editor;
};

// Fields come in groups of four: the record's values, what Fill should show (-1 means no item or
// panel chosen), and what ReadInto should write back.
struct MappingCase {
  const char* name;
  int knobSize, knobType, hPos, vPos;    // in the record
  int sizeItem, panel, hItem, vItem;     // what the controls show
  int sizeBack, typeBack, hBack, vBack;  // what reading them back writes
};

TEST_F(KnobEditor, ShowsTheRecordAndReadsItBackByOneMapping) {
  // KnobSize 7 shows item 0 and reads back 5, so a size between two choices falls to the one
  // below. A size under 5 selects nothing and reads 0, and one above 15 shows large. An unknown
  // shape highlights no panel but reads back unchanged. A place of 7 shows item 2 and reads 2,
  // while -3 shows nothing and reads -1.
  const std::vector<MappingCase> cases = {
      {"small", 5, 0, 0, 2, 0, 0, 0, 2, 5, 0, 0, 2},
      {"medium", 10, 1, 1, 1, 1, 1, 1, 1, 10, 1, 1, 1},
      {"large", 15, 2, 2, 0, 2, 2, 2, 0, 15, 2, 2, 0},
      {"between two sizes takes the one below", 7, 1, 1, 1, 0, 1, 1, 1, 5, 1, 1, 1},
      {"just below large", 14, 1, 1, 1, 1, 1, 1, 1, 10, 1, 1, 1},
      {"below small shows no size and reads 0", 4, 1, 1, 1, -1, 1, 1, 1, 0, 1, 1, 1},
      {"zero", 0, 1, 1, 1, -1, 1, 1, 1, 0, 1, 1, 1},
      {"negative", -7, 1, 1, 1, -1, 1, 1, 1, 0, 1, 1, 1},
      {"above large shows large", 20, 1, 1, 1, 2, 1, 1, 1, 15, 1, 1, 1},
      {"unknown shape is kept", 10, 5, 1, 1, 1, -1, 1, 1, 10, 5, 1, 1},
      {"negative shape is kept", 10, -1, 1, 1, 1, -1, 1, 1, 10, -1, 1, 1},
      {"places outside 0..2", 10, 0, 7, -3, 1, 0, 2, -1, 10, 0, 2, -1},
  };
  for (const Layout& layout : kLayouts) {
    for (const MappingCase& c : cases) {
      SCOPED_TRACE(std::string(layout.name) + ": " + c.name);
      Use(layout);
      LineSettings in;
      in.KnobSize = c.knobSize;
      in.KnobType = c.knobType;
      in.HKnobPosType = c.hPos;
      in.VKnobPosType = c.vPos;
      in.ShowKnob = false;
      in.Fat = 6;
      editor->Fill(in);
      EXPECT_EQ(Get<ui::RadioGroup>("rgrpKnobSize").itemIndex(), c.sizeItem);
      EXPECT_EQ(Highlighted(), c.panel);
      EXPECT_EQ(Get<ui::RadioGroup>("rgrpHKnobPosType").itemIndex(), c.hItem);
      EXPECT_EQ(Get<ui::RadioGroup>("rgrpVKnobPosType").itemIndex(), c.vItem);
      EXPECT_FALSE(Get<ui::CheckBox>("chkShowKnob").checked());
      EXPECT_EQ(Get<ui::SpinEdit>("sbtnLineFat").text(), "6");

      LineSettings out;
      // out starts with non-knob values, so the expected copy below carries them along.
      out.Color = 0x123456;
      out.Aspect = aspect::Horizontal;
      out.HKnobPos = 40;
      out.VKnobPos = 50;
      editor->ReadInto(out);
      LineSettings expected = out;
      expected.Fat = 6;
      expected.ShowKnob = false;
      // The expected knob fields come from the case table, and Fat 6 and ShowKnob false come from
      // what Fill put in the controls.
      expected.KnobSize = c.sizeBack;
      expected.KnobType = c.typeBack;
      expected.HKnobPosType = c.hBack;
      expected.VKnobPosType = c.vBack;
      EXPECT_EQ(out, expected) << "only the knob fields are written";
    }
  }
}

TEST_F(KnobEditor, ChoosingAShapeReplacesAnUnknownOne) {
  Use(kLayouts[0]);
  LineSettings in;
  // Shape 9 highlights no panel; selecting shape 2 highlights panel 2, and ReadInto then writes 2
  // instead of keeping 9.
  in.KnobType = 9;
  editor->Fill(in);
  editor->SelectKnobType(2);
  EXPECT_EQ(Highlighted(), 2);
  LineSettings out;
  editor->ReadInto(out);
  EXPECT_EQ(out.KnobType, 2);
}

struct ThicknessCase {
  const char* typed;
  int read;           // what the field reads while it holds the text
  int kept;           // what the dialog keeps
  const char* shown;  // the field's text once kept
};

TEST_F(KnobEditor, KeepsAThicknessInTheFieldsRange) {
  // Text that does not parse as an int reads as 1 and stays in the field as typed, e.g. "" or
  // "99999999999". A parsed number reads as typed until ConfirmThickness clamps it to 1..20 and
  // rewrites the field, e.g. "25" reads 25, is kept as 20 and shows "20".
  const std::vector<ThicknessCase> cases = {
      {"13", 13, 13, "13"},
      {"1", 1, 1, "1"},
      {"20", 20, 20, "20"},
      {"0", 0, 1, "1"},
      {"25", 25, 20, "20"},
      {"-4", -4, 1, "1"},
      {"", 1, 1, ""},
      {"+", 1, 1, "+"},
      {"99999999999", 1, 1, "99999999999"},
      {"21", 21, 20, "20"},
      {"2147483647", 2147483647, 20, "20"},
  };
  for (const Layout& layout : kLayouts) {
    for (const ThicknessCase& c : cases) {
      SCOPED_TRACE(std::string(layout.name) + ": \"" + c.typed + "\"");
      Use(layout);
      editor->Fill(LineSettings{});
      int changes = 0;
      editor->SetOnChange([&] { ++changes; });
      Get<ui::SpinEdit>("sbtnLineFat").userEdited(c.typed);
      LineSettings out;
      editor->ReadInto(out);
      EXPECT_EQ(out.Fat, c.read) << "read as typed until kept";
      // Counting from here counts only what ConfirmThickness reports, not the edit itself.
      const int before = changes;
      editor->ConfirmThickness();
      editor->ReadInto(out);
      EXPECT_EQ(out.Fat, c.kept);
      // ThicknessKept with the same bounds gives the same value in every case.
      EXPECT_EQ(out.Fat, ThicknessKept(c.read, 1, 20));
      EXPECT_EQ(Get<ui::SpinEdit>("sbtnLineFat").text(), c.shown);
      EXPECT_EQ(changes - before, c.read == c.kept ? 0 : 1) << "a kept change is reported";
    }
  }
}

// Both dialogs, given the same typed thickness, keep the same one, whichever way they close
// with their result kept: the general dialog by OK, the line dialog by OK or by its close box.
class BothDialogs : public testing::MainFormTest {};

TEST_F(BothDialogs, KeepTheSameThicknessForTheSameTypedNumber) {
  const std::vector<std::pair<const char*, int>> cases = {{"0", 1}, {"25", 20}, {"13", 13},
                                                          {"", 1},  {"-3", 1},  {"21", 20}};
  Start();
  // The line dialog is opened over the first line, so at least one line must exist.
  ASSERT_FALSE(main->Lines().empty());
  TfrmLine& line = *main->Lines()[0];
  const std::vector<std::pair<const char*, std::function<void(headless::Form&)>>> lineCloses = {
      {"OK", [](headless::Form& f) { f.click("btnOk"); }},
      {"close box", [](headless::Form& f) { f.cancel(); }},
  };
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(std::string("\"") + typed + "\"");
    // The kept thickness is at most 20, two characters, so three backspaces clear the field before
    // the number is typed.
    const std::string keys = std::string("\b\b\b") + typed;

    bool ran = false;
    // onNextModal runs the script while the next modal form of that class is shown; ran proves the
    // script fired.
    desktop.forms().onNextModal("TfrmGeneralOption", [&](headless::Form& f) {
      ran = true;
      f.type("sbtnLineFat", keys);
      f.click("btnOk");
    });
    ChooseFromTray("mnuGeneralOption");
    ASSERT_TRUE(ran);
    EXPECT_EQ(main->Settings().Template.Fat, kept) << "the general dialog";

    for (const auto& lineClose : lineCloses) {
      SCOPED_TRACE(lineClose.first);
      // A new dialog for each way of closing, so one close's result cannot leak into the next.
      TfrmLineOption dialog(desktop, line, quillo::texts::Of(ui::Language::Japanese));
      desktop.forms().onNextModal("TfrmLineOption", [&](headless::Form& f) {
        f.type("sbtnLineFat", keys);
        lineClose.second(f);
      });
      dialog.ShowModal();
      // The scripted modal was used up, so the typed keys really reached this dialog.
      EXPECT_FALSE(desktop.forms().scriptLeft());
      EXPECT_EQ(line.Settings().Fat, kept) << "the line dialog";
    }
  }
}

}  // namespace
}  // namespace quillo
