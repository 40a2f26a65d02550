/*
 * Shows a modal table of the main list's lines: one row for each line, with its number, its
 * direction and its position. rowLines_ keeps the lines' identities in row order. Selecting a row
 * highlights its line, which is found again by identity rather than through a stored pointer. A
 * timer shows the cursor position, Delete closes the selected line, and LinesChanged rebuilds the
 * table, keeping the selection when its line remains.
 */
#include "dialogs/frm_info.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "line/frm_line.h"
#include "resources/form_layouts.h"
#include "resources/texts.h"

namespace quillo {

TfrmInfo::TfrmInfo(ui::Toolkit& toolkit, LineList& main, const texts::Texts& texts)
    : toolkit_(toolkit),
      texts_(texts),
      main_(main),
      form_(toolkit.createForm(layouts::Info(texts))),
      sgrdInfo_(form_->bind<ui::ListView>("sgrdInfo")),
      lblX_(form_->bind<ui::Label>("lblX")),
      lblY_(form_->bind<ui::Label>("lblY")),
      btnDel_(form_->bind<ui::PushButton>("btnDel")) {
  form_->setOnShow([this] { FormShow(); });
  form_->setOnClose([this](int) { FormClose(); });
  form_->bind<ui::PushButton>("btnOk").setOnClick(
      [this] { form_->closeModal(ui::kModalResultOk); });
  btnDel_.setOnClick([this] { btnDelClick(); });
  // A click, the keyboard and a drag with the left button held all move the selection; the
  // highlight follows each move.
  sgrdInfo_.setOnSelect([this] { UpdateHighlight(); });
  FillInfoGrid();
  sgrdInfo_.select(0);
}

TfrmInfo::~TfrmInfo() = default;

int TfrmInfo::ShowModal() {
  // Leave's destructor runs whether showModal returns or throws: it stops the timer and clears the
  // highlight, and it swallows any error from Unmark so that none escapes a destructor during
  // unwinding.
  struct Leave {
    TfrmInfo& info;
    ~Leave() {
      info.timer1_.reset();
      try {
        info.Unmark();
      } catch (...) {
        // The window is ending through an error already on its way; that one is reported.
      }
    }
  } leave{*this};
  return form_->showModal();
}

void TfrmInfo::FillInfoGrid() {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(main_.Lines().size());
  rowLines_.clear();
  // rowLines_ is rebuilt alongside rows, so table row r, counted from 1, is rowLines_[r - 1], as
  // RowLine reads it.
  for (const TfrmLine* line : main_.Lines()) {
    rowLines_.push_back(line->Identity());
    const ui::Rect bounds = line->Bounds();
    // A vertical line shows only its left edge and a horizontal line only its top; the other
    // column is left empty.
    if (line->Settings().Aspect == aspect::Vertical) {
      rows.push_back({std::to_string(line->LineNumber()), texts_.InfoVertical,
                      std::to_string(bounds.left), ""});
    } else {
      rows.push_back({std::to_string(line->LineNumber()), texts_.InfoHorizontal, "",
                      std::to_string(bounds.top)});
    }
  }
  sgrdInfo_.setRows(std::move(rows));
}

TfrmLine* TfrmInfo::RowLine(std::int32_t row) const {
  if (row < 1 || static_cast<std::size_t>(row) > rowLines_.size()) return nullptr;
  return main_.FindLineByIdentity(rowLines_[static_cast<std::size_t>(row - 1)]);
}

void TfrmInfo::Unmark() {
  // Clearing blueLine_ first makes a second call, such as FormClose followed by Leave, do nothing;
  // 0 means that no line is highlighted.
  const std::uint64_t blue = std::exchange(blueLine_, 0);
  if (TfrmLine* line = blue != 0 ? main_.FindLineByIdentity(blue) : nullptr) line->Unhighlight();
}

void TfrmInfo::UpdateHighlight() {
  const std::int32_t current = CurrentRow();
  // Row 0, or the row already highlighted, changes nothing, so repeated select events do not
  // repaint.
  if (current != highlightedRow_ && current > 0) {
    // A row whose line is gone is passed over: there is nothing on the screen to repaint.
    Unmark();
    if (TfrmLine* selected = RowLine(current)) {
      selected->Highlight();
      blueLine_ = selected->Identity();
    }
  }
  highlightedRow_ = current;
  btnDel_.setEnabled(RowCount() > 2);
}

void TfrmInfo::LinesChanged() {
  // A close started by btnDelClick is ignored here; btnDelClick refills the table itself
  // afterwards.
  if (deleting_) return;
  const TfrmLine* selected = RowLine(CurrentRow());
  const std::uint64_t selectedLine = selected != nullptr ? selected->Identity() : 0;
  // The highlight is kept only while the selected row's line is still the highlighted one;
  // otherwise it is cleared before the rows are rebuilt.
  if (selectedLine == 0 || selectedLine != blueLine_) Unmark();
  FillInfoGrid();
  const auto row = std::find(rowLines_.begin(), rowLines_.end(), selectedLine);
  sgrdInfo_.select(
      selectedLine != 0 && row != rowLines_.end() ? static_cast<int>(row - rowLines_.begin()) : 0);
  highlightedRow_ = CurrentRow();
  btnDel_.setEnabled(RowCount() > 2);
}

void TfrmInfo::FormShow() {
  highlightedRow_ = 1;
  UpdateHighlight();
  timer1_ = toolkit_.startTimer(kCursorRefreshMs, true, [this] { Timer1Timer(); });
}

void TfrmInfo::FormClose() {
  timer1_.reset();
  Unmark();
}

void TfrmInfo::Timer1Timer() {
  const ui::Point cursor = toolkit_.cursorPos();
  lblX_.setCaption(texts::kInfoXPrefix + std::to_string(cursor.x));
  lblY_.setCaption(texts::kInfoYPrefix + std::to_string(cursor.y));
}

void TfrmInfo::btnDelClick() {
  // A row whose line is already gone deletes nothing; the table is written afresh, so that it
  // shows the lines there are.
  if (TfrmLine* line = RowLine(CurrentRow())) {
    // The flag keeps LinesChanged out while the line closes, and the guard clears it even when
    // Close throws.
    deleting_ = true;
    struct Deleting {
      bool& flag;
      ~Deleting() { flag = false; }
    } deleting{deleting_};
    line->Close();
  }
  FillInfoGrid();
  // The last row may be gone after the delete, so highlightedRow_ is clamped to the last row there
  // is before UpdateHighlight compares against it.
  if (highlightedRow_ > RowCount() - 1) highlightedRow_ = RowCount() - 1;
  UpdateHighlight();
}

}  // namespace quillo
