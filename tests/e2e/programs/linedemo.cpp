// linedemo.exe: shows guide lines described on the command line, one argument per line, each a
// real line window of the program through the Win32 toolkit, and runs until every line is closed.
//
//   linedemo.exe "aspect=0 fat=3 knobtype=0 knobsize=10 hpostype=2 hpos=0 vpostype=2 vpos=0
//                 color=255 showknob=1 x=250 y=80" "..."
//
// Keys left out keep the defaults of a new line (the template completed for the work area, a
// vertical line at the cursor). Like the program, it puts its lines back above another program's
// window that becomes active. Numbers are decimal or 0x-prefixed hexadecimal, negative allowed.
// For each line it prints "line N hwnd=0x... bounds=L,T,R,B", then "ready" once all are shown.
// A malformed argument is reported on stderr and ends the program with exit code 2.

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/frm_line_option.h"
#include "dialogs/frm_position.h"
#include "line/frm_line.h"
#include "line/line_host.h"
#include "model/line_settings.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_window.h"

namespace {

constexpr unsigned kHintDelayMs = 100;

struct LineArgument {
  quillo::LineSettings settings;
  ui::Point point;
  bool placed = false;  // x or y given; otherwise the line goes to the cursor
  [[nodiscard]] std::optional<ui::Point> placement() const {
    return placed ? std::optional<ui::Point>(point) : std::nullopt;
  }
};

std::int64_t ParseNumber(std::string_view key, std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      value > 0xFFFFFFFFULL) {
    throw std::invalid_argument("\"" + std::string(key) + "\" wants a number, not \"" +
                                std::string(text) + "\"");
  }
  return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

// Keeps the demo's lines: creates, places and shows them, destroys each one when it is released
// and ends the demo when the last one has gone or a line asks to end the program.
class LineKeeper final : public quillo::LineHost {
 public:
  LineKeeper(ui::Toolkit& toolkit, const quillo::LineSettings& lineTemplate,
             std::function<void()> onEnd)
      : toolkit_(toolkit), template_(lineTemplate), onEnd_(std::move(onEnd)) {}
  LineKeeper(const LineKeeper&) = delete;
  LineKeeper& operator=(const LineKeeper&) = delete;
  ~LineKeeper() = default;

  // A new line numbered one above the highest in use, placed at the point and shown.
  quillo::TfrmLine& Add(const quillo::LineSettings& settings, std::optional<ui::Point> point) {
    std::int32_t highest = 0;
    for (const auto& line : lines_) highest = std::max(highest, line->LineNumber());
    auto line = std::make_unique<quillo::TfrmLine>(toolkit_, *this, settings);
    line->SetLineNumber(highest + 1);
    quillo::TfrmLine& added = *line;
    lines_.push_back(std::move(line));
    added.SetPosition(point);
    added.Show();
    return added;
  }

  // quillo::LineHost
  void RemoveLine(std::int32_t /*lineNumber*/) override {}
  void ReleaseLine(quillo::TfrmLine& line) override {
    std::erase_if(lines_, [&line](const auto& held) { return held.get() == &line; });
    if (lines_.empty()) onEnd_();
  }
  [[nodiscard]] bool LineLocked() const override { return false; }
  [[nodiscard]] quillo::LineSettings LineTemplate() const override { return template_; }
  quillo::TfrmLine* AddLine(const quillo::LineSettings& settings,
                            std::optional<ui::Point> point) override {
    return &Add(settings, point);
  }
  // The demo has no task bar button to minimise to; its lines stay.
  void MinimizeToTaskbar() override {}
  void ExitProgram() override { onEnd_(); }
  void LineChanged() override {}
  std::unique_ptr<quillo::LineOptionDialog> MakeLineOptionDialog(quillo::TfrmLine& line) override {
    return std::make_unique<quillo::TfrmLineOption>(toolkit_, line, Texts());
  }
  std::unique_ptr<quillo::LineOptionDialog> MakePositionDialog(quillo::TfrmLine& line) override {
    return std::make_unique<quillo::TfrmPosition>(toolkit_, line, Texts());
  }
  // The demo's hints read the position alone, so no line asks for its neighbours.
  [[nodiscard]] const std::vector<quillo::TfrmLine*>& Lines() const override { return noLines_; }
  [[nodiscard]] bool ShowDistances() const override { return false; }
  [[nodiscard]] bool SnapLines() const override { return false; }
  // The demo does not follow display changes: it reads the monitors whenever a line asks.
  [[nodiscard]] std::vector<ui::Monitor> Monitors() const override { return toolkit_.monitors(); }
  [[nodiscard]] const quillo::texts::Texts& Texts() const override {
    return quillo::texts::Of(toolkit_.userInterfaceLanguage());
  }

