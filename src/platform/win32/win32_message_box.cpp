/*
 * Builds the message box as a dialog whose controls are created at run time. MessageDialog
 * supplies the DialogEngine with font, monitor, placement, controls and layout, and the engine
 * runs the modal loop and returns the index it was ended with. Buttons carry identifiers from 100
 * upward in the spec's order, so a click maps straight to the index that ShowMessageBox turns into
 * a result. The text is owner-drawn with the flags that measured it, and layout sizes the box for
 * the dialog's DPI around icon, wrapped text and a centred row of buttons.
 */
#include "platform/win32/win32_message_box.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/dialog_engine.h"
#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_monitors.h"
#include "ui/form_geometry.h"

namespace win32 {
namespace {

// Layout in pixels at 96 dpi; everything is scaled to the dialog's own DPI.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconTextGap = 12;
constexpr int kTextButtonsGap = 16;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonPadding = 12;  // each side of a button's caption
constexpr int kButtonGap = 6;
constexpr int kMinTextWidth = 120;

constexpr int kTextId = 10;
constexpr int kIconId = 11;
constexpr int kFirstButtonId = 100;  // clear of IDOK and IDCANCEL, which the dialog manager sends

// Wrapping of the text: the same flags measure it and draw it, so what was measured is shown.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;

// None has no icon; create then makes no icon control at all.
LPCWSTR SystemIconName(ui::MessageIcon icon) {
  switch (icon) {
    case ui::MessageIcon::Information:
      return IDI_INFORMATION;
    case ui::MessageIcon::Warning:
      return IDI_WARNING;
    case ui::MessageIcon::Stop:
      return IDI_ERROR;
    case ui::MessageIcon::Question:
      return IDI_QUESTION;
    case ui::MessageIcon::None:
      break;
  }
  return nullptr;
}

// MB_OK is the plain default beep for a box without an icon.
UINT BeepOf(ui::MessageIcon icon) {
  switch (icon) {
    case ui::MessageIcon::Information:
      return MB_ICONASTERISK;
    case ui::MessageIcon::Warning:
      return MB_ICONEXCLAMATION;
    case ui::MessageIcon::Stop:
      return MB_ICONHAND;
    case ui::MessageIcon::Question:
      return MB_ICONQUESTION;
    case ui::MessageIcon::None:
      break;
  }
  return MB_OK;
}

// The caption as drawn: "&Y" shows "Y", "&&" shows "&".
std::wstring WithoutAccelerators(const std::wstring& caption) {
  std::wstring shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A lone '&' at the end is kept: "&Yes" gives "Yes", "A&&B" gives "A&B", "No&" stays "No&".
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Holds the spec by reference, so the spec must outlive the dialog, as it does inside
// ShowMessageBox; the engine calls the overrides below while it runs.
class MessageDialog final : public DialogContent {
 public:
  explicit MessageDialog(const ui::MessageBoxSpec& description)
      : description_(description),
        text_(Widen(description.text)),
        monitor_(CursorMonitor()),
        engine_(*this) {
    // captions_[i] belongs to buttons[i]; create and layout walk both by the same index.
    for (const ui::MessageButton& button : description.buttons)
      captions_.push_back(Widen(button.caption));
  }

  // The index of the button that closed the box.
  int run(HWND owner) {
    const INT_PTR result = engine_.run(owner, std::wstring(), Widen(description_.caption));
    // The box could not be created: the answer that changes nothing.
    if (result < 0 || result >= static_cast<INT_PTR>(description_.buttons.size())) {
      return description_.escapeButton;
    }
    return static_cast<int>(result);
  }

 private:
  // The box opens on the monitor of the mouse cursor, centred as a form is.
  static ui::Monitor CursorMonitor() {
    const std::vector<ui::Monitor> monitors = DisplayMonitors();
    // The monitor nearest the cursor, read once at construction; layout and place both use this
    // copy.
    return ui::NearestMonitor(monitors, CursorPosition());
  }
  ui::FormFont formFont() const override { return description_.font; }
  ui::Monitor openingMonitor() const override { return monitor_; }
  POINT place(SIZE outer) const override {
    const ui::Point at = ui::CentredOnMonitor(monitor_, {outer.cx, outer.cy});
    return POINT{at.x, at.y};
  }

  INT_PTR failureResult() const override { return description_.escapeButton; }
  void closeBox() override { engine_.end(description_.escapeButton); }

  bool handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
    switch (message) {
      case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // IDCANCEL comes from Escape and the close box; a click on identifier 101 ends the box
        // with index 1. Every WM_COMMAND counts as handled, even one that matches nothing.
        if (id == IDCANCEL) {
          engine_.end(description_.escapeButton);
        } else if (id >= kFirstButtonId &&
                   id < kFirstButtonId + static_cast<int>(buttons_.size()) &&
                   HIWORD(wParam) == BN_CLICKED) {
          engine_.end(id - kFirstButtonId);
        }
        result = TRUE;
        return true;
      }
      case WM_DRAWITEM:
        // Only the text control is owner-drawn; any other WM_DRAWITEM is left to the engine.
        if (wParam != kTextId) return false;
        drawText(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
      default:
        return false;
    }
  }

  void create(HWND dialog) override {
    dialog_ = dialog;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (description_.icon != ui::MessageIcon::None) {
      icon_ = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0,
                                dialog_, reinterpret_cast<HMENU>(kIconId), instance, nullptr);
    }
    // Owner-drawn, so that it wraps exactly as measured; its window text stays the message.
    textControl_ = ::CreateWindowExW(0, L"STATIC", text_.c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, 0, 0, 0, 0,
                                     dialog_, reinterpret_cast<HMENU>(kTextId), instance, nullptr);
    // Button i gets identifier 100 + i, which handle turns back into i.
    for (std::size_t i = 0; i < captions_.size(); ++i) {
      const bool isDefault = static_cast<int>(i) == description_.defaultButton;
      const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                          (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      buttons_.push_back(::CreateWindowExW(
          0, L"BUTTON", captions_[i].c_str(), style, 0, 0, 0, 0, dialog_,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + static_cast<int>(i))),
          instance, nullptr));
    }
  }

