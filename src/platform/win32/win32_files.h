#pragma once
// Files through the Win32 API. Paths arrive in UTF-8 and go to the W functions in UTF-16.

#include <string>
#include <string_view>
#include <vector>

#include "ui/files.h"

namespace win32 {

class Files final : public ui::Files {
 public:
  Files() = default;

  [[nodiscard]] ui::ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
  // Writes "<path>.new" beside the target, flushes it to the disk and moves it over the target
  // with MoveFileExW (replace existing, write through): a rename within one folder, so the target
  // is the old file or the new one, never a part. ReplaceFileW is not used: one of its failures
  // leaves the old file gone. On any failure the temporary file is deleted and the target is
  // untouched; a read-only target is refused, not replaced.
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
  [[nodiscard]] std::string exeFolder() const override;
};

}  // namespace win32
