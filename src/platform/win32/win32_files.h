#pragma once
// Files through the Win32 API. Paths arrive in UTF-8 and go to the W functions in UTF-16, full
// paths in their extended-length form ("\\?\"), so that a path longer than MAX_PATH works
// wherever the file system takes it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/files.h"

namespace win32 {

class Files final : public ui::Files {
 public:
  Files() = default;

  [[nodiscard]] ui::ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
  // Opens the target for its attributes and takes its final path (GetFinalPathNameByHandleW):
  // where that is another than its folder's final path with its name, the target is a link, and
  // the write goes to the file it leads to. A read-only target is refused, not replaced. Then
  // creates the write's own temporary file beside that file (ui::TemporaryFileName with this
  // process's id, never over an existing file) with the old file's hidden and system attributes,
  // marks it for deletion, writes and flushes it, takes the mark off and renames it over the
  // target through its handle (closed and moved with MoveFileExW where the file system cannot do
  // that): a rename within one folder, so the target is the old file or the new one, never a
  // part. ReplaceFileW is not used: one of its failures leaves the old file gone. On any failure
  // the temporary file is removed and the target is untouched; a process killed meanwhile leaves
  // none, since the system removes a file marked for deletion. Where the mark cannot be taken off,
  // a second temporary file without it takes the same steps. Where no temporary file can be
  // created but the target exists, the target is opened for writing with no sharing (refused while
  // another program holds it), grown to the new size, written, cut at its end and flushed; so is a
  // link whose final path the system does not tell.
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
  // The roaming application-data folder (FOLDERID_RoamingAppData).
  [[nodiscard]] std::string userDataFolder() const override;
  // Creates a file of the program's own temporary name, deleted as it is closed.
  [[nodiscard]] bool canCreateFiles(const std::string& folder) override;

  // For the tests of interrupted writes alone (a test build of the program sets it, the program
  // never does): runs when half of a write's temporary file is written, so that a kill can land
  // inside the write.
  void setMidWriteHook(std::function<void()> hook) { midWrite_ = std::move(hook); }

 private:
  std::uint32_t serial_ = 0;
  std::function<void()> midWrite_;  // the writes of this object, for the temporary files' names
};

// The full path of the running executable, empty when the system cannot tell.
[[nodiscard]] std::wstring ExecutablePath();

}  // namespace win32
