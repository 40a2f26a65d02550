#pragma once
// The start at logon: the platform's per-user run entry kept in step with the option.

#include <string>

#include "ui/logon_start.h"

namespace quillo {

// The command the entry holds for this executable: its full path in double quotes, so that a
// path with spaces is one program.
[[nodiscard]] std::string LogonCommand(const ui::LogonStart& logon);

// Whether the entry names this executable: the same command, whatever the case of its letters
// (the file system does not tell them apart, and a start through another spelling of the same
// path must not rewrite the entry).
[[nodiscard]] bool EntryNamesThisCopy(const ui::LogonStart& logon);

// The option on: the entry names this executable, written when it is missing or names another
// path (the program was moved). Off: no entry. Nothing is written when the entry is already
// right. Throws ui::LogonStartError when the system refuses.
void ApplyStartAtLogon(ui::LogonStart& logon, bool on);

}  // namespace quillo
