/*
 * Keeps files, links, attributes and scripted failures in maps and sets keyed by full path, and
 * plays each write through the steps a platform write takes. Reads, writes and existence checks
 * resolve paths through finalPath, while deletes and scripting calls act on the path as given. A
 * write creates a fresh temporary file beside the resolved target, first marked for deletion, then
 * moves it over the target; in a create-denied folder the target is rewritten in place instead.
 * When free space is set, written bytes are charged and release gives them back as files shrink or
 * go.
 */
#include "platform/headless/headless_files.h"

#include <utility>

namespace headless {

namespace {

// The folder part of a path, with its trailing separator; empty for a bare name.
std::string FolderOf(const std::string& path) {
  // Either separator counts: "C:\a/b.txt" gives "C:\a/", and "b.txt" gives an empty string.
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Adds a backslash unless one of the two separators ends the folder, so the result matches
// FolderOf keys; an empty folder stays empty.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// Links followed from one path before the system gives up, as Windows does after 63 reparse points.
constexpr int kMaxLinks = 63;

}  // namespace

// A chain of up to 63 links resolves; a longer chain, a loop, or a chain ending at no file returns
// the original path. Example: A links to B and B is a file gives B; with no file B it gives A.
std::string Files::finalPath(const std::string& path) const {
  std::string current = path;
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    const auto link = links_.find(current);
    if (link == links_.end()) return files_.contains(current) ? current : path;
    current = link->second;
  }
  return path;  // a loop of links leads to no file
}

// Names the serial the next write will take; writeThroughTemporary calls this and then bumps the
// serial, so the two agree.
std::string Files::nextTemporaryPath(const std::string& path) const {
  return FolderOf(finalPath(path)) + ui::TemporaryFileName(processId_, writeSerial_ + 1);
}

// Matches on the name after the last separator only.
std::vector<std::string> Files::temporaryFiles() const {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : files_) {
    if (ui::IsTemporaryFileName(path.substr(FolderOf(path).size()))) found.push_back(path);
  }
  return found;
}

// Counts every call, failed ones too; a missing file wins over an unreadable one. With maxBytes 4
// and a 10-byte file, bytes holds the first 4 and truncated is true; a file of exactly maxBytes is
// not truncated.
ui::ReadResult Files::readFile(const std::string& path, std::size_t maxBytes) {
  ++reads_;
  ui::ReadResult result;
  const std::string file = finalPath(path);
  const auto it = files_.find(file);
  if (it == files_.end()) {
    result.status = ui::ReadStatus::NotFound;
    return result;
  }
  if (unreadableFiles_.contains(file)) {
    result.status = ui::ReadStatus::Unreadable;
    return result;
  }
  result.status = ui::ReadStatus::Ok;
  result.truncated = it->second.size() > maxBytes;
  result.bytes = it->second.substr(0, maxBytes);
  return result;
}

// The checks run in the order a real write meets them: a read-only existing target refuses
// replacement before the folder is looked at, then a read-only or removed folder refuses creation.
ui::WriteStatus Files::writeFileAtomic(const std::string& path, std::string_view bytes) {
  ++writes_;
  // Beside the file a link leads to: the link stays.
  const std::string target = finalPath(path);
  const bool exists = files_.contains(target);
  if (exists && readOnlyFiles_.contains(target)) return ui::WriteStatus::CannotReplace;
  const std::string folder = FolderOf(target);
  if (!folderWritable(target) || missingFolders_.contains(folder)) {
    return ui::WriteStatus::CannotCreate;
  }
  if (createDeniedFolders_.contains(folder)) {
    return exists ? rewriteInPlace(target, bytes) : ui::WriteStatus::CannotCreate;
  }
  // The first try marks the temporary; nullopt means the stuck mark removed it, and the second try
  // goes unmarked.
  if (const std::optional<ui::WriteStatus> status = writeThroughTemporary(target, bytes, true)) {
    return *status;
  }
  // The mark stayed on: again through a file that carries none.
  return writeThroughTemporary(target, bytes, false).value_or(ui::WriteStatus::CannotReplace);
}

