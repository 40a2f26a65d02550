#include "platform/win32/win32_message_box.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/dialog_support.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"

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

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
constexpr DWORD kDialogExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME;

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
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// An empty dialog: the controls are added at WM_INITDIALOG in pixels, once the DPI is known.
struct EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu = 0;
  WORD windowClass = 0;  // the dialog class
  WORD title = 0;        // set at WM_INITDIALOG
};

class MessageDialog {
 public:
  MessageDialog(const ui::MessageBoxSpec& description, ThreadWindowsDisabled& modal)
      : description_(description), modal_(modal), text_(Widen(description.text)) {
    for (const ui::MessageButton& button : description.buttons)
      captions_.push_back(Widen(button.caption));
  }

  // The index of the button that closed the box.
  int run(HWND owner) {
    alignas(DWORD) EmptyDialogTemplate dialogTemplate{};
    dialogTemplate.header.style = kDialogStyle;
    dialogTemplate.header.dwExtendedStyle = kDialogExStyle;
    const INT_PTR result =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialogTemplate.header, owner,
                                  &DialogProcedure<MessageDialog>, reinterpret_cast<LPARAM>(this));
    if (error_) std::rethrow_exception(error_);
    // The box could not be created: the answer that changes nothing.
    if (result < 0 || result >= static_cast<INT_PTR>(description_.buttons.size())) {
      return description_.escapeButton;
    }
    return static_cast<int>(result);
  }

 private:
  friend INT_PTR CALLBACK DialogProcedure<MessageDialog>(HWND, UINT, WPARAM, LPARAM) noexcept;

  void attach(HWND dialog) { dialog_ = dialog; }
  void fail(std::exception_ptr error) {
    error_ = std::move(error);
    finish(description_.escapeButton);
  }

  INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_INITDIALOG:
        create();
        return FALSE;  // the focus is set
      case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDCANCEL) {
          finish(description_.escapeButton);
        } else if (id >= kFirstButtonId &&
                   id < kFirstButtonId + static_cast<int>(buttons_.size()) &&
                   HIWORD(wParam) == BN_CLICKED) {
          finish(id - kFirstButtonId);
        }
        return TRUE;
      }
      case WM_CLOSE:
        finish(description_.escapeButton);
        return TRUE;
      case WM_DRAWITEM:
        if (wParam != kTextId) return FALSE;
        drawText(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        arrange(HIWORD(wParam), POINT{suggested->left, suggested->top});
        ::SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      default:
        return FALSE;
    }
  }

  void create() {
    ::SetWindowTextW(dialog_, Widen(description_.caption).c_str());
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (description_.icon != ui::MessageIcon::None) {
      icon_ = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0,
                                dialog_, reinterpret_cast<HMENU>(kIconId), instance, nullptr);
    }
    // Owner-drawn, so that it wraps exactly as measured; its window text stays the message.
    textControl_ = ::CreateWindowExW(0, L"STATIC", text_.c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, 0, 0, 0, 0,
                                     dialog_, reinterpret_cast<HMENU>(kTextId), instance, nullptr);
    for (std::size_t i = 0; i < captions_.size(); ++i) {
      const bool isDefault = static_cast<int>(i) == description_.defaultButton;
      const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                          (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      buttons_.push_back(::CreateWindowExW(
          0, L"BUTTON", captions_[i].c_str(), style, 0, 0, 0, 0, dialog_,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + static_cast<int>(i))),
          instance, nullptr));
    }
    arrange(DpiOf(dialog_), std::nullopt);

    const int defaultId = kFirstButtonId + description_.defaultButton;
    ::SendMessageW(dialog_, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
    ::SendMessageW(
        dialog_, WM_NEXTDLGCTL,
        reinterpret_cast<WPARAM>(buttons_[static_cast<std::size_t>(description_.defaultButton)]),
        TRUE);
    // Topmost above the guide lines, which are topmost themselves.
    ::SetWindowPos(dialog_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(dialog_);
    ::MessageBeep(BeepOf(description_.icon));
  }

  // Fonts, icon, control places and the dialog's size for the DPI; centred on the primary screen
  // unless a place is given (the one the system suggests when the box moves to another monitor).
  void arrange(UINT dpi, std::optional<POINT> topLeft) {
    const auto scale = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
    // The buttons take the new font before the old one is deleted.
    UniqueFont newFont = MakeFormFont(dpi);
    HFONT font = newFont ? newFont.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (HWND button : buttons_) {
      ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    font_ = std::move(newFont);

    const int iconSize = icon_ != nullptr ? scale(kIconSize) : 0;
    if (icon_ != nullptr) loadIcon(iconSize);

    HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(monitor, &info);
    const RECT screen = info.rcMonitor;
    const RECT work = info.rcWork;

    // Measure: the text wraps at five eighths of the work area's width.
    const int margin = scale(kMargin);
    const int textLeft = margin + (iconSize > 0 ? iconSize + scale(kIconTextGap) : 0);
    RECT textRect{0, 0, std::max<LONG>(scale(kMinTextWidth), (work.right - work.left) * 5 / 8), 0};
    std::vector<int> buttonWidths;
    {
      WindowDc dc(dialog_);
      SelectedFont selected(dc.get(), font);
      ::DrawTextW(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &textRect,
                  kTextFormat | DT_CALCRECT);
      for (const std::wstring& caption : captions_) {
        const std::wstring shown = WithoutAccelerators(caption);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &extent);
        buttonWidths.push_back(
            std::max<int>(scale(kButtonMinWidth), extent.cx + 2 * scale(kButtonPadding)));
      }
    }
    const int textWidth = textRect.right - textRect.left;
    const int textHeight = textRect.bottom - textRect.top;
    const int contentHeight = std::max(iconSize, textHeight);
    int rowWidth = scale(kButtonGap) * (static_cast<int>(buttonWidths.size()) - 1);
    for (int width : buttonWidths) rowWidth += width;

    const int clientWidth = std::max(textLeft + textWidth + margin, rowWidth + 2 * margin);
    const int buttonTop = margin + contentHeight + scale(kTextButtonsGap);
    const int buttonHeight = scale(kButtonHeight);
    const int clientHeight = buttonTop + buttonHeight + margin;

    if (icon_ != nullptr) {
      ::SetWindowPos(icon_, nullptr, margin, margin + (contentHeight - iconSize) / 2, iconSize,
                     iconSize, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetWindowPos(textControl_, nullptr, textLeft, margin + (contentHeight - textHeight) / 2,
                   textWidth, textHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    int x = (clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      ::SetWindowPos(buttons_[i], nullptr, x, buttonTop, buttonWidths[i], buttonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      x += buttonWidths[i] + scale(kButtonGap);
    }

    const RECT outer =
        OuterRect(RECT{0, 0, clientWidth, clientHeight}, kDialogStyle, kDialogExStyle, dpi);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    POINT place = topLeft.value_or(
        POINT{screen.left + std::max(0L, (screen.right - screen.left - width) / 2),
              screen.top + std::max(0L, (screen.bottom - screen.top - height) / 2)});
    ::SetWindowPos(dialog_, nullptr, place.x, place.y, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(dialog_, nullptr, TRUE);
  }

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
    ownedIcon_ = std::move(scaled);
  }

  void drawText(const DRAWITEMSTRUCT& item) const {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    HFONT font = font_ ? font_.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    SelectedFont selected(item.hDC, font);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(COLOR_WINDOWTEXT));
    RECT rect = item.rcItem;
    ::DrawTextW(item.hDC, text_.c_str(), static_cast<int>(text_.size()), &rect, kTextFormat);
  }

  void finish(int button) noexcept {
    // The program's windows come back before the box goes, so that activation returns to them.
    modal_.restore();
    ::EndDialog(dialog_, button);
  }

  const ui::MessageBoxSpec& description_;
  ThreadWindowsDisabled& modal_;
  std::wstring text_;
  std::vector<std::wstring> captions_;
  HWND dialog_ = nullptr;
  HWND icon_ = nullptr;
  HWND textControl_ = nullptr;
  std::vector<HWND> buttons_;
  UniqueFont font_;
  UniqueIcon ownedIcon_;
  std::exception_ptr error_;
};

}  // namespace

ui::MessageResult ShowMessageBox(const ui::MessageBoxSpec& description, HWND owner) {
  ui::CheckMessageBoxSpec(description);
  ThreadWindowsDisabled modal;
  MessageDialog dialog(description, modal);
  return ui::ResultOf(description, dialog.run(owner));
}

}  // namespace win32
