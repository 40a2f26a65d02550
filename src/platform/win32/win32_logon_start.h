#pragma once
// The per-user run entry: the value "Quillo" of HKCU\Software\Microsoft\Windows\CurrentVersion\Run,
// a string the shell runs as a command line when the user logs on.

#include <optional>
#include <string>

#include "ui/logon_start.h"

namespace win32 {

class LogonStart final : public ui::LogonStart {
 public:
  [[nodiscard]] std::optional<std::string> entry() const override;
  void write(const std::string& command) override;
  void remove() override;
  [[nodiscard]] std::string executablePath() const override;
};

}  // namespace win32
