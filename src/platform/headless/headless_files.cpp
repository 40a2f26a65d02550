#include "platform/headless/headless_files.h"

#include <utility>

namespace headless {

namespace {

// The folder part of a path, with its trailing separator; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace

std::string Files::nextTemporaryPath(const std::string& path) const {
  return FolderOf(path) + ui::TemporaryFileName(processId_, writeSerial_ + 1);
}

std::vector<std::string> Files::temporaryFiles() const {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : files_) {
    if (ui::IsTemporaryFileName(path.substr(FolderOf(path).size()))) found.push_back(path);
  }
  return found;
}

ui::ReadResult Files::readFile(const std::string& path, std::size_t maxBytes) {
  ++reads_;
  ui::ReadResult result;
  const auto it = files_.find(path);
  if (it == files_.end()) {
    result.status = ui::ReadStatus::NotFound;
    return result;
  }
  if (unreadableFiles_.contains(path)) {
    result.status = ui::ReadStatus::Unreadable;
    return result;
  }
  result.status = ui::ReadStatus::Ok;
  result.truncated = it->second.size() > maxBytes;
  result.bytes = it->second.substr(0, maxBytes);
  return result;
}

ui::WriteStatus Files::writeFileAtomic(const std::string& path, std::string_view bytes) {
  ++writes_;
  if (!folderWritable(path) || missingFolders_.contains(FolderOf(path))) {
    return ui::WriteStatus::CannotCreate;
  }
  // The write's own file, created new: a file of that name (another program's, or one an earlier
  // run left) is passed over, never touched.
  std::string temp;
  do {
    temp = nextTemporaryPath(path);
    ++writeSerial_;
  } while (files_.contains(temp));
  if (freeSpace_ && bytes.size() > *freeSpace_) {
    // The disk fills while the temporary file is written; it is removed again.
    return ui::WriteStatus::CannotWrite;
  }
  if (freeSpace_) *freeSpace_ -= bytes.size();
  files_[temp] = std::string(bytes);

  const bool replaceRefused = refusedReplaces_ > 0;
  if (replaceRefused) --refusedReplaces_;
  if (replaceRefused || locked(path)) {
    release(bytes.size());
    files_.erase(temp);
    return ui::WriteStatus::CannotReplace;
  }
  if (const auto old = files_.find(path); old != files_.end()) release(old->second.size());
  files_[path] = std::move(files_[temp]);
  files_.erase(temp);
  return ui::WriteStatus::Ok;
}

bool Files::deleteFile(const std::string& path) {
  const auto it = files_.find(path);
  if (it == files_.end()) return true;
  if (locked(path) || !folderWritable(path)) return false;
  release(it->second.size());
  files_.erase(it);
  return true;
}

bool Files::fileExists(const std::string& path) const { return files_.contains(path); }

bool Files::replaceable(const std::string& path) const {
  return !files_.contains(path) || !locked(path);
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

void Files::putFile(const std::string& path, std::string bytes) {
  missingFolders_.erase(FolderOf(path));
  files_[path] = std::move(bytes);
}

bool Files::createFolder(const std::string& folder) {
  const std::string name = WithSeparator(folder);
  if (!missingFolders_.contains(name)) return true;
  // The parent folder is where the new one is made.
  const std::string parent = FolderOf(name.substr(0, name.size() - 1));
  if (missingFolders_.contains(parent) || readOnlyFolders_.contains(parent)) return false;
  missingFolders_.erase(name);
  return true;
}

std::vector<std::string> Files::listFiles(const std::string& folder, std::size_t maxCount) const {
  const std::string name = WithSeparator(folder);
  std::vector<std::string> names;
  if (missingFolders_.contains(name)) return names;
  for (auto it = files_.lower_bound(name); it != files_.end() && names.size() < maxCount; ++it) {
    if (!it->first.starts_with(name)) break;
    const std::string rest = it->first.substr(name.size());
    if (rest.find_first_of("\\/") == std::string::npos) names.push_back(rest);
  }
  return names;
}

void Files::removeFolder(const std::string& folder) {
  const std::string name = WithSeparator(folder);
  for (auto it = files_.begin(); it != files_.end();) {
    if (it->first.starts_with(name)) {
      release(it->second.size());
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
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

bool Files::folderWritable(const std::string& path) const {
  return !readOnlyFolders_.contains(FolderOf(path));
}

bool Files::canCreateFiles(const std::string& folder) {
  std::string probe = folder;
  if (!probe.empty() && probe.back() != '\\') probe += '\\';
  probe += "probe";
  return folderWritable(probe) && !missingFolders_.contains(FolderOf(probe));
}

void Files::release(std::size_t bytes) {
  if (freeSpace_) *freeSpace_ += bytes;
}

}  // namespace headless
