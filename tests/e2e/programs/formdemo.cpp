// formdemo.exe: shows one dialog form of the toolkit with one control of each kind, so that
// end-to-end tests can read the controls from outside, use them with real input and see what the
// behaviour was told. A console program with quillo.exe's manifest (per-monitor DPI awareness,
// common controls 6).
//
//   formdemo [--at X Y | --check RADIO]
//   formdemo --about
//   formdemo --layout GeneralOption|LineOption|Info
//
// The form "TfrmDemo" (client area 300 × 200 at 96 dpi) holds two group boxes of radio buttons
// (rbtnA1 checked, rbtnA2; rbtnB1 checked, rbtnB2), the radio group rgrpSize (小 中 大, 中 chosen),
// the check box chkShow, the spin edit sbtnFat (1..20, value 5), the list view lvRows (three rows
// of three columns), the panel pnlKnob with the image imgKnob, the custom control cstPicker, the
// label lblInfo, OK (default) and キャンセル (cancel). With --at the form opens with its top-left
// there, else centred on the screen; with --check the radio button RADIO is the checked one of its
// group instead of the group's first. Prints JSON lines on stdout, UTF-8: {"event":"show"} before
// the form is visible, {"event":"click","control":NAME,"checked":BOOL} for check boxes and radio
// buttons, {"event":"choose","control":NAME,"index":N}, {"event":"change","control":NAME,
// "text":TEXT}, {"event":"select","control":NAME,"row":N}, {"event":"mouse","control":NAME,
// "what":"down|move|up|enter|leave","x":X,"y":Y} (moves only while a button is held), then
// {"event":"close","result":N} and {"result":N,"fat":N,"show":BOOL}. Usage errors go to stderr
// with exit code 2. --about shows the program's version box instead, --layout one of the
// program's dialog layouts with no behaviour; both print {"result":N} when the form closes.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/text.h"
#include "platform/win32/win32_form.h"
#include "resources/form_layouts.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

