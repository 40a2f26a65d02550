#include "platform/win32/win32_form.h"

#include "platform/win32/system_libraries.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/canvas.h"
#include "platform/win32/dialog_support.h"
#include "platform/win32/input.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_monitors.h"
#include "ui/form_geometry.h"
#include "ui/scoped_flag.h"

namespace win32 {
namespace {

constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr int kIdsPerControl = 32;    // a control's own id, then its parts (radio items, buttons)
constexpr UINT_PTR kSpinEditSubclass = 1;
constexpr UINT_PTR kListViewSubclass = 2;
constexpr UINT_PTR kHotkeySubclass = 3;
constexpr UINT kReselectRow = WM_APP + 1;  // wParam: the list view's id

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

HWND Child(HWND parent, const wchar_t* className, const std::string& text, DWORD style,
           DWORD exStyle, int id) {
  return ::CreateWindowExW(exStyle, className, Widen(text).c_str(),
                           WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleW(nullptr), nullptr);
}

// The hotkey control's modifier flags beside the toolkit's modifier bits, and the keys that the
// control shows as the extended keys of the keyboard (not those of the number pad).
constexpr std::pair<BYTE, std::uint32_t> kHotkeyModifiers[] = {
    {HOTKEYF_SHIFT, ui::KeyCombination::kShift},
    {HOTKEYF_CONTROL, ui::KeyCombination::kControl},
    {HOTKEYF_ALT, ui::KeyCombination::kAlt},
};

bool IsExtendedKey(std::uint32_t key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE ||
         key == VK_DIVIDE || key == VK_NUMLOCK;
}

// The Win key has no place in the control: a combination with it shows without it.
WPARAM ToHotkeyControl(const ui::KeyCombination& keys) {
  if (keys.key == 0) return 0;
  BYTE flags = IsExtendedKey(keys.key) ? HOTKEYF_EXT : 0;
  for (const auto& [flag, bit] : kHotkeyModifiers) {
    if ((keys.modifiers & bit) != 0) flags = static_cast<BYTE>(flags | flag);
  }
  return MAKEWORD(static_cast<BYTE>(keys.key), flags);
}

ui::KeyCombination FromHotkeyControl(LRESULT value) {
  const auto word = static_cast<WORD>(value);
  ui::KeyCombination keys{.key = LOBYTE(word), .modifiers = 0};
  if (keys.key == 0) return {};
  for (const auto& [flag, bit] : kHotkeyModifiers) {
    if ((HIBYTE(word) & flag) != 0) keys.modifiers |= bit;
  }
  return keys;
}

// Only a checked radio button is a tab stop: the focus reaching an unchecked one would check it.
void SetRadio(HWND button, bool checked, bool tabStop) {
  ::SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(button, GWL_STYLE));
  const DWORD wanted = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
  if (wanted != style) ::SetWindowLongPtrW(button, GWL_STYLE, static_cast<LONG_PTR>(wanted));
}

// The size of a label's text in the font.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text) {
  RECT measured{0, 0, 0, 0};
  const WindowDc dc(window);
  const SelectedFont selected(dc.get(), font);
  ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
  return SIZE{measured.right - measured.left, measured.bottom - measured.top};
}

