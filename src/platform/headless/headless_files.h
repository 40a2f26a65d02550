#pragma once
// Files in memory, scripted by tests: a read-only file, a read-only folder, a disk that fills up,
// a replace step that the system refuses. Every write goes through a temporary file beside its
// target, as on the real platform, so that the failures land at the same steps.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/files.h"

namespace headless {

class Files final : public ui::Files {
 public:
  Files() = default;

  // ui::Files
  [[nodiscard]] ui::ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
  [[nodiscard]] ui::WriteStatus writeFileAtomic(const std::string& path,
                                                std::string_view bytes) override;
  bool deleteFile(const std::string& path) override;
  [[nodiscard]] bool fileExists(const std::string& path) const override;
  [[nodiscard]] bool replaceable(const std::string& path) const override;
  bool createFolder(const std::string& folder) override;
  [[nodiscard]] std::vector<std::string> listFiles(const std::string& folder,
                                                   std::size_t maxCount) const override;
  [[nodiscard]] std::string exeFolder() const override { return exeFolder_; }

  // Scripting.
  void setExeFolder(std::string folder) { exeFolder_ = std::move(folder); }
  void putFile(const std::string& path, std::string bytes);
  // The two attributes below stay with the path, whether or not a file exists there yet.
  // Reads of this file fail as if it were locked or access were denied.
  void setUnreadable(const std::string& path, bool unreadable);
  // The read-only attribute: the file can be read but neither replaced nor deleted.
  void setReadOnly(const std::string& path, bool readOnly);
  // No file can be created in, deleted from or renamed into the folder (with or without its
  // trailing separator).
  void setFolderReadOnly(const std::string& folder, bool readOnly);
  // The disk has this many bytes left; files written count against it and files removed give
  // their size back. Without a value the disk never fills.
  void setFreeSpace(std::optional<std::size_t> bytes) { freeSpace_ = bytes; }
  // Another program holds the file open without sharing it: it can be neither replaced nor
  // deleted (reading is as it was), and replaceable() says so.
  void holdOpen(const std::string& path, bool held);
  // The next replace steps fail, as when another program opens the target just before the move.
  void refuseReplaces(int count) { refusedReplaces_ = count; }
  // Every folder exists unless a test removes it: the folder goes with the files in it, and
  // nothing can be written there until it is created again (createFolder, or a file put there).
  void removeFolder(const std::string& folder);

  // Inspection.
  [[nodiscard]] std::optional<std::string> contents(const std::string& path) const;
  [[nodiscard]] std::vector<std::string> paths() const;
  [[nodiscard]] bool folderExists(const std::string& folder) const;
  [[nodiscard]] int reads() const { return reads_; }
  [[nodiscard]] int writes() const { return writes_; }

  // The process id the temporary files' names carry.
  void setProcessId(std::uint32_t process) { processId_ = process; }
  // The temporary file that the next write of this path goes through, when nothing is in its way.
  [[nodiscard]] std::string nextTemporaryPath(const std::string& path) const;
  // The files whose names are the toolkit's temporary file names, in every folder.
  [[nodiscard]] std::vector<std::string> temporaryFiles() const;

 private:
  [[nodiscard]] bool folderWritable(const std::string& path) const;
  // Read-only or held open by another program.
  [[nodiscard]] bool locked(const std::string& path) const;
  void release(std::size_t bytes);

  std::string exeFolder_ = "C:\\Quillo\\";
  std::map<std::string, std::string> files_;
  std::set<std::string> readOnlyFiles_;
  std::set<std::string> unreadableFiles_;
  std::set<std::string> heldFiles_;
  std::set<std::string> readOnlyFolders_;
  std::set<std::string> missingFolders_;
  std::optional<std::size_t> freeSpace_;
  int refusedReplaces_ = 0;
  std::uint32_t processId_ = 0x1234;
  std::uint32_t writeSerial_ = 0;
  int reads_ = 0;
  int writes_ = 0;
};

}  // namespace headless
