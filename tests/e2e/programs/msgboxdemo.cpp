// msgboxdemo.exe: shows one of the program's message boxes, named on the command line, and prints
// the answer, so that end-to-end tests can look at the box and answer it with real input.
//
//   msgboxdemo [--other-window] question TEXT
//   msgboxdemo [...] warning TEXT
//   msgboxdemo [...] error MESSAGE
//   msgboxdemo [...] box CAPTION TEXT ICON DEFAULT ESCAPE CAPTION=RESULT...
//
// In TEXT the two characters \n stand for a line break (CR LF). ICON is none, information,
// warning, stop or question; RESULT is ok, yes or no. The program carries quillo.exe's manifest
// (per-monitor DPI awareness, common controls 6). --other-window first shows a topmost tool window
// of the same thread down the middle of the screen, in the highlight colour, as a guide line would
// be, and reports whether it takes input while the box is open and after it has closed. Prints JSON
// lines on stdout, UTF-8: {"otherWindowEnabled":...} while the box is open (with
// --other-window), {"otherWindowEnabledAfter":...}, then {"result":"yes"}. Usage errors go to
// stderr with exit code 2.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/text.h"
#include "platform/win32/win32_message_box.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

constexpr wchar_t kOtherWindowClass[] = L"QuilloMsgBoxDemoOther";

void Print(const std::string& json) {
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

const char* Bool(bool value) { return value ? "true" : "false"; }

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += "\r\n";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

ui::MessageIcon ParseIcon(const std::string& name) {
  if (name == "none") return ui::MessageIcon::None;
  if (name == "information") return ui::MessageIcon::Information;
  if (name == "warning") return ui::MessageIcon::Warning;
  if (name == "stop") return ui::MessageIcon::Stop;
  if (name == "question") return ui::MessageIcon::Question;
  throw std::invalid_argument("unknown icon " + name);
}

ui::MessageResult ParseResult(const std::string& name) {
  if (name == "ok") return ui::MessageResult::Ok;
  if (name == "yes") return ui::MessageResult::Yes;
  if (name == "no") return ui::MessageResult::No;
  if (name == "retry") return ui::MessageResult::Retry;
  if (name == "ignore") return ui::MessageResult::Ignore;
  if (name == "cancel") return ui::MessageResult::Cancel;
  throw std::invalid_argument("unknown result " + name);
}

const char* ResultName(ui::MessageResult result) {
  switch (result) {
    case ui::MessageResult::Ok:
      return "ok";
    case ui::MessageResult::Yes:
      return "yes";
    case ui::MessageResult::No:
      return "no";
    case ui::MessageResult::Retry:
      return "retry";
    case ui::MessageResult::Ignore:
      return "ignore";
    case ui::MessageResult::Cancel:
      return "cancel";
  }
  return "?";
}

ui::MessageBoxSpec ParseSpec(const std::vector<std::string>& args) {
  const auto need = [&args](std::size_t count) {
    if (args.size() < count) throw std::invalid_argument("too few arguments for " + args[0]);
  };
  if (args.empty()) throw std::invalid_argument("no box named");
  const std::string& kind = args[0];
  if (kind == "question") {
    need(2);
    return ui::YesNoQuestion(quillo::texts::Of(ui::Language::Japanese), Unescape(args[1]));
  }
  if (kind == "warning") {
    need(2);
    return ui::WarningNotice(quillo::texts::Of(ui::Language::Japanese), Unescape(args[1]));
  }
  if (kind == "error") {
    need(2);
    return ui::ErrorBox(quillo::texts::Of(ui::Language::Japanese), Unescape(args[1]));
  }
  if (kind == "box") {
    need(7);
    ui::MessageBoxSpec description;
    description.caption = args[1];
    description.text = Unescape(args[2]);
    description.icon = ParseIcon(args[3]);
    description.defaultButton = std::stoi(args[4]);
    description.escapeButton = std::stoi(args[5]);
    for (std::size_t i = 6; i < args.size(); ++i) {
      const std::size_t equals = args[i].rfind('=');
      if (equals == std::string::npos) throw std::invalid_argument("button needs =RESULT");
      description.buttons.push_back(
          {args[i].substr(0, equals), ParseResult(args[i].substr(equals + 1))});
    }
    return description;
  }
  throw std::invalid_argument("unknown box " + kind);
}

HWND ShowOtherWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = ::GetSysColorBrush(COLOR_HIGHLIGHT);
  windowClass.lpszClassName = kOtherWindowClass;
  if (::RegisterClassExW(&windowClass) == 0) throw std::runtime_error("RegisterClassEx failed");
  const int middle = ::GetSystemMetrics(SM_CXSCREEN) / 2;
  HWND window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kOtherWindowClass, L"other",
                                  WS_POPUP, middle - 5, 0, 10, ::GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) throw std::runtime_error("CreateWindowEx failed");
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  return window;
}

// Runs inside the box's modal loop: the other window must take no input now.
void CALLBACK ReportWhileOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  HWND other = ::FindWindowW(kOtherWindowClass, nullptr);
  Print(std::string("{\"otherWindowEnabled\":") + Bool(::IsWindowEnabled(other) != FALSE) + "}");
}

int Run(const std::vector<std::string>& all) {
  std::vector<std::string> args;
  bool otherWindow = false;
  for (const std::string& arg : all) {
    if (arg == "--other-window") {
      otherWindow = true;
    } else {
      args.push_back(arg);
    }
  }
  const ui::MessageBoxSpec description = ParseSpec(args);

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  HWND other = otherWindow ? ShowOtherWindow() : nullptr;
  if (other != nullptr) ::SetTimer(nullptr, 0, 300, ReportWhileOpen);

  const ui::MessageResult result = win32::ShowMessageBox(description, nullptr);
  if (other != nullptr) {
    Print(std::string("{\"otherWindowEnabledAfter\":") + Bool(::IsWindowEnabled(other) != FALSE) +
          "}");
  }
  Print(std::string("{\"result\":\"") + ResultName(result) + "\"}");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(win32::Narrow(argv[i]));
    return Run(args);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "msgboxdemo: %s\n", error.what());
    return 2;
  }
}
