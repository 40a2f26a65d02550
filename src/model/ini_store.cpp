/*
 * Holds an INI file as views into text it copies into its own memory blocks, so that lines it
 * never changes are written back byte for byte except for their line ends. Parsing splits the text
 * into sections, each a list of lines that are either keys (with the position of their '=') or
 * runs of other lines; the text before the first header is kept but has no name. Lookups trim
 * blanks and fold ASCII case. Sections are found through an open-addressing hash table, and keys
 * by a scan until a section holds more than kScannedKeys of them, then through a second table that
 * all sections share. set replaces a key's line or inserts one after the section's last key, and
 * serialize joins everything with CR LF, while ReadIniFile and WriteIniFile connect the store to
 * files through ui::Files and the text encodings.
 */
#include "model/ini_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "resources/texts.h"

namespace quillo {

namespace {

// Blocks are at least this large, so that the small pieces from many set calls share one
// allocation.
constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

// Byte by byte, also inside double-byte characters (see the header).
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
  // Anything after the last ']' is ignored, so "[Extra] ; note" names "Extra"; a line with '[' but
  // no ']' is not a header and goes on to the key or run handling.
  const std::size_t close = t.rfind(']');
  if (close == 0 || close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Appends a run of lines with every line end (CR LF, LF or a lone CR) written as CR LF.
void AppendWithCrLf(std::string& out, std::string_view run) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (!IsLineBreak(run[i])) continue;
    out.append(run.substr(start, i - start)).append("\r\n");
    // Example: "a\rb\r\nc" appends "a\r\nb\r\nc"; for the CR LF pair, i steps past the LF so that
    // it does not count as a second break.
    if (run[i] == '\r' && i + 1 < run.size() && run[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.append(run.substr(start));
}

void RequireName(std::string_view name, const char* what) {
  // The length 6 keeps the NUL inside the set, where the literal alone would end before it. Blanks
  // at either end are refused because lookups trim names and would never find such a name again.
  const bool bad = name.empty() || IsBlank(name.front()) || IsBlank(name.back()) ||
                   name.find_first_of(std::string_view("[]=\r\n\0", 6)) != std::string_view::npos;
  if (bad) throw std::invalid_argument(std::string("unusable INI ") + what + " name");
}

void RequireKeyAndValue(std::string_view key, std::string_view value) {
  RequireName(key, "key");
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("INI value spans lines");
  }
}

// Spreads the high bits into the low ones: Probe starts at hash & mask, which reads only the low
// bits, and KeyHash puts the name's hash in the high half.
constexpr std::uint32_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

// Hashing the folded bytes makes any two names that SameName calls equal land on the same probe
// chain.
std::uint32_t NameHash(std::string_view name) {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a over the folded bytes
  for (const char c : name) {
    h ^= static_cast<unsigned char>(Fold(c));
    h *= 1099511628211ULL;
  }
  return Mix(h);
}

std::uint32_t KeyHash(std::uint32_t section, std::string_view name) {
  return Mix((static_cast<std::uint64_t>(NameHash(name)) << 32) ^ section);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Fold(x) == Fold(y); });
}

// Linear probing over a table whose size is a power of two: it returns the matching slot or the
// first empty one (section == none), where the caller inserts. It ends only because MakeRoom keeps
// a slot empty, and it needs a table with at least one slot.
template <typename Slot, typename Match>
std::size_t Probe(const std::vector<Slot>& slots, std::uint32_t hash, std::uint32_t none,
                  Match&& match) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    if (slots[i].section == none || (slots[i].hash == hash && match(slots[i]))) return i;
  }
}

// Keeps the table at most half full, so that probes stay short.
template <typename Slot>
void MakeRoom(std::vector<Slot>& slots, std::size_t used, std::uint32_t none) {
  // Example: at 16 slots the 8th entry still fits (8 * 2 = 16) and the 9th doubles the table to
  // 32; an empty table grows to 16.
  if ((used + 1) * 2 <= slots.size()) return;
  std::vector<Slot> grown(std::max<std::size_t>(16, slots.size() * 2));
  const std::size_t mask = grown.size() - 1;
  for (const Slot& slot : slots) {
    if (slot.section == none) continue;
    // The entries are already unique, so rehashing only looks for a free slot and never for a
    // match.
    std::size_t i = slot.hash & mask;
    while (grown[i].section != none) i = (i + 1) & mask;
    grown[i] = slot;
  }
  slots.swap(grown);
}

}  // namespace

// Section 0 stands for the text before the first header: it has no header and is never indexed by
// name.
IniStore::IniStore() { sections_.emplace_back(); }

IniStore::IniStore(std::string_view text) : IniStore() { parse(text); }

// A default move is enough, because the views point into heap blocks owned through blocks_, and
// those blocks move without their bytes moving.
IniStore::IniStore(IniStore&&) noexcept = default;
IniStore& IniStore::operator=(IniStore&&) noexcept = default;
IniStore::~IniStore() = default;

