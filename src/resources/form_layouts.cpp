/*
 * Builds each dialog's FormSpec by appending control specs in creation order through small
 * helpers. Each helper returns the spec it just added, so the caller can then set a caption, a
 * default or cancel flag, limits or a bevel. A control inside another names its parent by that
 * control's name, and an empty name puts it on the form itself. The two settings dialogs get the
 * same knob controls from AddKnobControls, each with its own offsets and tab orders. With English
 * texts the knob radio groups grow, and so do the forms that hold them, by kEnglishExtraWidth,
 * with the controls at their right edge moving along.
 */
#include "resources/form_layouts.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "program_version.h"
#include "resources/texts.h"

namespace quillo::layouts {
namespace {

// The version box's second line: the version CMake writes from the project's, one string with
// the word before it.
constexpr const char* kAboutVersion = "Version " QUILLO_PROGRAM_VERSION;

// A control at left, top with width × height; a zero size makes a label that sizes itself.
ui::ControlSpec& AddControl(ui::FormSpec& form, std::string name, ui::ControlKind kind, int left,
                            int top, int width, int height, int tabOrder = -1,
                            std::string parent = {}) {
  // Every caller sets the remaining fields through the returned reference right after the call,
  // before another control is added to the form.
  ui::ControlSpec& control = form.controls.emplace_back();
  control.name = std::move(name);
  control.kind = kind;
  // Rect holds the right and bottom edges, not a size: left 124, top 76, 75 × 25 gives {124, 76,
  // 199, 101}. A width of 0 gives an empty rectangle at left, top whatever the height, which is
  // how a label is made to size itself.
  control.bounds =
      width == 0 ? ui::Rect{left, top, 0, 0} : ui::Rect{left, top, left + width, top + height};
  control.tabOrder = tabOrder;
  control.parent = std::move(parent);
  return control;
}

// A label gets no size and tab order -1; ExtraOption sets tabOrder on its hotkey labels
// afterwards.
ui::ControlSpec& AddLabel(ui::FormSpec& form, std::string name, int left, int top,
                          const char* caption, std::string parent = {}) {
  ui::ControlSpec& label = AddControl(form, std::move(name), ui::ControlKind::Label, left, top, 0,
                                      0, -1, std::move(parent));
  label.caption = caption;
  return label;
}

ui::ControlSpec& AddButton(ui::FormSpec& form, std::string name, int left, int top, int width,
                           int height, const char* caption, int tabOrder) {
  ui::ControlSpec& button = AddControl(form, std::move(name), ui::ControlKind::PushButton, left,
                                       top, width, height, tabOrder);
  button.caption = caption;
  return button;
}

// Every radio group is 33 high with three columns, and every caller passes three items, so the
// items share one row; only the width and place vary.
ui::ControlSpec& AddRadioGroup(ui::FormSpec& form, std::string name, int left, int top, int width,
                               const char* caption, std::vector<std::string> items, int tabOrder,
                               std::string parent = {}) {
  ui::ControlSpec& group = AddControl(form, std::move(name), ui::ControlKind::RadioGroup, left, top,
                                      width, 33, tabOrder, std::move(parent));
  group.caption = caption;
  group.items = std::move(items);
  group.columns = 3;
  return group;
}

// The controls both settings dialogs share, inside `parent` (empty: the form) at the offsets of
// each dialog: colour, thickness, show knob, the three knob pictures and the three radio groups.
struct KnobControlsPlace {
  // Offsets are within the parent passed to AddKnobControls; the *Tab fields are tab orders among
  // that parent's children.
  int colorLabelLeft, colorLabelTop, colorLeft, colorTop, colorHeight;
  int fatLabelLeft, fatLabelTop, fatLeft, fatTop;
  int showKnobLeft, showKnobTop, knobPanelsTop, sizeTop, hPosTop, vPosTop;
  int fatTab, showKnobTab, firstPanelTab, sizeTab, hPosTab, vPosTab;
  // The size group's width, the place groups' left edge and width, and the first picture's left.
  int sizeWidth, posLeft, posWidth, panelsLeft;
};

// The Japanese texts fit the groups as the dialogs have always had them; the English words of
// the items ("Medium", "Bottom") need wider groups, the place groups beside the size group.
constexpr int kJapaneseSizeWidth = 109;
// With Japanese texts the size group spans 100 to 209 and the place groups 212 to 353; with
// English the size group spans 100 to 312 and the place groups 316 to 516.
constexpr int kJapanesePosLeft = 212;
constexpr int kJapanesePosWidth = 141;
constexpr int kEnglishSizeWidth = 212;
constexpr int kEnglishPosLeft = 316;
// kEnglishExtraWidth thus comes to 316 + 200 − 212 − 141 = 163, the distance the place groups'
// right edge moves.
constexpr int kEnglishPosWidth = 200;
// How much wider the English dialogs are for it.
constexpr int kEnglishExtraWidth =
    kEnglishPosLeft + kEnglishPosWidth - kJapanesePosLeft - kJapanesePosWidth;

// Adds in a fixed order: colour label and button, thickness label and spin edit, the show-knob
// box, three panels each holding an image, then the size, horizontal and vertical place groups.
// The size group always starts at left 100; in both dialogs it shares its top with the vertical
// place group, below the horizontal one.
void AddKnobControls(ui::FormSpec& form, const texts::Texts& t, const KnobControlsPlace& at,
                     const std::string& parent) {
  AddLabel(form, "Label2", at.colorLabelLeft, at.colorLabelTop, t.ColorLabel, parent);
  // The colour picker button is painted by its own behaviour and never takes the focus.
  AddControl(form, "cbtnLineColor", ui::ControlKind::Custom, at.colorLeft, at.colorTop, 53,
             at.colorHeight, -1, parent)
      .caption = t.OtherColors;
  AddLabel(form, "Label1", at.fatLabelLeft, at.fatLabelTop, t.FatLabel, parent);
  ui::ControlSpec& fat = AddControl(form, "sbtnLineFat", ui::ControlKind::SpinEdit, at.fatLeft,
                                    at.fatTop, 37, 21, at.fatTab, parent);
  fat.minValue = 1;
  fat.maxValue = 20;
  fat.value = 1;
  AddControl(form, "chkShowKnob", ui::ControlKind::CheckBox, at.showKnobLeft, at.showKnobTop, 97,
             17, at.showKnobTab, parent)
      .caption = t.ShowKnob;
  // Panels sit 36 apart (29 wide, 7 between) with consecutive tab orders: with firstPanelTab 2
  // they take 2, 3 and 4, and the size group's 5 follows.
  for (int i = 0; i < 3; ++i) {
    const std::string panel = "pnlKnob" + std::to_string(i);
    ui::ControlSpec& p = AddControl(form, panel, ui::ControlKind::Panel, at.panelsLeft + 36 * i,
                                    at.knobPanelsTop, 29, 29, at.firstPanelTab + i, parent);
    p.bevel = ui::Bevel::Lowered;
    // The image's parent is its panel, named by the panel's name; 4 + 21 + 4 fills the 29-pixel
    // panel with a 4-pixel margin on each side.
    AddControl(form, "imgKnob" + std::to_string(i), ui::ControlKind::Image, 4, 4, 21, 21, -1,
               panel);
  }
  AddRadioGroup(form, "rgrpKnobSize", 100, at.sizeTop, at.sizeWidth, t.KnobSize,
                {t.KnobSmall, t.KnobMedium, t.KnobLarge}, at.sizeTab, parent);
  AddRadioGroup(form, "rgrpHKnobPosType", at.posLeft, at.hPosTop, at.posWidth, t.HKnobPosType,
                {t.KnobTop, t.KnobFree, t.KnobBottom}, at.hPosTab, parent);
  AddRadioGroup(form, "rgrpVKnobPosType", at.posLeft, at.vPosTop, at.posWidth, t.VKnobPosType,
                {t.KnobLeft, t.KnobFree, t.KnobRight}, at.vPosTab, parent);
}

}  // namespace

// OK is both the default and the cancel button, so Enter and Escape both act on it, giving the OK
// result.
ui::FormSpec About(const texts::Texts& t) {
  ui::FormSpec form;
  form.className = "TfrmAbout";
  form.caption = t.AboutCaption;
  form.font = t.formFont;
  form.clientSize = {317, 109};
  AddControl(form, "imgIcon", ui::ControlKind::Image, 12, 12, 33, 33).icon = ui::IconImage{"ICON1"};
  // The label starts with an empty caption and then gets two lines: the product name, a CRLF, then
  // the version text.
  AddLabel(form, "Label1", 60, 12, "").caption =
      std::string(texts::kAboutProduct) + "\r\n" + kAboutVersion;
  ui::ControlSpec& ok = AddButton(form, "Button1", 124, 76, 75, 25, texts::kOk, 0);
  ok.isDefault = true;
  ok.isCancel = true;
  ok.modalResult = ui::kModalResultOk;
  return form;
}

// With English texts the widths and the buttons' left edges grow by 163: the form becomes 536 wide
// and GroupBox1 526, ending at 530, past the place groups that now end at 516 inside it; in
// Japanese they end at 353 inside a 363-wide box.
ui::FormSpec GeneralOption(const texts::Texts& t) {
  ui::FormSpec form;
  form.className = "TfrmGeneralOption";
  form.caption = t.GeneralOptionCaption;
  form.font = t.formFont;
  const bool wide = t.english();
  const int extra = wide ? kEnglishExtraWidth : 0;
  form.clientSize = {373 + extra, 203};
  form.placement = ui::Placement::CentredOnScreen;
  // At the form's level the tab order runs OK, Cancel, GroupBox1, GroupBox2 (0 to 3); the knob
  // controls count theirs within GroupBox1.
  AddButton(form, "btnOk", 296 + extra, 148, 71, 23, texts::kOk, 0);
  AddButton(form, "btnCancel", 296 + extra, 176, 71, 23, t.Cancel, 1);
  AddControl(form, "GroupBox1", ui::ControlKind::GroupBox, 4, 4, 363 + extra, 121, 2).caption =
      t.LineDefaults;
  AddKnobControls(form, t,
                  {.colorLabelLeft = wide ? 12 : 20,
                   .colorLabelTop = 20,
                   .colorLeft = wide ? 52 : 44,
                   .colorTop = 16,
                   .colorHeight = 21,
                   .fatLabelLeft = wide ? 8 : 12,
                   .fatLabelTop = 48,
                   .fatLeft = wide ? 70 : 44,
                   .fatTop = 44,
                   .showKnobLeft = wide ? 112 : 108,
                   .showKnobTop = 16,
                   .knobPanelsTop = 40,
                   .sizeTop = 76,
                   .hPosTop = 38,
                   .vPosTop = 76,
                   .fatTab = 0,
                   .showKnobTab = 1,
                   .firstPanelTab = 2,
                   .sizeTab = 5,
                   .hPosTab = 7,
                   .vPosTab = 6,
                   .sizeWidth = wide ? kEnglishSizeWidth : kJapaneseSizeWidth,
                   .posLeft = wide ? kEnglishPosLeft : kJapanesePosLeft,
                   .posWidth = wide ? kEnglishPosWidth : kJapanesePosWidth,
                   .panelsLeft = wide ? 112 : 104},
                  "GroupBox1");
  AddControl(form, "GroupBox2", ui::ControlKind::GroupBox, 4, 128, 273, 73, 3).caption =
      t.StartupState;
  // Created first and placed lowest, at top 52 below the radio buttons, yet first in the group's
  // tab order; the radio buttons follow with 1 to 3.
  AddControl(form, "chkZeroIni", ui::ControlKind::CheckBox, 20, 52, 245, 17, 0, "GroupBox2")
      .caption = t.ZeroIni;
  // Narrower than its neighbour's left edge, so that the two buttons in one row do not overlap.
  AddControl(form, "rbtnZeroStart", ui::ControlKind::RadioButton, 8, 12, 129, 17, 1, "GroupBox2")
      .caption = t.ZeroStart;
  AddControl(form, "rbtnSaveIni", ui::ControlKind::RadioButton, 8, 32, 157, 17, 2, "GroupBox2")
      .caption = t.SaveIni;
  AddControl(form, "rbtnAppHook", ui::ControlKind::RadioButton, 140, 12, 129, 17, 3, "GroupBox2")
      .caption = t.AppHook;
  return form;
}

// The form's tab order runs through the two check boxes, the hotkey group, the logon box, the
// language group, OK and Cancel (0 to 6).
ui::FormSpec ExtraOption(const texts::Texts& t) {
  ui::FormSpec form;
  form.className = "TfrmExtraOption";
  form.caption = t.ExtraOptionCaption;
  form.font = t.formFont;
  form.clientSize = {281, 267};
  form.placement = ui::Placement::CentredOnScreen;
  AddControl(form, "chkShowDistances", ui::ControlKind::CheckBox, 12, 8, 257, 17, 0).caption =
      t.ShowDistances;
  AddControl(form, "chkSnapLines", ui::ControlKind::CheckBox, 12, 28, 257, 17, 1).caption =
      t.SnapLines;
  AddControl(form, "GroupBox1", ui::ControlKind::GroupBox, 4, 52, 273, 121, 2).caption = t.Hotkeys;
  // Each label comes right before its field in the creation order, so that a screen reader
  // takes the label's text as the field's name.
  const struct {
    const char* label;
    const char* field;
    const char* caption;
  } hotkeys[] = {
      {"lblHotkeyShowHide", "hkShowHide", t.HotkeyShowHide},
      {"lblHotkeyAddVertical", "hkAddVertical", t.HotkeyAddVertical},
      {"lblHotkeyAddHorizontal", "hkAddHorizontal", t.HotkeyAddHorizontal},
      {"lblHotkeyLock", "hkLock", t.HotkeyLock},
  };
  // Rows are 24 apart, at tops 20, 44, 68 and 92, so the last field ends at 113 inside the
  // 121-high group. Label i takes tab order 2i and its field 2i + 1, so the tab order follows the
  // creation order.
  int row = 0;
  for (const auto& hotkey : hotkeys) {
    const int top = 20 + 24 * row;
    AddLabel(form, hotkey.label, 8, top + 4, hotkey.caption, "GroupBox1").tabOrder = 2 * row;
    // The English labels are longer: their fields start further right, and end where they do.
    const int fieldLeft = t.english() ? 100 : 92;
    // The width keeps the right edge at 261 in both languages: 92 + 169 and 100 + 161.
    AddControl(form, hotkey.field, ui::ControlKind::HotkeyEdit, fieldLeft, top, 261 - fieldLeft, 21,
               2 * row + 1, "GroupBox1");
    ++row;
  }
  AddControl(form, "chkStartAtLogon", ui::ControlKind::CheckBox, 12, 180, 257, 17, 3).caption =
      t.StartAtLogon;
  // The language: the system's, or one named in itself.
  AddRadioGroup(form, "rgrpLanguage", 4, 200, 273, t.LanguageLabel,
                {t.LanguageAutomatic, texts::kLanguageJapanese, texts::kLanguageEnglish}, 4);
  AddButton(form, "btnOk", 128, 240, 71, 23, texts::kOk, 5).isDefault = true;
  ui::ControlSpec& cancel = AddButton(form, "btnCancel", 206, 240, 71, 23, t.Cancel, 6);
  cancel.isCancel = true;
  return form;
}

// Every control here sits on the form itself (empty parent), so the knob controls share one tab
// sequence with the buttons: thickness 0, OK 1, Cancel 2, show knob 3, panels 4 to 6, size 7,
// horizontal 8, vertical 9.
ui::FormSpec LineOption(const texts::Texts& t) {
  ui::FormSpec form;
  form.className = "TfrmLineOption";
  form.caption = t.LineOptionCaption;
  form.font = t.formFont;
  const bool wide = t.english();
  const int extra = wide ? kEnglishExtraWidth : 0;
  // English adds 163, giving 524; the buttons move by the same amount, so Cancel ends at 453 + 63
  // = 516, flush with the place groups, as 290 + 63 = 353 is in Japanese.
  form.clientSize = {361 + extra, 142};
  form.placement = ui::Placement::Explicit;
  AddKnobControls(form, t,
                  {.colorLabelLeft = 8,
                   .colorLabelTop = 12,
                   .colorLeft = wide ? 48 : 40,
                   .colorTop = 8,
                   .colorHeight = 22,
                   .fatLabelLeft = 8,
                   .fatLabelTop = 40,
                   .fatLeft = wide ? 70 : 40,
                   .fatTop = 36,
                   .showKnobLeft = wide ? 112 : 104,
                   .showKnobTop = 8,
                   .knobPanelsTop = 32,
                   .sizeTop = 68,
                   .hPosTop = 30,
                   .vPosTop = 68,
                   .fatTab = 0,
                   .showKnobTab = 3,
                   .firstPanelTab = 4,
                   .sizeTab = 7,
                   .hPosTab = 8,
                   .vPosTab = 9,
                   .sizeWidth = wide ? kEnglishSizeWidth : kJapaneseSizeWidth,
                   .posLeft = wide ? kEnglishPosLeft : kJapanesePosLeft,
                   .posWidth = wide ? kEnglishPosWidth : kJapanesePosWidth,
                   .panelsLeft = wide ? 112 : 104},
                  "");
  AddButton(form, "btnOk", 218 + extra, 112, 63, 21, texts::kOk, 1);
  AddButton(form, "btnCancel", 290 + extra, 112, 63, 21, t.Cancel, 2);
  return form;
}

ui::FormSpec Position(const texts::Texts& t) {
  ui::FormSpec form;
  form.className = "TfrmPosition";
  form.caption = t.PositionCaption;
  form.font = t.formFont;
  form.clientSize = {177, 70};
  AddLabel(form, "lblPosition", 8, 12, texts::kPositionX);
  ui::ControlSpec& field =
      AddControl(form, "edtPosition", ui::ControlKind::SpinEdit, 32, 8, 137, 21, 0);
  // Any 32-bit signed value is accepted, negatives included.
  field.minValue = INT32_MIN;
  field.maxValue = INT32_MAX;
  AddButton(form, "btnOk", 28, 40, 63, 21, texts::kOk, 1).isDefault = true;
  ui::ControlSpec& cancel = AddButton(form, "btnCancel", 106, 40, 63, 21, t.Cancel, 2);
  cancel.isCancel = true;
  // Only Cancel carries a modal result here; OK is the default button.
  cancel.modalResult = ui::kModalResultCancel;
  return form;
}

ui::FormSpec Info(const texts::Texts& t) {
  ui::FormSpec form;
  form.className = "TfrmInfo";
  form.caption = t.InfoCaption;
  form.font = t.formFont;
  form.clientSize = {246, 180};
  form.placement = ui::Placement::FromMonitorOrigin;
  form.position = {375, 207};
  ui::ControlSpec& grid =
      AddControl(form, "sgrdInfo", ui::ControlKind::ListView, 0, 0, 246, 120, 0);
  grid.items = {t.InfoIndex, t.InfoAspect, texts::kInfoX, texts::kInfoY};
  // The direction column holds "Horizontal" in English.
  grid.columnWidths = {32, t.english() ? 72 : 32, 32, 32};
  AddLabel(form, "Label1", 4, 128, t.CursorCoordinates);
  AddLabel(form, "lblX", 4, 144, texts::kInfoXStart);
  AddLabel(form, "lblY", 4, 160, texts::kInfoYStart);
  // The two buttons sit right of the coordinate labels, from 88 to 163 and from 170 to 245, inside
  // the 246 width.
  AddButton(form, "btnOk", 88, 148, 75, 25, t.InfoOk, 1);
  AddButton(form, "btnDel", 170, 148, 75, 25, t.InfoDelete, 2);
  return form;
}

}  // namespace quillo::layouts
