#pragma once
// The logon entry of the headless desktop: kept in memory, set and read by tests, and able to
// refuse every change as a system without the right to write it would.

#include <optional>
#include <string>
#include <utility>

#include "ui/logon_start.h"

namespace headless {

class LogonStart final : public ui::LogonStart {
 public:
  [[nodiscard]] std::optional<std::string> entry() const override { return entry_; }
  void write(const std::string& command) override;
  void remove() override;
  [[nodiscard]] std::string executablePath() const override { return executablePath_; }

  // Scripting: the entry as another program (or an earlier copy) left it, the executable's path,
  // and a system that refuses every change.
  void setEntry(std::optional<std::string> entry) { entry_ = std::move(entry); }
  void setExecutablePath(std::string path) { executablePath_ = std::move(path); }
  void setRefusing(bool refusing) { refusing_ = refusing; }
  // How many changes were made (writes and removals that succeeded).
  [[nodiscard]] int changes() const { return changes_; }

 private:
  std::optional<std::string> entry_;
  std::string executablePath_ = "C:\\Quillo\\quillo.exe";
  bool refusing_ = false;
  int changes_ = 0;
};

}  // namespace headless