// Copies the pieces end to end into the current block and returns a view of the joined copy. A
// total too large for what is left opens a new block of at least kBlockBytes and abandons the old
// block's tail. Kept bytes never move, which is what lets every Line and Section hold views, and
// an empty total copies nothing and takes no block.
std::string_view IniStore::keep(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  if (size == 0) return {};
  if (size > blockLeft_) {
    const std::size_t block = std::max(kBlockBytes, size);
    blocks_.push_back(std::make_unique<char[]>(block));
    blockFree_ = blocks_.back().get();
    blockLeft_ = block;
  }
  const std::string_view kept(blockFree_, size);
  for (const std::string_view piece : pieces) {
    if (piece.empty()) continue;
    std::memcpy(blockFree_, piece.data(), piece.size());
    blockFree_ += piece.size();
  }
  blockLeft_ -= size;
  return kept;
}

void IniStore::parse(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) {
    utf8Mark_ = true;
    text.remove_prefix(kUtf8Mark.size());
  }
  // The whole text is copied once, and every line and name below is a view into that copy.
  const std::string_view all = keep({text});
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = pos;
    while (end < all.size() && !IsLineBreak(all[end])) ++end;
    addLine(all.substr(pos, end - pos));
    pos = end;
    if (pos < all.size()) {  // CR LF is one line end, as is a lone CR or LF
      // Example: "a\r\nb" gives the lines "a" and "b", while "a\n\rb" gives "a", an empty line and
      // "b"; a final line end adds no empty line.
      pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;
    }
  }
}