std::optional<ui::WriteStatus> Files::writeThroughTemporary(const std::string& target,
                                                            std::string_view bytes, bool mark) {
  // The write's own file, created new: a file of that name (another program's, or one an earlier
  // run left) is passed over, never touched.
  std::string temp;
  // Each attempt takes a new serial, so a name held by a file or link is skipped. Example: serial
  // 0 and the serial-1 name taken gives serial 2.
  do {
    temp = nextTemporaryPath(target);
    ++writeSerial_;
  } while (files_.contains(temp) || links_.contains(temp));
  // Recorded before any failure, so failed attempts and both tries of a stuck-mark write are
  // listed.
  temporariesMade_.push_back({temp, mark});
  // Nothing has been charged yet, so this failure needs no release.
  if (freeSpace_ && bytes.size() > *freeSpace_) {
    // The disk fills while the temporary file is written; it is removed again.
    return ui::WriteStatus::CannotWrite;
  }
  if (freeSpace_) *freeSpace_ -= bytes.size();
  files_[temp] = std::string(bytes);
  // The new file takes over the old one's attributes: the rename puts it in the old one's place.
  if (const auto kept = attributes_.find(target); kept != attributes_.end()) {
    attributes_[temp] = kept->second;
  }
  // Undoes the temporary fully: its space back, its file and copied attributes gone.
  const auto remove = [&] {
    release(bytes.size());
    files_.erase(temp);
    attributes_.erase(temp);
  };
  if (mark && deletionMarkStuck_) {
    remove();  // closed with its mark on, it goes
    return std::nullopt;
  }
  // Short-circuit: a pending refusal is consumed even when the target is locked too.
  if (takeRefusedReplace() || locked(target)) {
    remove();
    return ui::WriteStatus::CannotReplace;
  }
  // The old size comes back; the new bytes were charged when the temporary was written.
  if (const auto old = files_.find(target); old != files_.end()) release(old->second.size());
  links_.erase(target);  // a link that led to no file is replaced
  files_[target] = std::move(files_[temp]);
  files_.erase(temp);
  // The target ends with exactly the temporary's attributes, and no temporary key is left behind.
  attributes_.erase(target);
  if (const auto kept = attributes_.find(temp); kept != attributes_.end()) {
    attributes_[target] = kept->second;
    attributes_.erase(kept);
  }
  return ui::WriteStatus::Ok;
}

// Attributes and links stay as they are. Example: a 10-byte file, 25 bytes written, 12 free:
// growth 15 gives CannotWrite with the file unchanged; writing 4 bytes gives 6 back.
ui::WriteStatus Files::rewriteInPlace(const std::string& target, std::string_view bytes) {
  if (takeRefusedReplace() || locked(target)) return ui::WriteStatus::CannotReplace;
  // writeFileAtomic calls this only for an existing target, so operator[] finds the entry.
  std::string& file = files_[target];
  // The file grows to its new size before a byte of it changes: a full disk leaves it whole.
  if (bytes.size() > file.size()) {
    const std::size_t growth = bytes.size() - file.size();
    if (freeSpace_ && growth > *freeSpace_) return ui::WriteStatus::CannotWrite;
    if (freeSpace_) *freeSpace_ -= growth;
  } else {
    release(file.size() - bytes.size());
  }
  file = std::string(bytes);
  return ui::WriteStatus::Ok;
}

bool Files::takeRefusedReplace() {
  if (refusedReplaces_ == 0) return false;
  --refusedReplaces_;
  return true;
}

// Acts on the path itself, not where links lead. A path with no file counts as deleted and returns
// true, even in a read-only folder.
bool Files::deleteFile(const std::string& path) {
  if (links_.contains(path)) {
    if (!folderWritable(path)) return false;
    links_.erase(path);
    return true;
  }
  const auto it = files_.find(path);
  if (it == files_.end()) return true;
  if (locked(path) || !folderWritable(path)) return false;
  release(it->second.size());
  files_.erase(it);
  attributes_.erase(path);
  return true;
}

bool Files::fileExists(const std::string& path) const { return files_.contains(finalPath(path)); }

// A path with no file is replaceable; otherwise only the lock decides.
bool Files::replaceable(const std::string& path) const {
  const std::string file = finalPath(path);
  return !files_.contains(file) || !locked(file);
}

bool Files::locked(const std::string& path) const {
  return readOnlyFiles_.contains(path) || heldFiles_.contains(path);
}

void Files::holdOpen(const std::string& path, bool held) {
  if (held) {
    heldFiles_.insert(path);
  } else {
    heldFiles_.erase(path);
  }
}

// Brings a removed folder back and turns a link at the path into a file; attributes already set
// stay, and no free space is charged.
void Files::putFile(const std::string& path, std::string bytes) {
  missingFolders_.erase(FolderOf(path));
  links_.erase(path);
  files_[path] = std::move(bytes);
}

// A file at the path is dropped with its attributes and its size given back; the target need not
// exist.
void Files::putLink(const std::string& path, std::string target) {
  missingFolders_.erase(FolderOf(path));
  if (const auto it = files_.find(path); it != files_.end()) {
    release(it->second.size());
    files_.erase(it);
    attributes_.erase(path);
  }
  links_[path] = std::move(target);
}