void Place(HWND window, const ui::Rect& r) {
  ::SetWindowPos(window, nullptr, r.left, r.top, r.width(), r.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Form::Form(HWND owner, ui::FormSpec description)
    : ui::Form(std::move(description)), owner_(owner), engine_(*this) {
  // The list view and the spin buttons come from the common controls (version 6 by the manifest),
  // loaded on first use.
  UseCommonControls();
  input().setMouseDriver(this);
}

Form::~Form() { attachAll(nullptr); }

int Form::showModal() {
  // Laid out for the monitor it opens on, which is picked before the window exists.
  openOn(DisplayMonitors(), CursorPosition());
  beginModal();
  struct Leave {
    Form& form;
    ~Leave() {
      form.attachAll(nullptr);
      form.items_.clear();
      form.dialog_ = nullptr;
      form.finishModal();
    }
  } leave{*this};
  return static_cast<int>(
      engine_.run(owner_, Widen(description().className), Widen(description().caption)));
}

void Form::endModal(int modalResult) { engine_.end(modalResult); }

void Form::moved() {
  if (dialog_ == nullptr) return;
  ::SetWindowPos(dialog_, nullptr, position().x, position().y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ui::Rect Form::bounds() const {
  RECT r{};
  if (dialog_ == nullptr || !::GetWindowRect(dialog_, &r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

ui::Monitor Form::openingMonitor() const { return monitor(); }

POINT Form::place(SIZE outer) const {
  const ui::Point at = ui::OpeningPlace(description(), monitor(), {outer.cx, outer.cy});
  return POINT{at.x, at.y};
}

INT_PTR Form::failureResult() const { return input().cancelResult(); }

void Form::closeBox() { input().closeBox(); }

void Form::create(HWND dialog) {
  dialog_ = dialog;
  items_.clear();
  items_.resize(controls().size());
  const std::vector<std::size_t> order = ui::CreationOrder(description());
  const ui::Control* previous = nullptr;
  for (std::size_t index : order) {
    Item& item = items_[index];
    item.control = controls()[index].get();
    item.id = kFirstControlId + static_cast<int>(index) * kIdsPerControl;
    // A run of radio buttons of one parent is one group for the arrow keys.
    const bool continuesRadios =
        previous != nullptr && previous->kind() == ui::ControlKind::RadioButton &&
        item.control->kind() == ui::ControlKind::RadioButton &&
        previous->description().parent == item.control->description().parent;
    createItem(item, !continuesRadios);
    previous = item.control;
  }
  // Containers lie beneath what they hold; the outermost lowest.
  for (auto index = order.rbegin(); index != order.rend(); ++index) {
    const Item& item = items_[*index];
    if (ui::IsContainer(item.control->kind()) && item.window != nullptr) {
      ::SetWindowPos(item.window, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  // The dialog leaves out of its own painting the children that paint the whole of their
  // rectangle, so that a control that changes repaints alone, without the dialog's background
  // drawn over its neighbours first. A group box paints its frame and caption only, and the
  // dialog paints its inside: a form with one keeps its children unclipped.
  const bool framesInside = std::any_of(items_.begin(), items_.end(), [](const Item& item) {
    return item.control->kind() == ui::ControlKind::GroupBox ||
           item.control->kind() == ui::ControlKind::RadioGroup;
  });
  if (!framesInside) {
    ::SetWindowLongPtrW(dialog_, GWL_STYLE,
                        ::GetWindowLongPtrW(dialog_, GWL_STYLE) | WS_CLIPCHILDREN);
  }
  for (Item& item : items_) sync(item);
  attachAll(this);
}

void Form::createItem(Item& item, bool startsGroup) {
  const ui::ControlSpec& entry = item.control->description();
  const DWORD group = startsGroup ? WS_GROUP : 0;
  switch (entry.kind) {
    case ui::ControlKind::Label:
      item.window =
          Child(dialog_, L"STATIC", entry.caption, SS_LEFT | SS_NOPREFIX | group, 0, item.id);
      break;
    case ui::ControlKind::Image:
      item.window =
          Child(dialog_, L"STATIC", "",
                (entry.icon.empty() ? SS_OWNERDRAW : SS_ICON) | SS_NOTIFY | group, 0, item.id);
      break;
    case ui::ControlKind::PushButton:
      item.window = Child(dialog_, L"BUTTON", entry.caption,
                          (entry.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | group,
                          0, item.id);
      break;
    case ui::ControlKind::CheckBox:
      item.window = Child(dialog_, L"BUTTON", entry.caption, BS_AUTOCHECKBOX | WS_TABSTOP | group,
                          0, item.id);
      break;
    case ui::ControlKind::RadioButton:
      item.window = Child(dialog_, L"BUTTON", entry.caption, BS_RADIOBUTTON | group, 0, item.id);
      break;
    case ui::ControlKind::GroupBox:
      item.window = Child(dialog_, L"BUTTON", entry.caption, BS_GROUPBOX | WS_GROUP, 0, item.id);
      break;
    case ui::ControlKind::RadioGroup:
      if (entry.items.size() >= static_cast<std::size_t>(kIdsPerControl)) {
        throw std::invalid_argument("the radio group " + entry.name + " has too many items");
      }
      item.window = Child(dialog_, L"BUTTON", entry.caption, BS_GROUPBOX | WS_GROUP, 0, item.id);
      for (std::size_t i = 0; i < entry.items.size(); ++i) {
        item.radioItems.push_back(Child(dialog_, L"BUTTON", entry.items[i],
                                        BS_RADIOBUTTON | (i == 0 ? WS_GROUP : 0), 0,
                                        item.id + 1 + static_cast<int>(i)));
      }
      break;
    case ui::ControlKind::Panel:
      item.window = Child(dialog_, L"STATIC", "", SS_OWNERDRAW | SS_NOTIFY | group, 0, item.id);
      break;
    case ui::ControlKind::SpinEdit:
      item.window = Child(dialog_, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | group,
                          WS_EX_CLIENTEDGE, item.id);
      SetSubclass(item.window, &Form::SpinEditProcedure, kSpinEditSubclass,
                  reinterpret_cast<DWORD_PTR>(&item));
      item.upDown = Child(dialog_, UPDOWN_CLASSW, "",
                          UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, item.id + 1);
      ::SendMessageW(item.upDown, UDM_SETRANGE32, static_cast<WPARAM>(entry.minValue),
                     static_cast<LPARAM>(entry.maxValue));
      break;
    case ui::ControlKind::ListView: {
      item.window = Child(dialog_, WC_LISTVIEWW, "",
                          LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | group,
                          WS_EX_CLIENTEDGE, item.id);
      ::SendMessageW(item.window, LVM_SETEXTENDEDLISTVIEWSTYLE,
                     LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                     LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
      SetSubclass(item.window, &Form::ListViewProcedure, kListViewSubclass, 0);
      for (std::size_t i = 0; i < entry.items.size(); ++i) {
        std::wstring header = Widen(entry.items[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = header.data();
        column.cx = i < entry.columnWidths.size() ? entry.columnWidths[i] : 64;
        column.iSubItem = static_cast<int>(i);
        ::SendMessageW(item.window, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
      }
      break;
    }
    case ui::ControlKind::HotkeyEdit:
      item.window =
          Child(dialog_, HOTKEY_CLASSW, "", WS_TABSTOP | group, WS_EX_CLIENTEDGE, item.id);
      SetSubclass(item.window, &Form::HotkeyProcedure, kHotkeySubclass,
                  reinterpret_cast<DWORD_PTR>(item.control));
      break;
    case ui::ControlKind::Custom:
      item.host = std::make_unique<CustomControlHost>();
      item.host->control = static_cast<ui::CustomControl*>(item.control);
      item.host->input = &input();
      item.host->fail = [this](std::exception_ptr error) { engine_.fail(std::move(error)); };
      item.window = CreateCustomControlWindow(dialog_, item.id, *item.host);
      break;
  }
}

SIZE Form::layout(UINT dpi, HFONT font) {
  const int scale = static_cast<int>(dpi);
  const std::vector<ui::Rect> rects = ui::ClientRects(description(), scale);
  TEXTMETRICW metrics{};
  {
    const WindowDc dc(dialog_);
    const SelectedFont selected(dc.get(), font);
    ::GetTextMetricsW(dc.get(), &metrics);
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.window == nullptr) continue;
    ui::Rect r = rects[i];
    const ui::ControlSpec& entry = item.control->description();
    switch (entry.kind) {
      case ui::ControlKind::Label:
        if (r.width() == 0 || r.height() == 0) {
          // A label sizes itself to its text.
          const SIZE text =
              TextSize(item.window, font, Widen(static_cast<ui::Label*>(item.control)->caption()));
          r.right = r.left + text.cx;
          r.bottom = r.top + text.cy;
        }
        break;
      case ui::ControlKind::Image:
        if (!entry.icon.empty()) {
          const int size = ScaleToDpi(32, dpi);
          icon_.reset(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                      Widen(entry.icon.resource).c_str(),
                                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
          ::SendMessageW(item.window, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
        }
        break;
      case ui::ControlKind::RadioGroup: {
        const std::vector<ui::Rect> itemRects = ui::RadioItemRects(
            r, static_cast<int>(item.radioItems.size()), entry.columns, metrics.tmHeight);
        for (std::size_t k = 0; k < item.radioItems.size(); ++k) {
          Place(item.radioItems[k], itemRects[k]);
        }
        break;
      }
      case ui::ControlKind::ListView:
        for (std::size_t k = 0; k < entry.columnWidths.size() && k < entry.items.size(); ++k) {
          // The header's text in the form's font of this DPI, which the list shows it in.
          const SIZE text = TextSize(item.window, font, Widen(entry.items[k]));
          ::SendMessageW(item.window, LVM_SETCOLUMNWIDTH, k,
                         ui::ListColumnWidth(entry.columnWidths[k], static_cast<int>(text.cx),
                                             static_cast<int>(dpi)));
        }
        break;
      default:
        break;
    }
    Place(item.window, r);
    // The buttons take their part of the spin edit's width from its right end.
    if (item.upDown != nullptr) {
      ::SendMessageW(item.upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(item.window), 0);
      // The field keeps little room: the font's own margins would hide a two-digit value.
      const int margin = ScaleToDpi(1, dpi);
      ::SendMessageW(item.window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(margin, margin));
    }
  }
  const ui::Size client = ui::ClientSizeAt(description(), scale);
  return SIZE{client.width, client.height};
}

void Form::shown() {
  fireShow();
  // The default button answers Enter (the dialog manager presses a focused push button instead,
  // as ui::FormInput::enter does); the first control in the tab order has the focus.
  if (const ui::PushButton* button = input().defaultButton()) {
    if (const Item* item = itemOf(*button)) {
      ::SendMessageW(dialog_, DM_SETDEFID, static_cast<WPARAM>(item->id), 0);
    }
  }
  const ui::Control* first = input().start();
  const Item* item = first != nullptr ? itemOf(*first) : nullptr;
  if (item == nullptr) return;
  // A radio group takes the focus on its checked button.
  HWND target = item->window;
  if (const auto* group = dynamic_cast<const ui::RadioGroup*>(first)) {
    target = item->radioItems[static_cast<std::size_t>(group->itemIndex())];
  }
  ::SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

// The dialog manager's own way to a control: an edit field takes the focus with its text selected.
void Form::focusGiven(ui::Control& control) {
  const Item* item = itemOf(control);
  if (item == nullptr || dialog_ == nullptr) return;
  ::SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item->window), TRUE);
  if (control.kind() == ui::ControlKind::SpinEdit) {
    ::SendMessageW(item->window, EM_SETSEL, 0, -1);
  }
}

Form::Item* Form::itemOf(const ui::Control& control) {
  for (Item& item : items_) {
    if (item.control == &control) return &item;
  }
  return nullptr;
}

const Form::Item* Form::itemOf(const ui::Control& control) const {
  for (const Item& item : items_) {
    if (item.control == &control) return &item;
  }
  return nullptr;
}

Form::Item* Form::itemById(int id) {
  if (id < kFirstControlId) return nullptr;
  const auto index = static_cast<std::size_t>((id - kFirstControlId) / kIdsPerControl);
  return index < items_.size() ? &items_[index] : nullptr;
}

void Form::stateChanged(ui::Control& control) {
  if (Item* item = itemOf(control)) sync(*item);
}

void Form::repaint(ui::Control& control) {
  if (const Item* item = itemOf(control); item != nullptr && item->window != nullptr) {
    ::InvalidateRect(item->window, nullptr, TRUE);
  }
}

ui::Rect Form::screenRect(const ui::Control& control) const {
  RECT r{};
  const Item* item = itemOf(control);
  if (item == nullptr || item->window == nullptr || !::GetWindowRect(item->window, &r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

int Form::dpi() const { return static_cast<int>(engine_.dpi()); }

void Form::captureMouse(ui::CustomControl& control) {
  if (const Item* item = itemOf(control); item != nullptr && item->window != nullptr) {
    ::SetCapture(item->window);
  }
}

void Form::releaseMouse(ui::CustomControl& control) {
  if (const Item* item = itemOf(control);
      item != nullptr && item->window != nullptr && ::GetCapture() == item->window) {
    ::ReleaseCapture();
  }
}

void Form::sync(Item& item) {
  if (item.window == nullptr) return;
  const ui::ScopedFlag raised(syncing_, true);
  ui::Control& control = *item.control;
  const auto showAndEnable = [&control](HWND window) {
    if (window == nullptr) return;
    ::EnableWindow(window, control.enabled() ? TRUE : FALSE);
    ::ShowWindow(window, control.visible() ? SW_SHOWNA : SW_HIDE);
  };
  showAndEnable(item.window);
  showAndEnable(item.upDown);
  for (HWND radio : item.radioItems) showAndEnable(radio);
  switch (control.kind()) {
    case ui::ControlKind::Label: {
      const std::wstring text = Widen(static_cast<ui::Label&>(control).caption());
      if (WindowText(item.window) != text) {
        if (control.description().bounds.right == 0 || control.description().bounds.bottom == 0) {
          // A label that sizes itself grows or shrinks with its text, where it stands, before
          // the text changes: the static control paints its new text at once, and under Wine
          // the part a later resize uncovers stayed blank. The dialog and the label repaint what
          // the label covered before and covers now, and nothing else.
          RECT before{};
          ::GetWindowRect(item.window, &before);
          ::MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&before), 2);
          const SIZE size = TextSize(item.window, engine_.font(), text);
          ::SetWindowPos(item.window, nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
          ::SetWindowTextW(item.window, text.c_str());
          const RECT after{before.left, before.top, before.left + size.cx, before.top + size.cy};
          RECT both{};
          ::UnionRect(&both, &before, &after);
          ::RedrawWindow(dialog_, &both, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        } else {
          ::SetWindowTextW(item.window, text.c_str());
        }
      }
      break;
    }
    case ui::ControlKind::CheckBox:
      ::SendMessageW(item.window, BM_SETCHECK,
                     static_cast<ui::CheckBox&>(control).checked() ? BST_CHECKED : BST_UNCHECKED,
                     0);
      break;
    case ui::ControlKind::RadioButton: {
      const bool checked = static_cast<ui::RadioButton&>(control).checked();
      SetRadio(item.window, checked, checked && control.description().tabOrder >= 0);
      break;
    }
    case ui::ControlKind::RadioGroup: {
      const int chosen = static_cast<ui::RadioGroup&>(control).itemIndex();
      for (std::size_t k = 0; k < item.radioItems.size(); ++k) {
        const bool checked = static_cast<int>(k) == chosen;
        SetRadio(item.radioItems[k], checked, checked && control.description().tabOrder >= 0);
      }
      break;
    }
    case ui::ControlKind::SpinEdit: {
      const std::wstring text = Widen(static_cast<ui::SpinEdit&>(control).text());
      if (WindowText(item.window) != text) {
        ::SetWindowTextW(item.window, text.c_str());
        // The caret follows a step made while the user types; a field without the focus keeps
        // its text scrolled to the start.
        if (::GetFocus() == item.window) {
          ::SendMessageW(item.window, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
        }
      }
      break;
    }
    case ui::ControlKind::ListView:
      syncRows(item, static_cast<ui::ListView&>(control));
      break;
    case ui::ControlKind::HotkeyEdit: {
      // Modifiers held with no key yet are no combination: the field keeps showing them.
      const ui::KeyCombination& keys = static_cast<ui::HotkeyEdit&>(control).keys();
      ui::KeyCombination held = keys;
      held.modifiers &= ~ui::KeyCombination::kWin;
      if (FromHotkeyControl(::SendMessageW(item.window, HKM_GETHOTKEY, 0, 0)) != held) {
        ::SendMessageW(item.window, HKM_SETHOTKEY, ToHotkeyControl(keys), 0);
      }
      ::InvalidateRect(item.window, nullptr, TRUE);
      break;
    }
    case ui::ControlKind::Panel:
    case ui::ControlKind::Image:
    case ui::ControlKind::Custom:
      ::InvalidateRect(item.window, nullptr, TRUE);
      break;
    case ui::ControlKind::PushButton:
    case ui::ControlKind::GroupBox:
      break;
  }
}

void Form::syncRows(Item& item, const ui::ListView& list) {
  HWND view = item.window;
  ::SendMessageW(view, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(view, LVM_DELETEALLITEMS, 0, 0);
  for (int row = 0; row < list.rowCount(); ++row) {
    const std::vector<std::string>& texts = list.rows()[static_cast<std::size_t>(row)];
    for (std::size_t column = 0; column < texts.size(); ++column) {
      std::wstring text = Widen(texts[column]);
      LVITEMW cell{};
      cell.mask = LVIF_TEXT;
      cell.iItem = row;
      cell.iSubItem = static_cast<int>(column);
      cell.pszText = text.data();
      ::SendMessageW(view, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW,
                     column == 0 ? 0 : static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
  }
  if (list.selected() >= 0) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(list.selected()),
                   reinterpret_cast<LPARAM>(&state));
    ::SendMessageW(view, LVM_ENSUREVISIBLE, static_cast<WPARAM>(list.selected()), FALSE);
  }
  ::SendMessageW(view, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(view, nullptr, TRUE);
}

bool Form::handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
    case WM_COMMAND:
      command(LOWORD(wParam), HIWORD(wParam));
      result = TRUE;
      return true;
    case WM_NOTIFY:
      return notify(*reinterpret_cast<const NMHDR*>(lParam), result);
    case WM_DRAWITEM:
      drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      result = TRUE;
      return true;
    case WM_ACTIVATE:
      // The dialog manager still keeps the focused control for when the dialog comes back.
      if (LOWORD(wParam) == WA_INACTIVE) input().activationLost();
      return false;
    case kReselectRow:
      if (Item* item = itemById(static_cast<int>(wParam));
          item != nullptr && ::SendMessageW(item->window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                            LVNI_SELECTED) == -1) {
        sync(*item);
      }
      result = TRUE;
      return true;
    default:
      return false;
  }
}

bool Form::key(const MSG& message) {
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    // The dialog manager has the dialog's own keys (Enter, Escape, Tab, the arrows), which
    // reach the form as commands.
    return input().keyPressed(static_cast<int>(message.wParam), KeyModifiers());
  }
  // The rest of a key a control took (its character, its release) stays away from the dialog too.
  return keyCapture() != nullptr;
}

void Form::command(int id, int code) {
  if (syncing_) return;
  if (id == IDCANCEL) {
    // The dialog manager's Escape.
    input().escape();
    return;
  }
  Item* item = itemById(id);
  if (item == nullptr) return;
  const int part = (id - kFirstControlId) % kIdsPerControl;
  ui::Control& control = *item->control;
  switch (control.kind()) {
    case ui::ControlKind::PushButton:
      if (code == BN_CLICKED) static_cast<ui::PushButton&>(control).click();
      break;
    case ui::ControlKind::CheckBox:
      if (code == BN_CLICKED) {
        // The box has flipped itself; the model decides and the window follows it.
        auto& check = static_cast<ui::CheckBox&>(control);
        const bool shown = ::SendMessageW(item->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (shown != check.checked()) check.userClick();
        sync(*item);
      }
      break;
    case ui::ControlKind::RadioButton:
      if (code == BN_CLICKED) static_cast<ui::RadioButton&>(control).userClick();
      break;
    case ui::ControlKind::RadioGroup:
      if (code == BN_CLICKED && part >= 1) {
        static_cast<ui::RadioGroup&>(control).userChoose(part - 1);
      }
      break;
    case ui::ControlKind::Panel:
      if (code == STN_CLICKED) static_cast<ui::Panel&>(control).userClick();
      break;
    case ui::ControlKind::Image:
      if (code == STN_CLICKED) static_cast<ui::Image&>(control).userClick();
      break;
    case ui::ControlKind::HotkeyEdit:
      if (code == EN_CHANGE) {
        // The field shows what was pressed, and the model takes it.
        static_cast<ui::HotkeyEdit&>(control).userSetKeys(
            FromHotkeyControl(::SendMessageW(item->window, HKM_GETHOTKEY, 0, 0)));
      }
      break;
    case ui::ControlKind::SpinEdit:
      if (part != 0) break;
      if (code == EN_CHANGE) {
        static_cast<ui::SpinEdit&>(control).userEdited(Narrow(WindowText(item->window)));
        sync(*item);
      } else if (code == EN_SETFOCUS) {
        input().focusTo(&control);
      } else if (code == EN_KILLFOCUS) {
        input().focusLeft(control);
      }
      break;
    default:
      break;
  }
}

bool Form::notify(const NMHDR& header, INT_PTR& result) {
  Item* item = itemById(static_cast<int>(header.idFrom));
  if (item == nullptr || syncing_) return false;
  if (header.code == UDN_DELTAPOS && item->control->kind() == ui::ControlKind::SpinEdit) {
    const auto& delta = reinterpret_cast<const NMUPDOWN&>(header);
    static_cast<ui::SpinEdit*>(item->control)->userStep(delta.iDelta > 0 ? 1 : -1);
    // The model has set the text; the buttons keep no position of their own.
    ::SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
    result = TRUE;
    return true;
  }
  if (header.code == LVN_BEGINDRAG && item->control->kind() == ui::ControlKind::ListView) {
    // The list view lets go of the mouse once it takes the move for the start of a drag; the
    // drag through the rows goes on until the button comes up, wherever the pointer goes.
    ::SetCapture(item->window);
    return false;
  }
  if (header.code == LVN_ITEMCHANGED && item->control->kind() == ui::ControlKind::ListView) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) != 0 && (change.uNewState & LVIS_SELECTED) != 0 &&
        (change.uOldState & LVIS_SELECTED) == 0) {
      static_cast<ui::ListView*>(item->control)->userSelect(change.iItem);
    } else if ((change.uChanged & LVIF_STATE) != 0 && (change.uOldState & LVIS_SELECTED) != 0 &&
               (change.uNewState & LVIS_SELECTED) == 0) {
      // Like a grid, the table keeps a current row: a click beside the rows selects nothing new,
      // and the old row comes back once the list view has finished the click.
      ::PostMessageW(dialog_, kReselectRow, static_cast<WPARAM>(item->id), 0);
    }
  }
  return false;
}

void Form::drawItem(const DRAWITEMSTRUCT& draw) {
  Item* item = itemById(static_cast<int>(draw.CtlID));
  if (item == nullptr) return;
  RECT rect = draw.rcItem;
  if (item->control->kind() == ui::ControlKind::Panel) {
    const auto& panel = static_cast<const ui::Panel&>(*item->control);
    const UniqueBrush brush(::CreateSolidBrush(ToColorRef(panel.color())));
    ::FillRect(draw.hDC, &rect, brush.get());
    if (panel.description().bevel != ui::Bevel::None) {
      ::DrawEdge(
          draw.hDC, &rect,
          panel.description().bevel == ui::Bevel::Lowered ? BDR_SUNKENINNER : BDR_RAISEDINNER,
          BF_RECT);
    }
  } else if (item->control->kind() == ui::ControlKind::Image) {
    DcCanvas canvas(draw.hDC);
    static_cast<const ui::Image&>(*item->control)
        .paint(canvas, ui::Size{rect.right - rect.left, rect.bottom - rect.top});
  }
}

LRESULT CALLBACK Form::ListViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data) noexcept {
  static_cast<void>(data);
  if (message == WM_NCDESTROY) RemoveSubclass(window, &Form::ListViewProcedure, id);
  if (message == WM_LBUTTONUP && ::GetCapture() == window) ::ReleaseCapture();
  const LRESULT result = DefaultSubclassProcedure(window, message, wParam, lParam);
  if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0) {
    // A drag with the left button held moves the selection along the rows, as a grid does; the
    // list view itself would keep the row the press chose. Beside the rows nothing changes.
    LVHITTESTINFO hit{};
    hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const auto row = static_cast<int>(
        ::SendMessageW(window, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row >= 0 && (hit.flags & LVHT_ONITEM) != 0 &&
        ::SendMessageW(window, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) == 0) {
      LVITEMW state{};
      state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      state.state = LVIS_SELECTED | LVIS_FOCUSED;
      ::SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
    }
  }
  return result;
}

// A combination the control cannot hold (one with Win) is painted, and read by screen readers and
// automation, as the name the form gives it; the control paints every other one itself.
LRESULT CALLBACK Form::HotkeyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data) noexcept {
  if (message == WM_NCDESTROY) {
    RemoveSubclass(window, &Form::HotkeyProcedure, id);
    return DefaultSubclassProcedure(window, message, wParam, lParam);
  }
  std::wstring name;
  try {
    name = Widen(reinterpret_cast<const ui::HotkeyEdit*>(data)->shownName());
  } catch (...) {
    name.clear();  // out of memory: the control's own text stays
  }
  if (name.empty()) return DefaultSubclassProcedure(window, message, wParam, lParam);
  switch (message) {
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(name.size());
    case WM_GETTEXT: {
      if (wParam == 0) return 0;
      const std::size_t count = std::min(name.size(), static_cast<std::size_t>(wParam) - 1);
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      name.copy(buffer, count);
      buffer[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(window, &paint);
      RECT client{};
      ::GetClientRect(window, &client);
      const bool enabled = ::IsWindowEnabled(window) != FALSE;
      ::FillRect(dc, &client, ::GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
      const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
      const HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      // Placed as the control places its own text, the caret after it.
      const int left = ::GetSystemMetrics(SM_CXBORDER);
      const int top = ::GetSystemMetrics(SM_CYBORDER);
      const auto length = static_cast<int>(name.size());
      ::TextOutW(dc, left, top, name.c_str(), length);
      SIZE extent{};
      ::GetTextExtentPoint32W(dc, name.c_str(), length, &extent);
      if (::GetFocus() == window) ::SetCaretPos(left + extent.cx, top);
      if (previous != nullptr) ::SelectObject(dc, previous);
      ::EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefaultSubclassProcedure(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK Form::SpinEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data) noexcept {
  static_cast<void>(data);
  if (message == WM_CHAR && !ui::SpinEdit::acceptsCharacter(static_cast<char32_t>(wParam))) {
    return 0;  // refused before it reaches the text
  }
  if (message == WM_NCDESTROY) RemoveSubclass(window, &Form::SpinEditProcedure, id);
  return DefaultSubclassProcedure(window, message, wParam, lParam);
}

}  // namespace win32
