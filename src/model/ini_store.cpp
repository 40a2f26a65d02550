#include "model/ini_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "resources/texts.h"

namespace quillo {

namespace {

constexpr std::size_t kBlockBytes = 64U * 1024U;

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

constexpr char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The name between '[' and the last ']' when the line is a section header.
std::optional<std::string_view> HeaderName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const std::size_t close = t.rfind(']');
  if (close == 0 || close == std::string_view::npos) return std::nullopt;
  return t.substr(1, close - 1);
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Appends a run of lines with every line end (CR LF, LF or a lone CR) written as CR LF.
void AppendWithCrLf(std::string& out, std::string_view run) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (!IsLineBreak(run[i])) continue;
    out.append(run.substr(start, i - start)).append("\r\n");
    if (run[i] == '\r' && i + 1 < run.size() && run[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.append(run.substr(start));
}

void RequireName(std::string_view name, const char* what) {
  const bool bad = name.empty() || IsBlank(name.front()) || IsBlank(name.back()) ||
                   name.find_first_of(std::string_view("[]=\r\n\0", 6)) != std::string_view::npos;
  if (bad) throw std::invalid_argument(std::string("unusable INI ") + what + " name");
}

}  // namespace

std::size_t IniStore::NameHash::operator()(std::string_view name) const {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a over the folded bytes
  for (const char c : name) {
    h ^= static_cast<unsigned char>(Fold(c));
    h *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(h);
}

std::size_t IniStore::NameHash::operator()(const KeyRef& ref) const {
  return (*this)(ref.name) ^ (static_cast<std::size_t>(ref.section) * 0x9E3779B97F4A7C15ULL);
}

bool IniStore::NameEq::operator()(std::string_view a, std::string_view b) const {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Fold(x) == Fold(y); });
}

bool IniStore::NameEq::operator()(const KeyRef& a, const KeyRef& b) const {
  return a.section == b.section && (*this)(a.name, b.name);
}

IniStore::IniStore() { sections_.emplace_back(); }

IniStore::IniStore(std::string_view text) : IniStore() { parse(text); }

IniStore::IniStore(IniStore&&) noexcept = default;
IniStore& IniStore::operator=(IniStore&&) noexcept = default;
IniStore::~IniStore() = default;

std::string_view IniStore::keep(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > blockLeft_) {
    const std::size_t size = std::max(kBlockBytes, bytes.size());
    blocks_.push_back(std::make_unique<char[]>(size));
    blockFree_ = blocks_.back().get();
    blockLeft_ = size;
  }
  std::memcpy(blockFree_, bytes.data(), bytes.size());
  const std::string_view kept(blockFree_, bytes.size());
  blockFree_ += bytes.size();
  blockLeft_ -= bytes.size();
  return kept;
}

void IniStore::parse(std::string_view text) {
  const std::string_view all = keep(text);
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = pos;
    while (end < all.size() && !IsLineBreak(all[end])) ++end;
    addLine(all.substr(pos, end - pos));
    pos = end;
    if (pos < all.size()) {  // CR LF is one line end, as is a lone CR or LF
      pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;
    }
  }
}

void IniStore::addLine(std::string_view text) {
  if (const auto name = HeaderName(text)) {
    const auto index = static_cast<std::uint32_t>(sections_.size());
    sections_.push_back(Section{text, {}, 0});
    sectionIndex_.try_emplace(*name, index);  // the first section of a name wins
    return;
  }
  Section& section = sections_.back();
  const std::size_t eq = text.find('=');
  const std::string_view name =
      eq == std::string_view::npos ? std::string_view() : Trim(text.substr(0, eq));
  if (name.empty()) {
    if (!section.lines.empty() && section.lines.back().eq == kNoKey) {
      // The source text is contiguous: the run grows to the end of this line.
      Line& run = section.lines.back();
      run.text = std::string_view(
          run.text.data(), static_cast<std::size_t>(text.data() + text.size() - run.text.data()));
    } else {
      section.lines.push_back({text, kNoKey});
    }
    return;
  }
  const auto lineIndex = static_cast<std::uint32_t>(section.lines.size());
  section.lines.push_back({text, static_cast<std::uint32_t>(eq)});
  section.keyEnd = lineIndex + 1;
  if (sections_.size() > 1) {
    keyIndex_.try_emplace(KeyRef{static_cast<std::uint32_t>(sections_.size() - 1), name},
                          lineIndex);
  }
}

