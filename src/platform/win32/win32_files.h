#pragma once
// Files through the Win32 API. Paths arrive in UTF-8 and go to the W functions in UTF-16, full
// paths in their extended-length form ("\\?\"), so that a path longer than MAX_PATH works
// wherever the file system takes it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/files.h"

namespace win32 {

class Files final : public ui::Files {
 public:
  Files() = default;

  [[nodiscard]] ui::ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
  // Creates the write's own temporary file beside the target (ui::TemporaryFileName with this
  // process's id, never over an existing file), marks it for deletion, writes and flushes it,
  // takes the mark off and renames it over the target through its handle (closed and moved with
  // MoveFileExW where the file system cannot do that): a rename within one folder, so the target
  // is the old file or the new one, never a part. ReplaceFileW is not used: one of its failures
  // leaves the old file gone. On any failure the temporary file is removed and the target is
  // untouched; a process killed meanwhile leaves none, since the system removes a file marked
  // for deletion; a read-only target is refused, not replaced.
  [[nodiscard]] ui::WriteStatus writeFileAtomic(const std::string& path,
                                                std::string_view bytes) override;
  bool deleteFile(const std::string& path) override;
  [[nodiscard]] bool fileExists(const std::string& path) const override;
  // An existing file is replaceable when it lacks the read-only attribute and can be opened for
  // deletion with no sharing at all, which fails while any other program holds it open.
  [[nodiscard]] bool replaceable(const std::string& path) const override;
  bool createFolder(const std::string& folder) override;
  [[nodiscard]] std::vector<std::string> listFiles(const std::string& folder,
                                                   std::size_t maxCount) const override;
  // Without the extended-length prefix, whatever form the system gave.
  [[nodiscard]] std::string exeFolder() const override;

 private:
  std::uint32_t serial_ = 0;  // the writes of this object, for the temporary files' names
};

// The full path of the running executable, empty when the system cannot tell.
[[nodiscard]] std::wstring ExecutablePath();

}  // namespace win32