void Print(const std::string& json) {
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

const char* Bool(bool value) { return value ? "true" : "false"; }

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

ui::ControlSpec Control(std::string name, ui::ControlKind kind, ui::Rect bounds,
                        std::string caption = {}, int tabOrder = -1, std::string parent = {}) {
  ui::ControlSpec c;
  c.name = std::move(name);
  c.kind = kind;
  c.bounds = bounds;
  c.caption = std::move(caption);
  c.tabOrder = tabOrder;
  c.parent = std::move(parent);
  return c;
}

ui::FormSpec DemoLayout() {
  using K = ui::ControlKind;
  ui::FormSpec form;
  form.className = "TfrmDemo";
  form.caption = "フォーム";
  form.clientSize = {300, 200};
  std::vector<ui::ControlSpec>& c = form.controls;
  c.push_back(Control("grpA", K::GroupBox, {4, 4, 104, 60}, "A", 0));
  c.push_back(Control("rbtnA1", K::RadioButton, {8, 16, 92, 33}, "A1", 0, "grpA"));
  c.back().checked = true;
  c.push_back(Control("rbtnA2", K::RadioButton, {8, 36, 92, 53}, "A2", 1, "grpA"));
  c.push_back(Control("grpB", K::GroupBox, {108, 4, 208, 60}, "B", 1));
  c.push_back(Control("rbtnB1", K::RadioButton, {8, 16, 92, 33}, "B1", 0, "grpB"));
  c.back().checked = true;
  c.push_back(Control("rbtnB2", K::RadioButton, {8, 36, 92, 53}, "B2", 1, "grpB"));
  c.push_back(Control("rgrpSize", K::RadioGroup, {4, 64, 113, 97}, "サイズ", 2));
  c.back().items = {"小", "中", "大"};
  c.back().columns = 3;
  c.push_back(Control("chkShow", K::CheckBox, {120, 66, 217, 83}, "つまみを表示", 3));
  c.push_back(Control("sbtnFat", K::SpinEdit, {120, 88, 157, 109}, {}, 4));
  c.back().minValue = 1;
  c.back().maxValue = 20;
  c.back().value = 5;
  c.push_back(Control("lvRows", K::ListView, {4, 104, 112, 196}, {}, 5));
  c.back().items = {"Index", "向き", "X"};
  c.back().columnWidths = {32, 32, 32};
  c.push_back(Control("pnlKnob", K::Panel, {220, 64, 249, 93}, {}, 6));
  c.back().bevel = ui::Bevel::Lowered;
  c.push_back(Control("imgKnob", K::Image, {4, 4, 25, 25}, {}, -1, "pnlKnob"));
  c.push_back(Control("cstPicker", K::Custom, {212, 8, 292, 56}));
  c.push_back(Control("lblInfo", K::Label, {120, 116, 0, 0}, "ラベル"));
  c.push_back(Control("btnOk", K::PushButton, {150, 170, 220, 193}, "OK", 7));
  c.back().isDefault = true;
  c.back().modalResult = ui::kModalResultOk;
  c.push_back(Control("btnCancel", K::PushButton, {225, 170, 295, 193}, "キャンセル", 8));
  c.back().isCancel = true;
  c.back().modalResult = ui::kModalResultCancel;
  return form;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--about") {
    win32::Form about(nullptr, quillo::layouts::About(quillo::texts::Of(ui::Language::Japanese)));
    Print("{\"result\":" + std::to_string(about.showModal()) + "}");
    return 0;
  }
  if (args.size() == 2 && args[0] == "--layout") {
    const ui::FormSpec dialog =
        args[1] == "GeneralOption"
            ? quillo::layouts::GeneralOption(quillo::texts::Of(ui::Language::Japanese))
        : args[1] == "LineOption"
            ? quillo::layouts::LineOption(quillo::texts::Of(ui::Language::Japanese))
        : args[1] == "Info" ? quillo::layouts::Info(quillo::texts::Of(ui::Language::Japanese))
                            : throw std::invalid_argument("no layout " + args[1]);
    win32::Form form(nullptr, dialog);
    form.setOnShow([] { Print("{\"event\":\"show\"}"); });
    Print("{\"result\":" + std::to_string(form.showModal()) + "}");
    return 0;
  }
  ui::FormSpec layout = DemoLayout();
  if (args.size() == 3 && args[0] == "--at") {
    layout.placement = ui::Placement::Explicit;
    layout.position = {std::stoi(args[1]), std::stoi(args[2])};
  } else if (args.size() == 2 && args[0] == "--check") {
    const auto radio =
        std::find_if(layout.controls.begin(), layout.controls.end(), [&](const ui::ControlSpec& c) {
          return c.name == args[1] && c.kind == ui::ControlKind::RadioButton;
        });
    if (radio == layout.controls.end()) throw std::invalid_argument("no radio button " + args[1]);
    for (ui::ControlSpec& c : layout.controls) {
      if (c.kind == ui::ControlKind::RadioButton && c.parent == radio->parent) {
        c.checked = c.name == args[1];
      }
    }
  } else if (!args.empty()) {
    throw std::invalid_argument(
        "usage: formdemo [--at X Y | --check RADIO | --about | --layout NAME]");
  }
  win32::Form form(nullptr, layout);

  const auto reportCheck = [](const char* name, bool checked) {
    Print(std::string("{\"event\":\"click\",\"control\":\"") + name +
          "\",\"checked\":" + Bool(checked) + "}");
  };
  auto& show = form.bind<ui::CheckBox>("chkShow");
  show.setOnClick([&] { reportCheck("chkShow", show.checked()); });
  for (const char* name : {"rbtnA1", "rbtnA2", "rbtnB1", "rbtnB2"}) {
    auto& radio = form.bind<ui::RadioButton>(name);
    radio.setOnClick([&radio, &reportCheck, name] { reportCheck(name, radio.checked()); });
  }
  auto& size = form.bind<ui::RadioGroup>("rgrpSize");
  size.setOnClick([&size] {
    Print("{\"event\":\"choose\",\"control\":\"rgrpSize\",\"index\":" +
          std::to_string(size.itemIndex()) + "}");
  });
  auto& fat = form.bind<ui::SpinEdit>("sbtnFat");
  fat.setOnChange([&fat] {
    Print("{\"event\":\"change\",\"control\":\"sbtnFat\",\"text\":" + Quote(fat.text()) + "}");
  });
  auto& rows = form.bind<ui::ListView>("lvRows");
  rows.setRows({{"1", "縦", "100"}, {"2", "横", ""}, {"3", "縦", "300"}});
  rows.setOnSelect([&rows] {
    Print("{\"event\":\"select\",\"control\":\"lvRows\",\"row\":" +
          std::to_string(rows.selected()) + "}");
  });
  auto& panel = form.bind<ui::Panel>("pnlKnob");
  form.bind<ui::Image>("imgKnob").setOnPaint([](ui::Canvas& canvas, ui::Size s) {
    canvas.fillRect({0, 0, s.width, s.height}, 0x00FFFFFF);
    canvas.fillRect({s.width / 2, 0, s.width, s.height}, 0x00000000);
  });
  form.bind<ui::Image>("imgKnob").setOnClick([&panel] {
    panel.setColor(panel.color() == ui::kHighlightColor ? ui::kButtonFaceColor
                                                        : ui::kHighlightColor);
    Print("{\"event\":\"click\",\"control\":\"imgKnob\"}");
  });
  auto& picker = form.bind<ui::CustomControl>("cstPicker");
  bool held = false;
  const auto mouse = [](const char* what, ui::Point p) {
    Print(std::string("{\"event\":\"mouse\",\"control\":\"cstPicker\",\"what\":\"") + what +
          "\",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + "}");
  };
  ui::Color pickerColor = 0x0000FF00;
  picker.setHandlers({
      .paint =
          [&pickerColor](ui::Canvas& canvas, ui::Size s) {
            canvas.fillRect({0, 0, s.width, s.height}, pickerColor);
          },
      .mouseDown =
          [&](ui::MouseButton, ui::Point p) {
            held = true;
            mouse("down", p);
          },
      .mouseMove =
          [&](ui::Point p) {
            if (held) mouse("move", p);
          },
      .mouseUp =
          [&](ui::MouseButton, ui::Point p) {
            held = false;
            pickerColor = pickerColor == 0x0000FF00 ? 0x000000FF : 0x0000FF00;
            picker.repaint();
            mouse("up", p);
          },
      .mouseEnter = [&] { mouse("enter", {}); },
      .mouseLeave = [&] { mouse("leave", {}); },
  });
  form.setOnShow([&] {
    size.setItemIndex(1);
    Print("{\"event\":\"show\"}");
  });
  form.setOnClose(
      [](int result) { Print("{\"event\":\"close\",\"result\":" + std::to_string(result) + "}"); });
  const int result = form.showModal();
  Print("{\"result\":" + std::to_string(result) + ",\"fat\":" + std::to_string(fat.value()) +
        ",\"show\":" + Bool(show.checked()) + "}");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(win32::Narrow(argv[i]));
    return Run(args);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "formdemo: %s\n", error.what());
    return 2;
  }
}
