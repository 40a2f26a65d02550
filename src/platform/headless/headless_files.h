#pragma once
// Files in memory, scripted by tests: a read-only file, a read-only folder, a folder where no file
// can be created, a disk that fills up, a replace step that the system refuses, a deletion mark
// that cannot be taken off, links, hidden and system files. Every write takes the steps the real
// platform takes (a temporary file beside the target, or the target itself rewritten where no file
// can be created), so that the failures land at the same steps.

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
  [[nodiscard]] std::string userDataFolder() const override { return userDataFolder_; }
  [[nodiscard]] bool canCreateFiles(const std::string& folder) override;

  // The attributes of a file that a replacing write keeps (ui::Files keeps no others).
  enum Attribute : std::uint8_t { kHidden = 1, kSystem = 2 };

  // Scripting.
  void setExeFolder(std::string folder) { exeFolder_ = std::move(folder); }
  // Empty: the platform has no such folder.
  void setUserDataFolder(std::string folder) { userDataFolder_ = std::move(folder); }
  void putFile(const std::string& path, std::string bytes);
  // The two attributes below stay with the path, whether or not a file exists there yet.
  // Reads of this file fail as if it were locked or access were denied.
  void setUnreadable(const std::string& path, bool unreadable);
  // The read-only attribute: the file can be read but neither replaced nor deleted.
  void setReadOnly(const std::string& path, bool readOnly);
  // No file can be created in, deleted from or renamed into the folder (with or without its
  // trailing separator), and none in it written: a read-only mount.
  void setFolderReadOnly(const std::string& folder, bool readOnly);
  // No file can be created in the folder or renamed into it, but the files in it can be written
  // and deleted as before: a folder without the right to add files.
  void setFolderCreateDenied(const std::string& folder, bool denied);
  // The path is a symbolic link to the target (a full path, perhaps itself a link): reads, writes,
  // fileExists and replaceable go to the file it leads to, while the file is there; deleting the
  // path removes the link alone. A write through a link to no file replaces the link with a file,
  // as the platform does. putFile at the path removes the link.
  void putLink(const std::string& path, std::string target);
  // The hidden and system attributes of an existing file (Attribute values, or-ed). They belong
  // to the file: they go with it when it is deleted, and a new file has none.
  void setAttributes(const std::string& path, std::uint8_t attributes);
  // The file system takes a temporary file's deletion mark but cannot take it off again (some
  // network file systems).
  void setDeletionMarkStuck(bool stuck) { deletionMarkStuck_ = stuck; }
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
  // The paths of the files, links not among them.
  [[nodiscard]] std::vector<std::string> paths() const;
  [[nodiscard]] bool folderExists(const std::string& folder) const;
  [[nodiscard]] int reads() const { return reads_; }
  [[nodiscard]] int writes() const { return writes_; }
  [[nodiscard]] std::optional<std::string> linkTarget(const std::string& path) const;
  [[nodiscard]] std::uint8_t attributes(const std::string& path) const;
  // The temporary files that writes created, in order, and whether each was marked for deletion
  // while it was written.
  struct TemporaryUse {
    std::string path;
    bool marked = false;
    bool operator==(const TemporaryUse&) const = default;
  };
  [[nodiscard]] const std::vector<TemporaryUse>& temporariesMade() const {
    return temporariesMade_;
  }

  // The process id the temporary files' names carry.
  void setProcessId(std::uint32_t process) { processId_ = process; }
  // The temporary file that the next write of this path goes through, when nothing is in its way:
  // beside the file a link leads to.
  [[nodiscard]] std::string nextTemporaryPath(const std::string& path) const;
  // The files whose names are the toolkit's temporary file names, in every folder.
  [[nodiscard]] std::vector<std::string> temporaryFiles() const;

 private:
  [[nodiscard]] bool folderWritable(const std::string& path) const;
  // The file a path names: where its links lead, while a file is there; else the path itself.
  [[nodiscard]] std::string finalPath(const std::string& path) const;
  // The steps of a write through a temporary file beside the target, marked for deletion while it
  // is written or not; nullopt when the mark could not be taken off (the file is gone again).
  [[nodiscard]] std::optional<ui::WriteStatus> writeThroughTemporary(const std::string& target,
                                                                     std::string_view bytes,
                                                                     bool mark);
  [[nodiscard]] ui::WriteStatus rewriteInPlace(const std::string& target, std::string_view bytes);
  [[nodiscard]] bool takeRefusedReplace();
  // Read-only or held open by another program.
  [[nodiscard]] bool locked(const std::string& path) const;
  void release(std::size_t bytes);

  std::string exeFolder_ = "C:\\Quillo\\";
  std::string userDataFolder_ = "C:\\Users\\user\\AppData\\Roaming\\";
  std::map<std::string, std::string> files_;
  std::set<std::string> readOnlyFiles_;
  std::set<std::string> unreadableFiles_;
  std::set<std::string> heldFiles_;
  std::set<std::string> readOnlyFolders_;
  std::set<std::string> createDeniedFolders_;
  std::map<std::string, std::string> links_;
  std::map<std::string, std::uint8_t> attributes_;
  std::vector<TemporaryUse> temporariesMade_;
  bool deletionMarkStuck_ = false;
  std::set<std::string> missingFolders_;
  std::optional<std::size_t> freeSpace_;
  int refusedReplaces_ = 0;
  std::uint32_t processId_ = 0x1234;
  std::uint32_t writeSerial_ = 0;
  int reads_ = 0;
  int writes_ = 0;
};

}  // namespace headless