void Files::setAttributes(const std::string& path, std::uint8_t attributes) {
  if (attributes == 0) {
    attributes_.erase(path);
  } else {
    attributes_[path] = attributes;
  }
}

std::optional<std::string> Files::linkTarget(const std::string& path) const {
  const auto it = links_.find(path);
  if (it == links_.end()) return std::nullopt;
  return it->second;
}

std::uint8_t Files::attributes(const std::string& path) const {
  const auto it = attributes_.find(path);
  return it == attributes_.end() ? 0 : it->second;
}

// Only a removed folder needs creating. Example: "C:\a\b" becomes "C:\a\b\" with parent "C:\a\";
// while that parent is removed or read-only this fails, so folders come back one level at a time.
bool Files::createFolder(const std::string& folder) {
  const std::string name = WithSeparator(folder);
  if (!missingFolders_.contains(name)) return true;
  // The parent folder is where the new one is made.
  const std::string parent = FolderOf(name.substr(0, name.size() - 1));
  if (missingFolders_.contains(parent) || readOnlyFolders_.contains(parent)) return false;
  missingFolders_.erase(name);
  return true;
}

// Files are listed before links and maxCount caps both together. Each scan stops at the first key
// outside the prefix and skips subfolder entries: "C:\a" lists "x.txt" for "C:\a\x.txt" but
// nothing for "C:\a\b\y.txt".
std::vector<std::string> Files::listFiles(const std::string& folder, std::size_t maxCount) const {
  const std::string name = WithSeparator(folder);
  std::vector<std::string> names;
  if (missingFolders_.contains(name)) return names;
  // A link is an entry of the folder as a file is.
  for (const auto* entries : {&files_, &links_}) {
    for (auto it = entries->lower_bound(name); it != entries->end() && names.size() < maxCount;
         ++it) {
      if (!it->first.starts_with(name)) break;
      const std::string rest = it->first.substr(name.size());
      if (rest.find_first_of("\\/") == std::string::npos) names.push_back(rest);
    }
  }
  return names;
}

// Drops every file and link under the prefix, subfolders included; only this folder is marked
// missing.
void Files::removeFolder(const std::string& folder) {
  const std::string name = WithSeparator(folder);
  for (auto it = files_.begin(); it != files_.end();) {
    if (it->first.starts_with(name)) {
      release(it->second.size());
      attributes_.erase(it->first);
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(links_, [&](const auto& link) { return link.first.starts_with(name); });
  missingFolders_.insert(name);
}

bool Files::folderExists(const std::string& folder) const {
  return !missingFolders_.contains(WithSeparator(folder));
}

void Files::setUnreadable(const std::string& path, bool unreadable) {
  if (unreadable) {
    unreadableFiles_.insert(path);
  } else {
    unreadableFiles_.erase(path);
  }
}

void Files::setReadOnly(const std::string& path, bool readOnly) {
  if (readOnly) {
    readOnlyFiles_.insert(path);
  } else {
    readOnlyFiles_.erase(path);
  }
}

void Files::setFolderReadOnly(const std::string& folder, bool readOnly) {
  if (readOnly) {
    readOnlyFolders_.insert(WithSeparator(folder));
  } else {
    readOnlyFolders_.erase(WithSeparator(folder));
  }
}

void Files::setFolderCreateDenied(const std::string& folder, bool denied) {
  if (denied) {
    createDeniedFolders_.insert(WithSeparator(folder));
  } else {
    createDeniedFolders_.erase(WithSeparator(folder));
  }
}

// Looks at the exact path with no links followed, and counts no read.
std::optional<std::string> Files::contents(const std::string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Files::paths() const {
  std::vector<std::string> all;
  all.reserve(files_.size());
  for (const auto& [path, bytes] : files_) all.push_back(path);
  return all;
}

// Only the path's own folder counts; a read-only parent does not cover subfolders.
bool Files::folderWritable(const std::string& path) const {
  return !readOnlyFolders_.contains(FolderOf(path));
}

// A file path inside the folder lets the checks below look up the same folder key a write there
// would.
bool Files::canCreateFiles(const std::string& folder) {
  std::string probe = folder;
  if (!probe.empty() && probe.back() != '\\') probe += '\\';
  probe += "probe";
  return folderWritable(probe) && !missingFolders_.contains(FolderOf(probe)) &&
         !createDeniedFolders_.contains(FolderOf(probe));
}

// Without a free-space limit nothing is tracked.
void Files::release(std::size_t bytes) {
  if (freeSpace_) *freeSpace_ += bytes;
}

}  // namespace headless
