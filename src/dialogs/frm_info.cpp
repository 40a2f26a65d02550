#include "dialogs/frm_info.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_main.h"
#include "line/frm_line.h"
#include "resources/form_layouts.h"
#include "resources/texts.h"

namespace quillo {

namespace {

// Column 0 of a row as the line number it shows; 0 (no line has it) for anything else.
std::int32_t NumberIn(const std::string& text) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc{} && end == text.data() + text.size() ? number : 0;
}

}  // namespace

TfrmInfo::TfrmInfo(ui::Toolkit& toolkit, TfrmMain& main)
    : toolkit_(toolkit),
      main_(main),
      form_(toolkit.createForm(layouts::Info())),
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

void TfrmInfo::FillInfoGrid() {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(main_.Lines().size());
  for (const TfrmLine* line : main_.Lines()) {
    const ui::Rect bounds = line->Bounds();
    if (line->Settings().Aspect == aspect::Vertical) {
      rows.push_back({std::to_string(line->LineNumber()), texts::kInfoVertical,
                      std::to_string(bounds.left), ""});
    } else {
      rows.push_back({std::to_string(line->LineNumber()), texts::kInfoHorizontal, "",
                      std::to_string(bounds.top)});
    }
  }
  sgrdInfo_.setRows(std::move(rows));
}

TfrmLine* TfrmInfo::RowLine(std::int32_t row) const {
  if (row < 1 || row > sgrdInfo_.rowCount()) return nullptr;
  const std::int32_t number = NumberIn(sgrdInfo_.rows()[static_cast<std::size_t>(row - 1)][0]);
  return number > 0 ? main_.FindLine(number) : nullptr;
}

void TfrmInfo::UpdateHighlight() {
  const std::int32_t current = CurrentRow();
  if (current != highlightedRow_ && current > 0) {
    // A row whose line is gone is passed over: there is nothing on the screen to repaint.
    if (TfrmLine* previous = RowLine(highlightedRow_)) previous->Unhighlight();
    if (TfrmLine* selected = RowLine(current)) selected->Highlight();
  }
  highlightedRow_ = current;
  btnDel_.setEnabled(RowCount() > 2);
}

void TfrmInfo::FormShow() {
  highlightedRow_ = 1;
  UpdateHighlight();
  timer1_ = toolkit_.startTimer(kCursorRefreshMs, true, [this] { Timer1Timer(); });
}

void TfrmInfo::FormClose() {
  timer1_.reset();
  if (TfrmLine* line = RowLine(highlightedRow_)) line->Unhighlight();
}

void TfrmInfo::Timer1Timer() {
  const ui::Point cursor = toolkit_.cursorPos();
  lblX_.setCaption(texts::kInfoXPrefix + std::to_string(cursor.x));
  lblY_.setCaption(texts::kInfoYPrefix + std::to_string(cursor.y));
}

void TfrmInfo::btnDelClick() {
  // A row whose line is already gone deletes nothing; the table is written afresh, so that it
  // shows the lines there are.
  if (TfrmLine* line = RowLine(CurrentRow())) line->Close();
  FillInfoGrid();
  if (highlightedRow_ > RowCount() - 1) highlightedRow_ = RowCount() - 1;
  UpdateHighlight();
}

}  // namespace quillo
