#pragma once
// Files as the toolkit offers them: whole-file reads, atomic whole-file writes, deletion, tests
// for existence and for whether a file can be replaced, folders (creating one, listing its files)
// and the executable's folder. Paths are full paths in UTF-8; the platform turns them into its own
// form at its edge.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// An atomic write goes through a temporary file beside its target, named
// "~quillo-PROCESS-SERIAL.tmp" with the writing process's id and a count of that process's writes
// in hexadecimal: a name that is the program's own and that no other write uses. It is created
// new (never over an existing file), is never longer than kMaxTemporaryFileName characters, so
// that a target the platform can write is never refused for its temporary file's path, and is
// removed on every way the write can fail. Where the platform can, it is marked for deletion while
// it is written, so that the system removes it when the process ends during the write (killed);
// only a power cut can leave one behind. On a file system that takes the mark but cannot take it
// off again, the write goes once more through a new file without the mark, which a process killed
// meanwhile leaves for the next start to remove.
[[nodiscard]] std::string TemporaryFileName(std::uint32_t process, std::uint32_t serial);
// Whether a file name is exactly one that TemporaryFileName gives (lower-case hexadecimal digits,
// no zeros in front).
[[nodiscard]] bool IsTemporaryFileName(std::string_view name);
inline constexpr std::size_t kMaxTemporaryFileName = 29;

enum class ReadStatus : std::uint8_t {
  Ok,          // bytes hold the file, or its first maxBytes bytes when truncated is set
  NotFound,    // no such file (or no such folder)
  Unreadable,  // it exists but cannot be opened or read: a folder, locked, access denied
};

struct ReadResult {
  ReadStatus status = ReadStatus::NotFound;
  std::string bytes;
  bool truncated = false;  // the file was longer than the bound; only its start was read
};

// The step at which an atomic write stopped. The previous file is untouched in every case but Ok,
// and no temporary file is left behind; the one exception is a rewrite in place (below) that the
// disk fails in the middle of, after the file had room for its new size.
enum class WriteStatus : std::uint8_t {
  Ok,
  // No temporary file could be created beside the target, and the target could not be written in
  // place either: it is missing, or nothing in the folder can be written (a read-only mount).
  CannotCreate,
  CannotWrite,    // writing or flushing failed (disk full)
  CannotReplace,  // the target could not be replaced: read-only, held open by another program
};

class Files {
 public:
  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  virtual ~Files() = default;

  // Reads at most maxBytes bytes from the start of the file.
  [[nodiscard]] virtual ReadResult readFile(const std::string& path, std::size_t maxBytes) = 0;
  // Writes the bytes to a temporary file beside the target (see TemporaryFileName), flushes it
  // and then replaces the target with it in one step, so that the target is either the old file
  // or the new one. Nothing but the target and the write's own temporary file is touched.
  // The replaced file stays what it was: where the target is a link (symbolic link, junction), the
  // write goes beside the file the link leads to and the link stays; the hidden and system
  // attributes of the old file are on the new one. A read-only target is refused, never written.
  // Where no file can be created beside the target but the target itself can be written (a
  // folder without the right to add files), the target is rewritten in place and flushed: not in
  // one step, so a process killed meanwhile can leave a part of the new bytes over the old, but
  // the file takes its new size before a byte changes, so that a full disk leaves it whole where
  // the file system allocates as a file grows (NTFS does).
  [[nodiscard]] virtual WriteStatus writeFileAtomic(const std::string& path,
                                                    std::string_view bytes) = 0;
  // True when the file is gone afterwards (also when it never existed).
  virtual bool deleteFile(const std::string& path) = 0;
  [[nodiscard]] virtual bool fileExists(const std::string& path) const = 0;
  // Whether a write could replace the file now: false for an existing file with the read-only
  // attribute or one that another program holds open; true for a missing file.
  [[nodiscard]] virtual bool replaceable(const std::string& path) const = 0;
  // Creates the folder (its parent must exist); true when it exists afterwards, also when it was
  // there already.
  virtual bool createFolder(const std::string& folder) = 0;
  // The names (without the folder) of at most maxCount files directly in the folder, in no
  // particular order; empty when the folder is missing or cannot be read.
  [[nodiscard]] virtual std::vector<std::string> listFiles(const std::string& folder,
                                                           std::size_t maxCount) const = 0;
  // The folder that holds the running executable, with its trailing path separator.
  [[nodiscard]] virtual std::string exeFolder() const = 0;
  // The user's own folder for the data of programs (the roaming application-data folder), with its
  // trailing path separator; empty where the platform has none.
  [[nodiscard]] virtual std::string userDataFolder() const = 0;
  // Whether a new file can be created in the folder now: a file of the program's own temporary
  // name is created there and removed at once.
  [[nodiscard]] virtual bool canCreateFiles(const std::string& folder) = 0;

  // The folder that holds the settings file and the folder "temp": the executable's folder unless
  // the program chose another at start (a copy in a folder it cannot write).
  [[nodiscard]] std::string dataFolder() const {
    return dataFolder_.empty() ? exeFolder() : dataFolder_;
  }
  void setDataFolder(std::string folder) { dataFolder_ = std::move(folder); }

 private:
  std::string dataFolder_;
};

}  // namespace ui
