// fitcheck.exe: measures the text of every control of the program's dialog forms in the form's
// font against the room the control gives it, in both languages at 96 and 144 dpi, so that no
// text is cut or wrapped.
//
//   fitcheck [--lengthen FORM.CONTROL]
//
// Prints one JSON line per language and DPI ({"language":"en","dpi":96,"checked":N}) and one per
// text that does not fit ({"language":...,"dpi":...,"form":...,"control":...,"text":...,
// "needed":N,"room":N}); exits with 1 when one does not fit. --lengthen makes the English caption
// of that control (the first item of a radio group or a list view's header) three times as long,
// so that a test can see the check fail.
//
// The room of each kind, at the DPI: a push button's width less its frame, a check box's or radio
// button's less its box and the gap after it, a group box's or radio group's caption inside its
// frame, a radio item inside its share of the group, a label (which sizes itself) inside its
// parent's right edge and a few pixels before the next control on its line, a list view's columns
// (as wide as the platform makes them) inside the list and the direction words inside their column.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "json_out.h"
#include "platform/win32/dialog_support.h"
#include "platform/win32/form_font.h"
#include "platform/win32/text.h"
#include "resources/form_layouts.h"
#include "resources/texts.h"
#include "ui/form_geometry.h"

namespace {

using json_out::Print;
using json_out::Quote;

// The text as the control draws it: "&&" is one ampersand, a lone "&" marks the accelerator.
std::string Shown(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// The widest line of the text in the form's font at the DPI.
class Measure {
 public:
  Measure(UINT dpi, const ui::FormFont& font)
      : font_(win32::MakeFormFont(dpi, font)), dc_(::GetDC(nullptr)) {
    previous_ = ::SelectObject(dc_, font_.get());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc_, &metrics);
    height_ = metrics.tmHeight;
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  ~Measure() {
    ::SelectObject(dc_, previous_);
    ::ReleaseDC(nullptr, dc_);
  }

  [[nodiscard]] int width(const std::string& text) const {
    int widest = 0;
    std::size_t start = 0;
    const std::string shown = Shown(text);
    while (start <= shown.size()) {
      std::size_t end = shown.find("\r\n", start);
      if (end == std::string::npos) end = shown.size();
      const std::wstring line = win32::Widen(shown.substr(start, end - start));
      SIZE extent{};
      ::GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &extent);
      widest = std::max(widest, static_cast<int>(extent.cx));
      start = end + 2;
    }
    return widest;
  }
  [[nodiscard]] int height() const { return height_; }

 private:
  win32::UniqueFont font_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
  int height_ = 0;
};

struct Misfit {
  std::string form, control, text;
  int needed, room;
};

std::vector<Misfit> Check(const ui::FormSpec& form, const quillo::texts::Texts& t, int dpi,
                          int& checked) {
  const Measure measure(static_cast<UINT>(dpi), form.font);
  const std::vector<ui::Rect> rects = ui::ClientRects(form, dpi);
  const ui::Size client = ui::ClientSizeAt(form, dpi);
  std::map<std::string, ui::Rect> byName;
  for (std::size_t i = 0; i < form.controls.size(); ++i) byName[form.controls[i].name] = rects[i];
  auto px = [dpi](int pixels) { return ui::ScaleToDpi(pixels, dpi); };
  std::vector<Misfit> misfits;
  auto need = [&](const ui::ControlSpec& control, const std::string& text, int needed, int room) {
    ++checked;
    if (needed > room) misfits.push_back({form.className, control.name, text, needed, room});
  };
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    const ui::ControlSpec& control = form.controls[i];
    const ui::Rect& r = rects[i];
    switch (control.kind) {
      case ui::ControlKind::PushButton:
        need(control, control.caption, measure.width(control.caption) + px(6), r.width());
        break;
      case ui::ControlKind::CheckBox:
      case ui::ControlKind::RadioButton:
        need(control, control.caption, px(18) + measure.width(control.caption), r.width());
        break;
      case ui::ControlKind::GroupBox:
        need(control, control.caption, px(16) + measure.width(control.caption), r.width());
        break;
      case ui::ControlKind::RadioGroup: {
        need(control, control.caption, px(16) + measure.width(control.caption), r.width());
        const std::vector<ui::Rect> items = ui::RadioItemRects(
            r, static_cast<int>(control.items.size()), control.columns, measure.height());
        for (std::size_t k = 0; k < control.items.size() && k < items.size(); ++k) {
          need(control, control.items[k], px(18) + measure.width(control.items[k]),
               items[k].width());
        }
        break;
      }
      case ui::ControlKind::Label: {
        // A label sizes itself; it must end inside its parent and before the next control to
        // its right on its line.
        int right = client.width;
        if (!control.parent.empty()) right = byName.at(control.parent).right - px(2);
        const int bottom = r.top + measure.height();
        for (std::size_t k = 0; k < form.controls.size(); ++k) {
          const ui::Rect& other = rects[k];
          if (k == i || form.controls[k].parent != control.parent || other.left <= r.left ||
              other.top >= bottom || other.bottom <= r.top) {
            continue;
          }
          right = std::min(right, other.left);
        }
        // A few pixels apart from the control after it, as a label reads.
        need(control, control.caption, measure.width(control.caption) + px(4), right - r.left);
        break;
      }
      case ui::ControlKind::ListView: {
        int total = 0;
        std::vector<int> widths;
        for (std::size_t k = 0; k < control.items.size(); ++k) {
          // At 96 dpi: the platform scales it and widens it to its header.
          const int width = k < control.columnWidths.size() ? control.columnWidths[k] : 50;
          widths.push_back(ui::ListColumnWidth(width, measure.width(control.items[k]), dpi));
          total += widths.back();
        }
        need(control, "the columns", total, r.width() - px(4));
        // The direction column shows the words of the table.
        if (widths.size() > 1) {
          for (const char* word : {t.InfoVertical, t.InfoHorizontal}) {
            need(control, word, measure.width(word) + px(12), widths[1]);
          }
        }
        break;
      }
      default:
        break;
    }
  }
  return misfits;
}

