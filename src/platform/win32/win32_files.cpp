#include "platform/win32/win32_files.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/system_libraries.h"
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

// The attributes of a replaced file that its new file takes over. The read-only attribute is not
// among them: a read-only file is never replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Sets the end of the file at `size` bytes, growing or shrinking it.
bool SetFileSize(HANDLE file, std::size_t size) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) != FALSE &&
         ::SetEndOfFile(file) != FALSE;
}

// The full path of the file behind an open handle, past every link and junction on the way, in
// the extended-length form; empty when the system cannot tell. A volume without a drive letter is
// named by its GUID, which the W functions take as well.
std::wstring FinalPath(HANDLE file) {
  for (const DWORD volume : {VOLUME_NAME_DOS, VOLUME_NAME_GUID}) {
    std::wstring buffer(MAX_PATH, L'\0');
    // The answer too long for the buffer is the size it needs; a second try is enough unless the
    // file is renamed meanwhile.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const DWORD length = ::GetFinalPathNameByHandleW(
          file, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED | volume);
      if (length == 0) break;
      if (length < buffer.size()) {
        buffer.resize(length);
        return buffer;
      }
      buffer.resize(length);
    }
  }
  return {};
}

// The full path of a folder as FinalPath gives it; empty when the system cannot tell.
std::wstring FinalFolderPath(const std::wstring& folder) {
  const UniqueKernelHandle handle =
      OpenFile(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  return handle ? FinalPath(handle.get()) : std::wstring();
}

bool SamePath(const std::wstring& one, const std::wstring& other) {
  return ::CompareStringOrdinal(one.c_str(), static_cast<int>(one.size()), other.c_str(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

// What a write finds where it is to write.
struct Target {
  std::wstring path;  // the file itself: where a link leads, else the path given
  bool exists = false;
  DWORD attributes = 0;         // of the file itself, when it exists
  bool unresolvedLink = false;  // a link that the system does not say where it leads
};

// A link (symbolic link, junction, other reparse point) is looked through: the write goes beside
// the file it leads to and the link stays as it is, where a rename over the link's own path would
// put a plain file in its place. Wine shows a Unix symbolic link to a file as a plain file, without
// the reparse-point attribute, and tells its final path all the same; so a file is taken for a
// link when its final path is another than its folder's final path with its name. A file that is
// no link keeps the path given, in the form the user gave (a mapped drive stays the drive).
Target FindTarget(const std::wstring& given) {
  Target target{given};
  // Opened for its attributes only, which another program's sharing never refuses.
  const UniqueKernelHandle file =
      OpenFile(given, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  const DWORD own = ::GetFileAttributesW(given.c_str());
  if (!file) {
    // Missing, a folder, or a file this process may not even look at: the attributes of its name
    // tell what can be told.
    target.exists = own != INVALID_FILE_ATTRIBUTES;
    target.attributes = target.exists ? own : 0;
    return target;
  }
  target.exists = true;
  BY_HANDLE_FILE_INFORMATION information{};
  target.attributes = ::GetFileInformationByHandle(file.get(), &information) != FALSE
                          ? information.dwFileAttributes
                          : own;
  const std::wstring final = FinalPath(file.get());
  if (final.empty()) {
    target.unresolvedLink =
        own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return target;
  }
  const std::size_t cut = given.find_last_of(L'\\');
  if (cut == std::wstring::npos) return target;
  std::wstring named = FinalFolderPath(given.substr(0, cut + 1));
  if (!named.empty() && named.back() != L'\\') named += L'\\';
  named += given.substr(cut + 1);
  if (!SamePath(named, final)) target.path = final;
  return target;
}

// The temporary file of one atomic write, open and written by this process alone. Unless made
// without it, it is marked for deletion while it is written, so that the system removes it if the
// process ends meanwhile; the mark is taken off just before it is renamed over the target.
// However the write ends short of that rename, the file is removed: closed with its mark, or
// deleted by name.
class TemporaryFile {
 public:
  enum class Replaced : std::uint8_t {
    Done,
    Refused,    // the target stays; the temporary file is left to the destructor
    MarkStays,  // the deletion mark could not be taken off: the file goes as it is closed
  };

  // Creates the write's own file in the folder (ending in a separator), never over an existing
  // file, with the attributes given; nullopt when no file can be created there.
  static std::optional<TemporaryFile> Create(const std::wstring& folder, DWORD attributes,
                                             bool mark, std::uint32_t& serial) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      std::wstring path = folder + Widen(ui::TemporaryFileName(::GetCurrentProcessId(), ++serial));
      UniqueKernelHandle file = OpenFile(path, GENERIC_WRITE | DELETE, 0, CREATE_NEW,
                                         attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes);
      if (file) {
        return std::optional<TemporaryFile>(std::in_place, std::move(file), std::move(path), mark);
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return std::nullopt;
  }

  TemporaryFile(UniqueKernelHandle file, std::wstring path, bool mark)
      : file_(std::move(file)),
        path_(std::move(path)),
        marked_(mark && SetDeletion(file_.get(), true)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  TemporaryFile(TemporaryFile&&) = delete;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  ~TemporaryFile() {
    if (!file_ && path_.empty()) return;  // it is the target now
    if (file_ && !marked_) marked_ = SetDeletion(file_.get(), true);
    file_.reset();  // the system removes a file marked for deletion as its last handle closes
    if (!marked_) ::DeleteFileW(path_.c_str());
  }

  // Writes and flushes the bytes; `midway` runs when half of them are written.
  [[nodiscard]] bool write(std::string_view bytes, const std::function<void()>& midway) const {
    const std::size_t half = bytes.size() / 2;
    if (!WriteAll(file_.get(), bytes.substr(0, half))) return false;
    if (midway) midway();
    return WriteAll(file_.get(), bytes.substr(half)) && ::FlushFileBuffers(file_.get()) != FALSE;
  }

  // Moves the file over the target.
  [[nodiscard]] Replaced replace(const std::wstring& target) {
    if (marked_) {
      if (!SetDeletion(file_.get(), false)) return Replaced::MarkStays;
      marked_ = false;
    }
    if (RenameOver(file_.get(), target)) {
      file_.reset();
      path_.clear();
      return Replaced::Done;
    }
    // Some file systems cannot rename an open file: closed, it is moved by name.
    file_.reset();
    if (::MoveFileExW(path_.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
      return Replaced::Refused;
    }
    path_.clear();
    return Replaced::Done;
  }

 private:
  UniqueKernelHandle file_;
  std::wstring path_;
  bool marked_;
};

// Writes the bytes over the existing file itself, for a folder where no new file can be created:
// not in one step, so a process killed meanwhile can leave a mixture of the old and the new file,
// but the file grows to its new size before a byte of it changes, so that a full disk (on a file
// system that allocates as a file grows, as NTFS does) leaves the old file as it was. Refused like
// a replace: a file that another program holds open.
ui::WriteStatus RewriteInPlace(const std::wstring& path, std::string_view bytes) {
  const UniqueKernelHandle file =
      OpenFile(path, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (!file) {
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
               ? ui::WriteStatus::CannotReplace
               : ui::WriteStatus::CannotCreate;
  }
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file.get(), &size) == FALSE || size.QuadPart < 0) {
    return ui::WriteStatus::CannotWrite;
  }
  const auto oldSize = static_cast<unsigned long long>(size.QuadPart);
  if (bytes.size() > oldSize && !SetFileSize(file.get(), bytes.size())) {
    SetFileSize(file.get(), static_cast<std::size_t>(oldSize));
    return ui::WriteStatus::CannotWrite;
  }
  const bool written =
      ::SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN) != FALSE &&
      WriteAll(file.get(), bytes) && SetFileSize(file.get(), bytes.size()) &&
      ::FlushFileBuffers(file.get()) != FALSE;
  return written ? ui::WriteStatus::Ok : ui::WriteStatus::CannotWrite;
}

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
  const Target target = FindTarget(ExtendedPath(path));
  // A read-only target is refused, as the system itself refuses it on Windows; some
  // implementations of the rename (Wine's) would replace it, and a rewrite in place would write it.
  if (target.exists &&
      (target.attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return ui::WriteStatus::CannotReplace;
  }
  if (target.unresolvedLink) return RewriteInPlace(target.path, bytes);
  const std::size_t cut = target.path.find_last_of(L"\\/");
  const std::wstring folder =
      cut == std::wstring::npos ? std::wstring() : target.path.substr(0, cut + 1);
  // The new file takes over what the old one showed: the rename puts the temporary file itself in
  // its place.
  const DWORD kept = target.attributes & kKeptAttributes;
  // A name of the program's own, created new: a file of that name is never opened or replaced.
  std::optional<TemporaryFile> temp = TemporaryFile::Create(folder, kept, true, serial_);
  if (!temp) {
    // A folder where files may be written but none created: the existing file is written itself.
    return target.exists ? RewriteInPlace(target.path, bytes) : ui::WriteStatus::CannotCreate;
  }
  if (!temp->write(bytes, midWrite_)) return ui::WriteStatus::CannotWrite;
  switch (temp->replace(target.path)) {
    case TemporaryFile::Replaced::Done:
      return ui::WriteStatus::Ok;
    case TemporaryFile::Replaced::Refused:
      return ui::WriteStatus::CannotReplace;
    case TemporaryFile::Replaced::MarkStays:
      break;
  }
  // A file system that takes the deletion mark but cannot take it off again (some network file
  // systems): the marked file goes as it is closed, and the write goes again through a file that
  // carries no mark, removed by name on every failure. A process killed during this second write
  // leaves it behind, for the next start to remove.
  temp.reset();
  std::optional<TemporaryFile> unmarked = TemporaryFile::Create(folder, kept, false, serial_);
  if (!unmarked) return ui::WriteStatus::CannotCreate;
  if (!unmarked->write(bytes, midWrite_)) return ui::WriteStatus::CannotWrite;
  return unmarked->replace(target.path) == TemporaryFile::Replaced::Done
             ? ui::WriteStatus::Ok
             : ui::WriteStatus::CannotReplace;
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

std::string Files::userDataFolder() const {
  std::wstring folder = RoamingAppDataFolder();
  if (folder.empty()) return {};
  if (folder.back() != L'\\') folder += L'\\';
  return Narrow(folder);
}

bool Files::canCreateFiles(const std::string& folder) {
  std::wstring path = ExtendedPath(folder);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    // A name of its own, not that of a write's temporary file: a program that watches the
    // folder for the program's saves does not take the probe for one.
    const std::wstring probe = path + L"~quillo-" + std::to_wstring(::GetCurrentProcessId()) +
                               L"-probe" + std::to_wstring(++serial_) + L".tmp";
    const UniqueKernelHandle file = OpenFile(probe, GENERIC_WRITE | DELETE, 0, CREATE_NEW,
                                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (file) return true;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

}  // namespace win32
