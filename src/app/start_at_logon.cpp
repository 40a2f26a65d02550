#include "app/start_at_logon.h"

#include <optional>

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

void ApplyStartAtLogon(ui::LogonStart& logon, bool on) {
  const std::optional<std::string> entry = logon.entry();
  if (!on) {
    if (entry) logon.remove();
    return;
  }
  const std::string command = LogonCommand(logon);
  if (entry != command) logon.write(command);
}

}  // namespace quillo
