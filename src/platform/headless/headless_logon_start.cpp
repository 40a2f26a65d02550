/*
 * Keeps the logon entry in memory and counts successful changes; while refusing, writes and
 * removals throw.
 */
#include "platform/headless/headless_logon_start.h"

namespace headless {

void LogonStart::write(const std::string& command) {
  if (refusing_) throw ui::LogonStartError("Access is denied.");
  entry_ = command;
  ++changes_;
}

void LogonStart::remove() {
  if (refusing_) throw ui::LogonStartError("Access is denied.");
  // Removing an absent entry counts no change.
  if (entry_) ++changes_;
  entry_.reset();
}

}  // namespace headless
