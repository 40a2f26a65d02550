#pragma once
// The hints of the toolkit's windows: one tooltip control for the whole program, with one tool per
// window covering the window's whole client area.
//
// The control and its tools come into being later, in a batch, on the user-interface thread:
// windows created while the program starts are on the screen before any of it is built, and a hint
// is needed only once the mouse rests on a window, which the message loop handles after the batch.

#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "platform/win32/handles.h"

namespace win32 {

class HintControl {
 public:
  // The tooltip control is owned by the application window, so it stays above the lines.
  // `schedule` runs a function later on the user-interface thread (a posted task).
  HintControl(HINSTANCE instance, HWND owner, std::function<void(std::function<void()>)> schedule);
  HintControl(const HintControl&) = delete;
  HintControl& operator=(const HintControl&) = delete;
  ~HintControl() = default;

  // A tool for the window, with no text yet (a tool without text shows no tip).
  void addTool(HWND window);
  void removeTool(HWND window);
  void setText(HWND window, const std::wstring& text);
  // How long the mouse rests before a tip shows; applies to every tool.
  void setDelay(unsigned ms);
  // Tips are drawn in the hint font for `dpi` from now on. The one control serves the windows of
  // every monitor, so the window under the mouse asks for its monitor's DPI before its tip shows.
  void useDpi(UINT dpi);
  [[nodiscard]] unsigned delay() const { return delayMs_; }
  // Builds the control and the tools waiting for it now; null when it cannot be built.
  [[nodiscard]] HWND handle();

 private:
  void scheduleBuild();
  // Creates the control if need be and adds every waiting tool.
  void build();
  void addToControl(HWND window, const std::wstring& text);

  HINSTANCE instance_;
  HWND owner_;
  std::function<void(std::function<void()>)> schedule_;
  // The hint fonts made for each DPI asked for, kept while the control may use them (the control
  // goes first).
  std::map<UINT, UniqueHandle<HFONT, GdiObjectDeleter>> fonts_;
  UniqueWindow tip_;
  UINT fontDpi_ = 0;  // the DPI the control's font is for
  unsigned delayMs_ = 500;
  // Windows whose tools wait for the next build, with their texts.
  std::map<HWND, std::wstring> waiting_;
  bool buildScheduled_ = false;
};

}  // namespace win32
