#pragma once
// The tray menu's data file commands: the lines on screen written to a data file the user names,
// and the lines on screen replaced by those of a data file. A data file holds a line set and
// nothing else; the general settings stay out of it.

#include "app/frm_main.h"
#include "ui/toolkit.h"

namespace quillo {

// "書き出し...": asks for the file, asks before replacing an existing one, then writes the whole
// new file beside the old one and moves it over it in one step, so that a failed write leaves
// the old file whole. A file that cannot be replaced (read-only, held open by another program)
// is reported and left alone; a write the system refuses throws FileWriteError.
void SaveToLineDat(ui::Toolkit& toolkit, TfrmMain& main);

// "読み込み...": asks first, then for the file; erases every line without the question whether to
// exit, and loads the file's lines, numbered anew. A missing file, or one without a line set,
// leaves no line.
void LoadFromLineDat(ui::Toolkit& toolkit, TfrmMain& main);

}  // namespace quillo
