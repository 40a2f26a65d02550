/*
 * Reads, writes and deletes the one string value under the current user's Run key. The key is
 * opened for each call, and any registry failure other than a missing key or value becomes
 * ui::LogonStartError. entry reads the value in two passes, first for type and size and then into
 * a buffer. executablePath drops the long-path prefix from the running program's path.
 */
#include "platform/win32/win32_logon_start.h"

#include <windows.h>

#include <string>
#include <system_error>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_files.h"

namespace win32 {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Quillo";

// Turns a registry status into the toolkit's exception, carrying the system's message text for
// that code.
[[noreturn]] void Refused(LSTATUS status) {
  throw ui::LogonStartError(std::system_category().message(static_cast<int>(status)));
}

// The run key with the access asked for; null when it does not exist and `create` is false.
UniqueRegistryKey OpenRunKey(REGSAM access, bool create) {
  HKEY key = nullptr;
  const LSTATUS status =
      create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 access, nullptr, &key, nullptr)
             : ::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, access, &key);
  // A missing key is no failure when nothing is to be created: entry reports no value, and remove
  // has nothing to delete.
  if (status == ERROR_FILE_NOT_FOUND && !create) return UniqueRegistryKey(nullptr);
  if (status != ERROR_SUCCESS) Refused(status);
  return UniqueRegistryKey(key);
}

}  // namespace

std::optional<std::string> LogonStart::entry() const {
  const UniqueRegistryKey key = OpenRunKey(KEY_QUERY_VALUE, false);
  if (key.get() == nullptr) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  // First pass with no buffer: only the type and the size in bytes come back.
  LSTATUS status = ::RegQueryValueExW(key.get(), kValueName, nullptr, &type, nullptr, &bytes);
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (status != ERROR_SUCCESS) Refused(status);
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();  // names no program
  // One character more than the stored bytes hold, so a terminator fits: 18 bytes (C:\a.exe with
  // its terminator) give 10 characters.
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  status = ::RegQueryValueExW(key.get(), kValueName, nullptr, &type,
                              reinterpret_cast<BYTE*>(text.data()), &bytes);
  if (status != ERROR_SUCCESS) Refused(status);
  text.back() = L'\0';  // a value stored without its terminator
  return Narrow(text.data());
}

void LogonStart::write(const std::string& command) {
  const UniqueRegistryKey key = OpenRunKey(KEY_SET_VALUE, true);
  const std::wstring data = Widen(command);
  const LSTATUS status = ::RegSetValueExW(key.get(), kValueName, 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(data.c_str()),
                                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) Refused(status);
}

void LogonStart::remove() {
  const UniqueRegistryKey key = OpenRunKey(KEY_SET_VALUE, false);
  if (key.get() == nullptr) return;
  const LSTATUS status = ::RegDeleteValueW(key.get(), kValueName);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) Refused(status);
}

std::string LogonStart::executablePath() const {
  // The path as the user knows it: a start through the long-path form ("\\?\C:\...") would
  // otherwise write a command that some tools cannot read.
  std::wstring path = ExecutablePath();
  if (path.starts_with(L"\\\\?\\UNC\\")) {
    path = L"\\\\" + path.substr(8);
  } else if (path.starts_with(L"\\\\?\\")) {
    path = path.substr(4);
  }
  return Narrow(path);
}

}  // namespace win32
