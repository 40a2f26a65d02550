/*
 * Owns lines as unique_ptrs in a list and numbers each new line one above the highest in use. A
 * line that is released is erased, which destroys it, and onEnd runs when the list becomes empty
 * or a line asks to end the program.
 */
#include "platform/win32/line_keeper.h"

#include <algorithm>
#include <utility>

namespace win32 {

LineKeeper::LineKeeper(ui::Toolkit& toolkit, const quillo::LineSettings& lineTemplate,
                       std::function<void()> onEnd)
    : toolkit_(toolkit), template_(lineTemplate), onEnd_(std::move(onEnd)) {}

quillo::TfrmLine& LineKeeper::Add(const quillo::LineSettings& settings, ui::Point point) {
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

quillo::TfrmLine* LineKeeper::AddLine(const quillo::LineSettings& settings, ui::Point point) {
  return &Add(settings, point);
}

void LineKeeper::RemoveLine(std::int32_t /*lineNumber*/) {
  // The line stays in the list until it is released; nothing to ask here.
}

void LineKeeper::ReleaseLine(quillo::TfrmLine& line) {
  // Erasing the owner destroys the line, so the `line` reference is dangling after this call.
  std::erase_if(lines_, [&line](const auto& held) { return held.get() == &line; });
  if (lines_.empty()) onEnd_();
}

// The lines are not destroyed here; they stay in the list while onEnd runs.
void LineKeeper::ExitProgram() { onEnd_(); }

}  // namespace win32
