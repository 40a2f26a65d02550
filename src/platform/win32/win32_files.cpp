#include "platform/win32/win32_files.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace win32 {

namespace {

// Reads and writes go in pieces that a DWORD can count.
constexpr std::size_t kChunkBytes = 1U << 20;
// Temporary names tried before a write gives up: each is passed over when a file of that name is
// there already.
constexpr int kTemporaryNameAttempts = 16;

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kExtendedUncPrefix = L"\\\\?\\UNC\\";

UniqueKernelHandle OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD creation,
                            DWORD flags) {
  HANDLE handle = ::CreateFileW(path.c_str(), access, share, nullptr, creation, flags, nullptr);
  return UniqueKernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kChunkBytes));
    DWORD written = 0;
    if (::WriteFile(file, bytes.data(), piece, &written, nullptr) == FALSE || written != piece) {
      return false;
    }
    bytes.remove_prefix(piece);
  }
  return true;
}

// The form of a path that the W functions take at any length, past MAX_PATH too:
// "\\?\C:\folder\name" or "\\?\UNC\server\share\name". The system takes such a path as it stands,
// so "/" is turned into "\" and "." and ".." are resolved first (GetFullPathNameW). A path that is
// neither a drive's nor a server's full path, or is in that form already, is left as it is.
std::wstring ExtendedPath(const std::wstring& path) {
  if (path.starts_with(kExtendedPrefix) || path.starts_with(L"\\\\.\\")) return path;
  std::wstring slashed = path;
  std::replace(slashed.begin(), slashed.end(), L'/', L'\\');
  const bool drive =
      slashed.size() >= 3 && slashed[1] == L':' && slashed[2] == L'\\' &&
      ((slashed[0] >= L'A' && slashed[0] <= L'Z') || (slashed[0] >= L'a' && slashed[0] <= L'z'));
  const bool server = slashed.size() > 2 && slashed.starts_with(L"\\\\") && slashed[2] != L'\\';
  if (!drive && !server) return path;
  const DWORD needed = ::GetFullPathNameW(slashed.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(slashed.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  if (server) return std::wstring(kExtendedUncPrefix) + full.substr(2);
  return std::wstring(kExtendedPrefix) + full;
}

std::wstring ExtendedPath(const std::string& path) { return ExtendedPath(Widen(path)); }

// A path in the form the user knows, without the extended-length prefix.
std::wstring PlainPath(const std::wstring& path) {
  if (path.starts_with(kExtendedUncPrefix)) {
    return L"\\\\" + path.substr(kExtendedUncPrefix.size());
  }
  if (path.starts_with(kExtendedPrefix)) return path.substr(kExtendedPrefix.size());
  return path;
}

bool SetDeletion(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = remove ? TRUE : FALSE;
  return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != FALSE;
}

// Renames the open file over the target, in one step.
bool RenameOver(HANDLE file, const std::wstring& target) {
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, target.data(), nameBytes);
  return ::SetFileInformationByHandle(file, FileRenameInfo, info,
                                      static_cast<DWORD>(buffer.size())) != FALSE;
}

// The temporary file of one atomic write, open and written by this process alone. It is marked for
// deletion while it is written, so that the system removes it if the process ends meanwhile; the
// mark is taken off just before it is renamed over the target. However the write ends short of
// that rename, the file is removed.
class TemporaryFile {
 public:
  TemporaryFile(UniqueKernelHandle file, std::wstring path)
      : file_(std::move(file)), path_(std::move(path)), marked_(SetDeletion(file_.get(), true)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!file_ && path_.empty()) return;  // it is the target now
    if (file_ && !marked_) marked_ = SetDeletion(file_.get(), true);
    file_.reset();  // the system removes a file marked for deletion as its last handle closes
    if (!marked_) ::DeleteFileW(path_.c_str());
  }

  [[nodiscard]] bool write(std::string_view bytes) const {
    return WriteAll(file_.get(), bytes) && ::FlushFileBuffers(file_.get()) != FALSE;
  }

  // Moves the file over the target; false leaves it to the destructor.
  [[nodiscard]] bool replace(const std::wstring& target) {
    if (marked_) {
      if (!SetDeletion(file_.get(), false)) return false;
      marked_ = false;
    }
    if (RenameOver(file_.get(), target)) {
      file_.reset();
      path_.clear();
      return true;
    }
    // Some file systems cannot rename an open file: closed, it is moved by name.
    file_.reset();
    if (::MoveFileExW(path_.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
      return false;
    }
    path_.clear();
    return true;
  }

 private:
  UniqueKernelHandle file_;
  std::wstring path_;
  bool marked_;
};

}  // namespace