 private:
  std::vector<quillo::TfrmLine*> noLines_;
  ui::Toolkit& toolkit_;
  quillo::LineSettings template_;
  std::function<void()> onEnd_;
  std::vector<std::unique_ptr<quillo::TfrmLine>> lines_;
};

LineArgument ParseLine(const std::string& argument, const quillo::LineSettings& lineTemplate) {
  LineArgument line;
  line.settings = quillo::NewLineRecord(lineTemplate, quillo::aspect::Vertical);
  quillo::LineSettings& s = line.settings;
  const std::map<std::string, std::int32_t*> fields{
      {"aspect", &s.Aspect},         {"fat", &s.Fat},
      {"knobtype", &s.KnobType},     {"knobsize", &s.KnobSize},
      {"hpostype", &s.HKnobPosType}, {"hpos", &s.HKnobPos},
      {"vpostype", &s.VKnobPosType}, {"vpos", &s.VKnobPos},
      {"x", &line.point.x},          {"y", &line.point.y}};
  std::istringstream words(argument);
  std::string word;
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
      throw std::invalid_argument("\"" + word + "\" is not key=value");
    }
    const std::string key = word.substr(0, equals);
    const std::int64_t value = ParseNumber(key, std::string_view(word).substr(equals + 1));
    if (key == "color") {
      s.Color = static_cast<ui::Color>(value);
    } else if (key == "showknob") {
      s.ShowKnob = value != 0;
    } else if (const auto field = fields.find(key); field != fields.end()) {
      *field->second = static_cast<std::int32_t>(value);
      if (key == "x" || key == "y") line.placed = true;
    } else {
      throw std::invalid_argument("unknown key \"" + key + "\"");
    }
  }
  return line;
}

int Run(const std::vector<std::string>& arguments) {
  win32::Toolkit toolkit;
  win32::Application application(toolkit);
  toolkit.setHintDelay(kHintDelayMs);
  // As the program does: when another program becomes active, the lines go back above it.
  application.setOnDeactivate([&application] { application.bringToTopmost(); });
  application.setTaskbarButton(false);
  quillo::GeneralSettings general = quillo::DefaultGeneralSettings();
  quillo::CompleteTemplate(general.Template, toolkit.workArea());

  std::vector<LineArgument> lines;
  for (const std::string& argument : arguments) {
    try {
      lines.push_back(ParseLine(argument, general.Template));
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "linedemo: line \"%s\": %s\n", argument.c_str(), e.what());
      return 2;
    }
  }
  if (lines.empty()) {
    std::fprintf(stderr, "linedemo: give one argument per line, e.g. \"aspect=0 fat=3 x=250\"\n");
    return 2;
  }

  LineKeeper keeper(toolkit, general.Template, [] { win32::PostQuit(0); });
  for (const LineArgument& line : lines) {
    quillo::TfrmLine& shown = keeper.Add(line.settings, line.placement());
    const auto* window = dynamic_cast<const win32::Window*>(&shown.Window());
    const ui::Rect b = shown.Bounds();
    std::printf("line %d hwnd=0x%llx bounds=%d,%d,%d,%d\n", static_cast<int>(shown.LineNumber()),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(
                    window != nullptr ? window->handle() : nullptr)),
                static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.right),
                static_cast<int>(b.bottom));
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return win32::RunMessageLoop();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(win32::Narrow(argv[i]));
    return Run(arguments);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "linedemo: %s\n", e.what());
    return 1;
  }
}