  void shown() override {
    // Relies on defaultButton indexing one of buttons_. WM_NEXTDLGCTL with TRUE takes wParam as
    // the control itself and moves focus to it as the dialog manager does.
    const int defaultId = kFirstButtonId + description_.defaultButton;
    ::SendMessageW(dialog_, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
    ::SendMessageW(
        dialog_, WM_NEXTDLGCTL,
        reinterpret_cast<WPARAM>(buttons_[static_cast<std::size_t>(description_.defaultButton)]),
        TRUE);
    ::MessageBeep(BeepOf(description_.icon));
  }

  // The icon, the text and the buttons for the DPI; the text wraps at five eighths of the width
  // of its monitor's work area.
  SIZE layout(UINT dpi, HFONT font) override {
    const auto scale = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
    // Zero without an icon, which also drops the icon and its gap from textLeft.
    const int iconSize = icon_ != nullptr ? scale(kIconSize) : 0;
    if (icon_ != nullptr) loadIcon(iconSize);

    const ui::Rect& work = monitor_.workArea;

    const int margin = scale(kMargin);
    const int textLeft = margin + (iconSize > 0 ? iconSize + scale(kIconTextGap) : 0);
    // The wrap width on a 1920-pixel-wide work area is 1200 pixels, and never less than 120
    // scaled; DT_CALCRECT then returns the rectangle the wrapped text needs.
    RECT textRect{0, 0, std::max<LONG>(scale(kMinTextWidth), (work.right - work.left) * 5 / 8), 0};
    std::vector<int> buttonWidths;
    {
      // Measured with the dialog's own font, which drawText selects too.
      WindowDc dc(dialog_);
      SelectedFont selected(dc.get(), font);
      ::DrawTextW(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &textRect,
                  kTextFormat | DT_CALCRECT);
      for (const std::wstring& caption : captions_) {
        const std::wstring shown = WithoutAccelerators(caption);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &extent);
        // Captions are measured as shown, without '&'. At 96 dpi a 15-pixel "OK" still gets the
        // 75-pixel minimum.
        buttonWidths.push_back(
            std::max<int>(scale(kButtonMinWidth), extent.cx + 2 * scale(kButtonPadding)));
      }
    }
    const int textWidth = textRect.right - textRect.left;
    const int textHeight = textRect.bottom - textRect.top;
    const int contentHeight = std::max(iconSize, textHeight);
    // Counts only the gaps between buttons: two buttons have one gap.
    int rowWidth = scale(kButtonGap) * (static_cast<int>(buttonWidths.size()) - 1);
    for (int width : buttonWidths) rowWidth += width;

    // At 96 dpi, with an icon, 200x30 text and two 75-pixel buttons: textLeft is 56 and the width
    // is max(268, 180) = 268; buttonTop is 12 + 32 + 16 = 60 and the height is 60 + 23 + 12 = 95.
    const int clientWidth = std::max(textLeft + textWidth + margin, rowWidth + 2 * margin);
    const int buttonTop = margin + contentHeight + scale(kTextButtonsGap);
    const int buttonHeight = scale(kButtonHeight);
    const int clientHeight = buttonTop + buttonHeight + margin;

    // Icon and text are centred on the taller of the two; in the example the text sits at 13 and
    // the icon at 12.
    if (icon_ != nullptr) {
      ::SetWindowPos(icon_, nullptr, margin, margin + (contentHeight - iconSize) / 2, iconSize,
                     iconSize, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetWindowPos(textControl_, nullptr, textLeft, margin + (contentHeight - textHeight) / 2,
                   textWidth, textHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // Centres the button row: (268 - 156) / 2 = 56 in the example.
    int x = (clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      ::SetWindowPos(buttons_[i], nullptr, x, buttonTop, buttonWidths[i], buttonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      x += buttonWidths[i] + scale(kButtonGap);
    }
    return SIZE{clientWidth, clientHeight};
  }

  // Runs on each layout, so a new DPI reloads the icon at the new size.
  void loadIcon(int size) {
    using LoadIconWithScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    LPCWSTR name = SystemIconName(description_.icon);
    UniqueIcon scaled;
    // Common controls 6 draw the system icon at any size; without them the 32-pixel one is used.
    if (auto load =
            SystemFunction<LoadIconWithScaleDownFn>(L"comctl32.dll", "LoadIconWithScaleDown")) {
      HICON loaded = nullptr;
      if (SUCCEEDED(load(nullptr, name, size, size, &loaded))) scaled.reset(loaded);
    }
    HICON icon =
        scaled ? scaled.get() : ::LoadIconW(nullptr, name);  // a shared icon: never destroyed
    ::SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    // Assigned after STM_SETICON, so an icon owned from an earlier layout is destroyed only once
    // the control holds the new one; a shared icon leaves ownedIcon_ empty.
    ownedIcon_ = std::move(scaled);
  }

  void drawText(const DRAWITEMSTRUCT& item) const {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    SelectedFont selected(item.hDC, engine_.font());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(COLOR_WINDOWTEXT));
    RECT rect = item.rcItem;
    ::DrawTextW(item.hDC, text_.c_str(), static_cast<int>(text_.size()), &rect, kTextFormat);
  }

  const ui::MessageBoxSpec& description_;
  std::wstring text_;
  ui::Monitor monitor_;
  std::vector<std::wstring> captions_;
  DialogEngine engine_;
  HWND dialog_ = nullptr;
  HWND icon_ = nullptr;
  HWND textControl_ = nullptr;
  std::vector<HWND> buttons_;
  UniqueIcon ownedIcon_;
};

}  // namespace

ui::MessageResult ShowMessageBox(const ui::MessageBoxSpec& description, HWND owner) {
  // Checks the spec before anything is created, so a box that cannot be answered throws and
  // nothing shows.
  ui::CheckMessageBoxSpec(description);
  MessageDialog dialog(description);
  // ResultOf turns the button index into the toolkit's result.
  return ui::ResultOf(description, dialog.run(owner));
}

}  // namespace win32
