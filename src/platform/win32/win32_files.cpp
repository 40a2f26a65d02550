#include "platform/win32/win32_files.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace win32 {

namespace {

// Reads and writes go in pieces that a DWORD can count.
constexpr std::size_t kChunkBytes = 1U << 20;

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

}  // namespace

ui::ReadResult Files::readFile(const std::string& path, std::size_t maxBytes) {
  ui::ReadResult result;
  const UniqueKernelHandle file =
      OpenFile(Widen(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
  const std::wstring target = Widen(path);
  const std::wstring temp = target + Widen(ui::kTemporaryFileSuffix);
  UniqueKernelHandle file = OpenFile(temp, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
  if (!file) return ui::WriteStatus::CannotCreate;
  const bool written = WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get()) != FALSE;
  file.reset();  // closed before it is moved or deleted
  if (!written) {
    ::DeleteFileW(temp.c_str());
    return ui::WriteStatus::CannotWrite;
  }
  // A read-only target is refused, as the system itself refuses it on Windows; some
  // implementations of MoveFileExW (Wine's) would replace it.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool readOnly =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly || ::MoveFileExW(temp.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
    ::DeleteFileW(temp.c_str());
    return ui::WriteStatus::CannotReplace;
  }
  return ui::WriteStatus::Ok;
}

bool Files::deleteFile(const std::string& path) {
  if (::DeleteFileW(Widen(path).c_str()) != FALSE) return true;
  return IsMissing(::GetLastError());
}

bool Files::fileExists(const std::string& path) const {
  const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Files::replaceable(const std::string& path) const {
  const std::wstring target = Widen(path);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(::GetLastError());
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) return false;
  const UniqueKernelHandle file =
      OpenFile(target, DELETE | FILE_READ_ATTRIBUTES, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  return file != nullptr || IsMissing(::GetLastError());
}

bool Files::createFolder(const std::string& folder) {
  const std::wstring path = Widen(folder);
  if (::CreateDirectoryW(path.c_str(), nullptr) != FALSE) return true;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> Files::listFiles(const std::string& folder, std::size_t maxCount) const {
  std::vector<std::string> names;
  std::wstring pattern = Widen(folder);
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

std::string Files::exeFolder() const {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(buffer.size() * 2);  // the path was cut: try again with more room
  }
  const std::size_t cut = buffer.find_last_of(L"\\/");
  return Narrow(cut == std::wstring::npos ? std::wstring() : buffer.substr(0, cut + 1));
}

}  // namespace win32
