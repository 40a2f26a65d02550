#pragma once
// The information window: a table of the live lines (number, direction, position), the mouse
// cursor's screen coordinates twice a second, the selected row's line marked blue on the screen,
// and deleting the selected line.

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/line_list.h"
#include "resources/texts.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/toolkit.h"

namespace quillo {

class TfrmLine;

inline constexpr unsigned kCursorRefreshMs = 500;

class TfrmInfo {
 public:
  // The window is created with its header row and filled from the line list.
  TfrmInfo(ui::Toolkit& toolkit, LineList& main, const texts::Texts& texts);
  TfrmInfo(const TfrmInfo&) = delete;
  TfrmInfo& operator=(const TfrmInfo&) = delete;
  ~TfrmInfo();

  // However the window ends, an error inside its loop included, its timer stops and no line
  // stays blue.
  int ShowModal();

  // Writes one body row per line of the list, in its order; the header stays.
  void FillInfoGrid();
  void UpdateHighlight();
  // The line list changed by another way than this window's "削除" (a switch of the line set, a
  // line erased or added from its own menu): the table is written afresh, the selection stays on
  // its line while that line is there, else it goes back to the first row with nothing blue, as
  // when the window opens. Only the selected row's line can stay blue.
  void LinesChanged();

  // Rows as the table counts them: row 0 is the header, row r describes list position r − 1.
  [[nodiscard]] std::int32_t HighlightedRow() const { return highlightedRow_; }
  [[nodiscard]] std::int32_t CurrentRow() const { return sgrdInfo_.selected() + 1; }
  [[nodiscard]] std::int32_t RowCount() const { return sgrdInfo_.rowCount() + 1; }

 private:
  void FormShow();
  void FormClose();
  void Timer1Timer();
  void btnDelClick();
  // The live line that a body row was written for, or null when that line is gone (the line
  // list changed meanwhile without this window). A line of another set that has the same number
  // now is not the row's line.
  [[nodiscard]] TfrmLine* RowLine(std::int32_t row) const;
  // Takes the blue mark off the line that carries it.
  void Unmark();

  ui::Toolkit& toolkit_;
  const texts::Texts& texts_;
  LineList& main_;
  std::unique_ptr<ui::Form> form_;
  ui::ListView& sgrdInfo_;
  ui::Label& lblX_;
  ui::Label& lblY_;
  ui::PushButton& btnDel_;
  std::unique_ptr<ui::Timer> timer1_;  // only while the window is open
  std::int32_t highlightedRow_ = 1;
  std::vector<std::uint64_t> rowLines_;  // the identity of each body row's line
  std::uint64_t blueLine_ = 0;           // the identity of the line this window painted blue
  bool deleting_ = false;                // "削除" runs: it writes the table afresh itself
};

}  // namespace quillo
