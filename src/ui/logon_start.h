#pragma once
// The platform's per-user entry that starts a program when the user logs on. On Win32 it is the
// value "Quillo" of HKCU\Software\Microsoft\Windows\CurrentVersion\Run; the headless desktop keeps
// it in memory.

#include <optional>
#include <stdexcept>
#include <string>

namespace ui {

// The system refused to read or change the entry; what() says why, in the platform's words.
class LogonStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LogonStart {
 public:
  LogonStart() = default;
  LogonStart(const LogonStart&) = delete;
  LogonStart& operator=(const LogonStart&) = delete;

  // The command line the entry holds, or nothing when there is no entry.
  [[nodiscard]] virtual std::optional<std::string> entry() const = 0;
  // Writes the entry, replacing what it held. Throws LogonStartError when refused.
  virtual void write(const std::string& command) = 0;
  // Removes the entry; no entry is no error. Throws LogonStartError when refused.
  virtual void remove() = 0;
  // The full path of the running executable.
  [[nodiscard]] virtual std::string executablePath() const = 0;

 protected:
  ~LogonStart() = default;
};

}  // namespace ui
