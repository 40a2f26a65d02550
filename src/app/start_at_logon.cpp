/*
 * Keeps the per-user run entry in step with the option: LogonCommand quotes the executable's path,
 * EntryNamesThisCopy compares the entry with that command ignoring ASCII case, and
 * ApplyStartAtLogon removes the entry, writes it or leaves it as it is.
 */
#include "app/start_at_logon.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quillo {

std::string LogonCommand(const ui::LogonStart& logon) {
  const std::string path = logon.executablePath();
  std::string command;
  command.reserve(path.size() + 2);
  command.push_back('"');
  command.append(path);
  command.push_back('"');
  return command;
}

namespace {

// Folds only the ASCII letters; any other byte must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool EntryNamesThisCopy(const ui::LogonStart& logon) {
  const std::optional<std::string> entry = logon.entry();
  return entry && SameIgnoringCase(*entry, LogonCommand(logon));
}

void ApplyStartAtLogon(ui::LogonStart& logon, bool on) {
  if (!on) {
    // With the option off and no entry, nothing is touched.
    if (logon.entry()) logon.remove();
    return;
  }
  if (!EntryNamesThisCopy(logon)) logon.write(LogonCommand(logon));
}

}  // namespace quillo