void IniStore::addLine(std::string_view text) {
  if (const auto name = HeaderName(text)) {
    appendSection(text, *name);
    return;
  }
  Section& section = sections_.back();
  const std::size_t eq = text.find('=');
  // Consecutive lines without '=' (comments, blank lines) become one run, which keeps a section's
  // line list short.
  if (eq == std::string_view::npos) {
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
  // keyEnd is one past the last key line; set inserts new keys there, so that they stay with the
  // others and before any trailing comments.
  section.keyEnd = lineIndex + 1;
  // Text before the first header belongs to no section: its keys cannot be asked for.
  if (sections_.size() > 1) addKey(static_cast<std::uint32_t>(sections_.size() - 1), lineIndex);
}

std::uint32_t IniStore::appendSection(std::string_view header, std::string_view name) {
  const auto index = static_cast<std::uint32_t>(sections_.size());
  sections_.push_back(Section{header, name, {}, 0, 0});
  // The first section of a name is the one that is read and written.
  MakeRoom(sectionSlots_, sectionsIndexed_, kNone);
  const std::uint32_t hash = NameHash(name);
  Slot& slot = sectionSlots_[Probe(sectionSlots_, hash, kNone, [&](const Slot& candidate) {
    return SameName(sections_[candidate.section].name, name);
  })];
  // A later section of the same name stays in sections_ and is written back, but the slot keeps
  // pointing to the first.
  if (slot.section == kNone) {
    slot = Slot{hash, index, 0};
    ++sectionsIndexed_;
  }
  return index;
}

// Small sections are found by scanning. When a section's count first passes kScannedKeys, its
// earlier key lines are indexed in one go, and every later key is indexed as it comes. The count
// includes repeated names, which the index drops because the first one holds the slot.
void IniStore::addKey(std::uint32_t section, std::uint32_t line) {
  Section& target = sections_[section];
  ++target.keys;
  if (target.keys < kScannedKeys + 1) return;
  if (target.keys == kScannedKeys + 1) {
    for (std::uint32_t i = 0; i < line; ++i) {
      if (target.lines[i].eq != kNoKey) indexKey(section, i);
    }
  }
  indexKey(section, line);
}

void IniStore::indexKey(std::uint32_t section, std::uint32_t line) {
  const Line& added = sections_[section].lines[line];
  const std::string_view name = Trim(added.text.substr(0, added.eq));
  MakeRoom(keySlots_, keysIndexed_, kNone);
  const std::uint32_t hash = KeyHash(section, name);
  Slot& slot = keySlots_[Probe(keySlots_, hash, kNone, [&](const Slot& candidate) {
    // The key table is shared by all sections, so a match also needs the same section index.
    const Line& other = sections_[candidate.section].lines[candidate.line];
    return candidate.section == section && SameName(Trim(other.text.substr(0, other.eq)), name);
  })];
  if (slot.section == kNone) {  // the first key of a name wins
    slot = Slot{hash, section, line};
    ++keysIndexed_;
  }
}

std::optional<IniStore::SectionId> IniStore::findSection(std::string_view name) const {
  // An empty table means that no header was ever seen, and Probe needs at least one slot.
  if (sectionSlots_.empty()) return std::nullopt;
  name = Trim(name);
  const Slot& slot =
      sectionSlots_[Probe(sectionSlots_, NameHash(name), kNone, [&](const Slot& candidate) {
        return SameName(sections_[candidate.section].name, name);
      })];
  if (slot.section == kNone) return std::nullopt;
  return SectionId{slot.section};
}

std::uint32_t IniStore::findKey(std::uint32_t section, std::string_view key) const {
  key = Trim(key);
  const Section& target = sections_[section];
  if (target.keys <= kScannedKeys) {
    // The scan stops at keyEnd, since no key line lies beyond it, and returns the first match, the
    // same line the index would hold.
    for (std::uint32_t i = 0; i < target.keyEnd; ++i) {
      const Line& line = target.lines[i];
      if (line.eq != kNoKey && SameName(Trim(line.text.substr(0, line.eq)), key)) return i;
    }
    return kNone;
  }
  const Slot& slot =
      keySlots_[Probe(keySlots_, KeyHash(section, key), kNone, [&](const Slot& candidate) {
        const Line& line = sections_[candidate.section].lines[candidate.line];
        return candidate.section == section && SameName(Trim(line.text.substr(0, line.eq)), key);
      })];
  return slot.section == kNone ? kNone : slot.line;
}

std::optional<std::string_view> IniStore::get(std::string_view section,
                                              std::string_view key) const {
  const auto id = findSection(section);
  if (!id) return std::nullopt;
  return get(*id, key);
}

std::optional<std::string_view> IniStore::get(SectionId section, std::string_view key) const {
  const auto index = static_cast<std::uint32_t>(section);
  const std::uint32_t found = findKey(index, key);
  if (found == kNone) return std::nullopt;
  const Line& line = sections_[index].lines[found];
  std::string_view value = Trim(line.text.substr(line.eq + 1));
  // Quotes are stripped only when the same mark opens and closes the value: "x" or 'x' reads as x,
  // while "x' keeps both marks.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // The cut to kMaxValueBytes comes after the quotes are removed.
  return value.substr(0, kMaxValueBytes);
}

// Returns the existing section, or appends an empty one at the end with a header built from the
// name as given; its name is a view inside that header, so both rest on the same kept bytes.
IniStore::SectionId IniStore::section(std::string_view name) {
  RequireName(name, "section");
  if (const auto found = findSection(name)) return *found;
  const std::string_view header = keep({"[", name, "]"});
  return SectionId{appendSection(header, header.substr(1, name.size()))};
}

void IniStore::set(std::string_view section, std::string_view key, std::string_view value) {
  RequireKeyAndValue(key, value);  // before a section is added for nothing
  set(this->section(section), key, value);
}

void IniStore::set(SectionId section, std::string_view key, std::string_view value) {
  RequireKeyAndValue(key, value);
  const auto index = static_cast<std::uint32_t>(section);
  Section& target = sections_[index];
  const std::uint32_t found = findKey(index, key);
  if (found != kNone) {
    // A replaced line keeps the name as the file spells it.
    Line& line = target.lines[found];
    const std::string_view name = Trim(line.text.substr(0, line.eq));
    line = Line{keep({name, "=", value}), static_cast<std::uint32_t>(name.size())};
    return;
  }
  // Inserting at keyEnd shifts only lines that come after every key, so the line indices held in
  // keySlots_ stay correct.
  const std::uint32_t lineIndex = target.keyEnd;
  target.lines.insert(target.lines.begin() + lineIndex,
                      Line{keep({key, "=", value}), static_cast<std::uint32_t>(key.size())});
  ++target.keyEnd;
  addKey(index, lineIndex);
}

std::string IniStore::serialize() const {
  // Each header and line is counted with its CR LF; a lone CR or LF inside a run grows by a byte
  // when it is rewritten, so this size is a reservation and not an exact length.
  std::size_t size = utf8Mark_ ? kUtf8Mark.size() : 0;
  for (const Section& section : sections_) {
    // Section 0 has an empty header and so writes no header line.
    if (!section.header.empty()) size += section.header.size() + 2;
    for (const Line& line : section.lines) size += line.text.size() + 2;
  }
  std::string out;
  out.reserve(size);
  if (utf8Mark_) out.append(kUtf8Mark);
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
  // At most kMaxIniFileBytes are read. On a failed read, or on text for which DecodeFileText gives
  // no ANSI form, the store is left unfilled and the status tells why.
  ui::ReadResult read = files.readFile(path, kMaxIniFileBytes);
  IniFile file;
  file.status = read.status;
  file.truncated = read.truncated;
  if (read.status != ui::ReadStatus::Ok) return file;
  const DecodedText text = DecodeFileText(read.bytes, read.truncated);
  file.encoding = text.encoding;
  if (text.ansi) {
    file.store = IniStore(*text.ansi);
  } else {
    file.status = ui::ReadStatus::Unreadable;
  }
  return file;
}

FileWriteError::FileWriteError(std::string path, ui::WriteStatus step)
    : std::runtime_error(texts::Of(ui::Language::Japanese).CannotWriteFile(path)),
      path_(std::move(path)),
      step_(step) {}

FileWriteError::FileWriteError(std::string path, ui::WriteStatus step, const std::string& message)
    : std::runtime_error(message), path_(std::move(path)), step_(step) {}

void WriteIniFile(ui::Files& files, const std::string& path, const IniStore& store,
                  TextEncoding encoding) {
  const ui::WriteStatus status =
      files.writeFileAtomic(path, EncodeFileText(store.serialize(), encoding));
  // Any status other than Ok throws, carrying the path and the step that failed.
  if (status != ui::WriteStatus::Ok) throw FileWriteError(path, status);
}

}  // namespace quillo