ui::ReadResult Files::readFile(const std::string& path, std::size_t maxBytes) {
  ui::ReadResult result;
  const UniqueKernelHandle file = OpenFile(
      ExtendedPath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
  if (!file) {
    result.status =
        IsMissing(::GetLastError()) ? ui::ReadStatus::NotFound : ui::ReadStatus::Unreadable;
    return result;
  }
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file.get(), &size) == FALSE || size.QuadPart < 0) {
    result.status = ui::ReadStatus::Unreadable;
    return result;
  }
  const auto fileBytes = static_cast<unsigned long long>(size.QuadPart);
  result.truncated = fileBytes > maxBytes;
  result.bytes.resize(static_cast<std::size_t>(std::min<unsigned long long>(fileBytes, maxBytes)));
  std::size_t done = 0;
  while (done < result.bytes.size()) {
    const auto piece = static_cast<DWORD>(std::min(result.bytes.size() - done, kChunkBytes));
    DWORD read = 0;
    if (::ReadFile(file.get(), result.bytes.data() + done, piece, &read, nullptr) == FALSE) {
      result.bytes.clear();
      result.truncated = false;
      result.status = ui::ReadStatus::Unreadable;
      return result;
    }
    if (read == 0) break;  // the file became shorter since its size was taken
    done += read;
  }
  result.bytes.resize(done);
  result.status = ui::ReadStatus::Ok;
  return result;
}

ui::WriteStatus Files::writeFileAtomic(const std::string& path, std::string_view bytes) {
  const std::wstring target = ExtendedPath(path);
  const std::size_t cut = target.find_last_of(L"\\/");
  const std::wstring folder =
      cut == std::wstring::npos ? std::wstring() : target.substr(0, cut + 1);
  // A name of the program's own, created new: a file of that name is never opened or replaced.
  std::wstring tempPath;
  UniqueKernelHandle handle;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && !handle; ++attempt) {
    tempPath = folder + Widen(ui::TemporaryFileName(::GetCurrentProcessId(), ++serial_));
    handle = OpenFile(tempPath, GENERIC_WRITE | DELETE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    const DWORD error = handle ? ERROR_SUCCESS : ::GetLastError();
    if (!handle && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  if (!handle) return ui::WriteStatus::CannotCreate;
  TemporaryFile temp(std::move(handle), tempPath);
  if (!temp.write(bytes)) return ui::WriteStatus::CannotWrite;
  // A read-only target is refused, as the system itself refuses it on Windows; some
  // implementations of the rename (Wine's) would replace it.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool readOnly =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly || !temp.replace(target)) return ui::WriteStatus::CannotReplace;
  return ui::WriteStatus::Ok;
}

bool Files::deleteFile(const std::string& path) {
  if (::DeleteFileW(ExtendedPath(path).c_str()) != FALSE) return true;
  return IsMissing(::GetLastError());
}

bool Files::fileExists(const std::string& path) const {
  const DWORD attributes = ::GetFileAttributesW(ExtendedPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Files::replaceable(const std::string& path) const {
  const std::wstring target = ExtendedPath(path);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(::GetLastError());
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) return false;
  const UniqueKernelHandle file =
      OpenFile(target, DELETE | FILE_READ_ATTRIBUTES, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  return file != nullptr || IsMissing(::GetLastError());
}

bool Files::createFolder(const std::string& folder) {
  const std::wstring path = ExtendedPath(folder);
  if (::CreateDirectoryW(path.c_str(), nullptr) != FALSE) return true;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> Files::listFiles(const std::string& folder, std::size_t maxCount) const {
  std::vector<std::string> names;
  std::wstring pattern = ExtendedPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  const HANDLE first = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                          FindExSearchNameMatch, nullptr, 0);
  if (first == INVALID_HANDLE_VALUE) return names;  // no such folder, or nothing in it
  const UniqueFind search(first);
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      names.push_back(Narrow(found.cFileName));
    }
  } while (names.size() < maxCount && ::FindNextFileW(search.get(), &found) != FALSE);
  return names;
}

std::wstring ExecutablePath() {
  // The path may be longer than MAX_PATH: the buffer grows until the whole path fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);  // the path was cut: try again with more room
  }
}

std::string Files::exeFolder() const {
  const std::wstring buffer = ExecutablePath();
  if (buffer.empty()) return {};
  const std::wstring plain = PlainPath(buffer);
  const std::size_t cut = plain.find_last_of(L"\\/");
  return Narrow(cut == std::wstring::npos ? std::wstring() : plain.substr(0, cut + 1));
}

}  // namespace win32