const IniStore::Line* IniStore::find(std::string_view section, std::string_view key) const {
  const auto s = sectionIndex_.find(section);
  if (s == sectionIndex_.end()) return nullptr;
  const auto k = keyIndex_.find(KeyRef{s->second, key});
  if (k == keyIndex_.end()) return nullptr;
  return &sections_[s->second].lines[k->second];
}

std::optional<std::string_view> IniStore::get(std::string_view section,
                                              std::string_view key) const {
  const Line* line = find(section, key);
  if (line == nullptr) return std::nullopt;
  std::string_view value = Trim(line->text.substr(line->eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value.substr(0, kMaxValueBytes);
}

bool IniStore::hasSection(std::string_view section) const {
  return sectionIndex_.contains(section);
}

void IniStore::set(std::string_view section, std::string_view key, std::string_view value) {
  RequireName(section, "section");
  RequireName(key, "key");
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("INI value spans lines");
  }

  std::uint32_t sectionIndex = 0;
  if (const auto s = sectionIndex_.find(section); s != sectionIndex_.end()) {
    sectionIndex = s->second;
  } else {
    std::string header;
    header.reserve(section.size() + 2);
    header.append("[").append(section).append("]");
    const std::string_view kept = keep(header);
    sectionIndex = static_cast<std::uint32_t>(sections_.size());
    sections_.push_back(Section{kept, {}, 0});
    sectionIndex_.emplace(kept.substr(1, section.size()), sectionIndex);
  }
  Section& target = sections_[sectionIndex];

  const auto existing = keyIndex_.find(KeyRef{sectionIndex, key});
  // A replaced line keeps the name as the file spells it.
  const std::string_view name = existing == keyIndex_.end() ? key : existing->first.name;
  std::string text;
  text.reserve(name.size() + 1 + value.size());
  text.append(name).append("=").append(value);
  const Line line{keep(text), static_cast<std::uint32_t>(name.size())};

  if (existing != keyIndex_.end()) {
    target.lines[existing->second] = line;
    return;
  }
  const std::uint32_t lineIndex = target.keyEnd;
  target.lines.insert(target.lines.begin() + lineIndex, line);
  ++target.keyEnd;
  keyIndex_.emplace(KeyRef{sectionIndex, line.text.substr(0, name.size())}, lineIndex);
}

std::string IniStore::serialize() const {
  std::size_t size = 0;
  for (const Section& section : sections_) {
    if (!section.header.empty()) size += section.header.size() + 2;
    for (const Line& line : section.lines) size += line.text.size() + 2;
  }
  std::string out;
  out.reserve(size);
  for (const Section& section : sections_) {
    if (!section.header.empty()) out.append(section.header).append("\r\n");
    for (const Line& line : section.lines) {
      if (line.eq == kNoKey) {
        AppendWithCrLf(out, line.text);
      } else {
        out.append(line.text);
      }
      out.append("\r\n");
    }
  }
  return out;
}

IniFile ReadIniFile(ui::Files& files, const std::string& path) {
  ui::ReadResult read = files.readFile(path, kMaxIniFileBytes);
  IniFile file;
  file.status = read.status;
  file.truncated = read.truncated;
  if (read.status == ui::ReadStatus::Ok) file.store = IniStore(read.bytes);
  return file;
}

FileWriteError::FileWriteError(std::string path, ui::WriteStatus step)
    : std::runtime_error(texts::CannotWriteFile(path)), path_(std::move(path)), step_(step) {}

void WriteIniFile(ui::Files& files, const std::string& path, const IniStore& store) {
  const ui::WriteStatus status = files.writeFileAtomic(path, store.serialize());
  if (status != ui::WriteStatus::Ok) throw FileWriteError(path, status);
}

}  // namespace quillo
