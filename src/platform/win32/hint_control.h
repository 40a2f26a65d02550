#pragma once
// The hints of the toolkit's windows: one tooltip control for the whole program, with one tool per
// window covering the window's whole client area.

#include <windows.h>

#include <string>

#include "platform/win32/handles.h"

namespace win32 {

class HintControl {
 public:
  // The tooltip control is owned by the application window, so it stays above the lines.
  HintControl(HINSTANCE instance, HWND owner);
  HintControl(const HintControl&) = delete;
  HintControl& operator=(const HintControl&) = delete;
  ~HintControl() = default;

  // A tool for the window, with no text yet (a tool without text shows no tip).
  void addTool(HWND window);
  void removeTool(HWND window);
  void setText(HWND window, const std::wstring& text);
  // How long the mouse rests before a tip shows; applies to every tool.
  void setDelay(unsigned ms);
  [[nodiscard]] unsigned delay() const { return delayMs_; }
  [[nodiscard]] HWND handle() const { return tip_.get(); }

 private:
  UniqueWindow tip_;
  unsigned delayMs_ = 500;
};

}  // namespace win32