// The English table with one caption made three times as long.
struct Lengthened {
  std::string form, control;
};

ui::FormSpec Lengthen(ui::FormSpec form, const Lengthened& what) {
  if (form.className != what.form) return form;
  for (ui::ControlSpec& control : form.controls) {
    if (control.name != what.control) continue;
    std::string& text = control.items.empty() ? control.caption : control.items.front();
    text = text + " " + text + " " + text;
  }
  return form;
}

int Run(int argc, wchar_t** argv) {
  Lengthened lengthened;
  if (argc == 3 && std::wstring(argv[1]) == L"--lengthen") {
    const std::string target = win32::Narrow(argv[2]);
    const std::size_t dot = target.find('.');
    if (dot == std::string::npos) throw std::invalid_argument("--lengthen FORM.CONTROL");
    lengthened = {target.substr(0, dot), target.substr(dot + 1)};
  } else if (argc != 1) {
    throw std::invalid_argument("usage: fitcheck [--lengthen FORM.CONTROL]");
  }
  bool fits = true;
  for (const ui::Language language : {ui::Language::Japanese, ui::Language::English}) {
    const quillo::texts::Texts& t = quillo::texts::Of(language);
    const char* name = language == ui::Language::English ? "en" : "ja";
    for (const int dpi : {96, 144}) {
      int checked = 0;
      for (ui::FormSpec form : {quillo::layouts::About(t), quillo::layouts::GeneralOption(t),
                                quillo::layouts::LineOption(t), quillo::layouts::ExtraOption(t),
                                quillo::layouts::Position(t), quillo::layouts::Info(t)}) {
        if (language == ui::Language::English) form = Lengthen(std::move(form), lengthened);
        for (const Misfit& misfit : Check(form, t, dpi, checked)) {
          fits = false;
          Print(std::string("{\"language\":\"") + name + "\",\"dpi\":" + std::to_string(dpi) +
                ",\"form\":" + Quote(misfit.form) + ",\"control\":" + Quote(misfit.control) +
                ",\"text\":" + Quote(misfit.text) + ",\"needed\":" + std::to_string(misfit.needed) +
                ",\"room\":" + std::to_string(misfit.room) + "}");
        }
      }
      Print(std::string("{\"language\":\"") + name + "\",\"dpi\":" + std::to_string(dpi) +
            ",\"checked\":" + std::to_string(checked) + "}");
    }
  }
  return fits ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
}
