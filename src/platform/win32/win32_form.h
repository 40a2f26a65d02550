#pragma once
// The program's dialog forms on Win32: the dialog engine with the system's own controls (buttons,
// check boxes, radio buttons, group boxes, static texts, an edit with an up-down control, a list
// view in report view), so that screen readers and UI automation read them; images, panels and
// custom controls are owner-painted through the canvas. The controls' state lives in the portable
// model: this form copies it to the windows and reports what the user did back into it.

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/win32/custom_control_window.h"
#include "platform/win32/dialog_engine.h"
#include "platform/win32/handles.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace win32 {

class Form final : public ui::Form,
                   private DialogContent,
                   private ui::ControlPeer,
                   private ui::MouseCaptureDriver {
 public:
  // The owner is the application's hidden window, so the form has no task bar button.
  Form(HWND owner, ui::FormSpec description);
  ~Form() override;

  int showModal() override;
  [[nodiscard]] ui::Rect bounds() const override;

 private:
  // One control of the layout on the screen.
  struct Item {
    ui::Control* control = nullptr;
    int id = 0;
    HWND window = nullptr;
    HWND upDown = nullptr;                    // a spin edit's buttons
    std::vector<HWND> radioItems;             // a radio group's buttons
    std::unique_ptr<CustomControlHost> host;  // a custom control's window
  };

  // ui::Form
  void endModal(int modalResult) override;
  void moved() override;
  void focusGiven(ui::Control& control) override;
  // DialogContent
  void create(HWND dialog) override;
  SIZE layout(UINT dpi, HFONT font) override;
  [[nodiscard]] ui::FormFont formFont() const override { return description().font; }
  [[nodiscard]] ui::Monitor openingMonitor() const override;
  [[nodiscard]] POINT place(SIZE outer) const override;
  void shown() override;
  bool handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  bool key(const MSG& message) override;
  void closeBox() override;
  [[nodiscard]] INT_PTR failureResult() const override;
  // ui::ControlPeer
  void stateChanged(ui::Control& control) override;
  void repaint(ui::Control& control) override;
  [[nodiscard]] ui::Rect screenRect(const ui::Control& control) const override;
  [[nodiscard]] int dpi() const override;
  // ui::MouseCaptureDriver
  void captureMouse(ui::CustomControl& control) override;
  void releaseMouse(ui::CustomControl& control) override;

  void createItem(Item& item, bool startsGroup);
  void sync(Item& item);
  void syncRows(Item& item, const ui::ListView& list);
  void command(int id, int code);
  bool notify(const NMHDR& header, INT_PTR& result);
  void drawItem(const DRAWITEMSTRUCT& draw);
  [[nodiscard]] Item* itemOf(const ui::Control& control);
  [[nodiscard]] const Item* itemOf(const ui::Control& control) const;
  [[nodiscard]] Item* itemById(int id);
  static LRESULT CALLBACK SpinEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data) noexcept;
  static LRESULT CALLBACK HotkeyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR data) noexcept;
  static LRESULT CALLBACK ListViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data) noexcept;

  HWND owner_;
  DialogEngine engine_;
  HWND dialog_ = nullptr;
  std::vector<Item> items_;  // in the order of the layout
  bool syncing_ = false;     // the windows echo what the form itself sets
  UniqueIcon icon_;
};

}  // namespace win32
