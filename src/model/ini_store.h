#pragma once
// An INI document in memory with the semantics of the platform's profile functions, read from a
// file once and written back once, as a whole.
//
// - Section and key names match without regard to ASCII case. Where a name occurs twice, the first
//   occurrence is the one read and written. Names are folded byte by byte, so in a Shift-JIS
//   name a trail byte that happens to be an ASCII letter is folded too, and two double-byte
//   names that differ only in such a byte match. The program only asks for ASCII names, so
//   nothing it reads can change by it.
// - A header is a line whose first non-blank byte is '[' and that holds a ']'; the name lies
//   between the '[' and the last ']'. A key line holds '='; its name is the text before the first
//   '=' (it may be empty) and its value the text after it. Names and values are taken without
//   surrounding blanks (spaces, tabs, vertical tabs, form feeds and the end-of-file byte 0x1A), and
//   so are the names asked for. Reading strips one pair of matching single or double quotes around
//   a value and cuts it to kMaxValueBytes, as the profile functions do when they read into their
//   2048-byte buffer.
// - Every other line (blank, comment, a line without '=', a header without ']') is kept as it
//   stands but holds no key; text before the first header belongs to no section.
// - Writing an existing key replaces its line where it stands with "name=value" (the name spelt
//   as in the file); a new key goes after the last key line of its section; a new section goes to
//   the end of the document. Nothing is ever removed.
// - Bytes are kept as they are (the system's ANSI code page; NUL is an ordinary byte). Lines may
//   end in CR LF, LF or CR; the document is written back with CR LF after every line.
// - A UTF-8 byte-order mark (EF BB BF) at the very start, as editors write it for "UTF-8 with
//   BOM", is no part of the first line, as the profile functions take it: a header right after
//   it starts its section. The mark is kept and written back at the start.
// - Files in UTF-16 (with their byte-order mark) are turned into code page 932 bytes when they are
//   read and back when they are written (model/text_encoding.h); the store itself sees bytes.
//
// Parsing is linear in the size of the text; sections and keys are indexed by hash, so reading or
// writing a key costs O(1) on average.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_encoding.h"
#include "ui/files.h"

namespace quillo {

class IniStore {
 public:
  // The longest value a read gives back: the profile functions' 2048-byte buffer less its NUL.
  static constexpr std::size_t kMaxValueBytes = 2047;

  IniStore();
  // Parses a document. Any bytes are accepted; nothing is rejected or lost.
  explicit IniStore(std::string_view text);
  IniStore(const IniStore&) = delete;
  IniStore& operator=(const IniStore&) = delete;
  IniStore(IniStore&&) noexcept;
  IniStore& operator=(IniStore&&) noexcept;
  ~IniStore();

  // A section found once and then used for many keys.
  enum class SectionId : std::uint32_t {};

  // The value of a key, as the profile functions read it; nullopt when the section or the key is
  // missing. The view stays valid until the store is changed or destroyed.
  [[nodiscard]] std::optional<std::string_view> get(std::string_view section,
                                                    std::string_view key) const;
  [[nodiscard]] std::optional<std::string_view> get(SectionId section, std::string_view key) const;
  // Names must be non-empty and single-line, without '[', ']' or '=' and without blanks at their
  // ends; the value must be single-line. Anything else throws std::invalid_argument, since it
  // would write a different document from the one asked for.
  void set(std::string_view section, std::string_view key, std::string_view value);
  void set(SectionId section, std::string_view key, std::string_view value);

  [[nodiscard]] std::optional<SectionId> findSection(std::string_view name) const;
  // The section of that name, appended to the document when there is none yet.
  [[nodiscard]] SectionId section(std::string_view name);
  [[nodiscard]] bool hasSection(std::string_view name) const {
    return findSection(name).has_value();
  }
  // Named sections, in document order (a repeated name counts each time).
  [[nodiscard]] std::size_t sectionCount() const { return sections_.size() - 1; }

  // The document began with a UTF-8 byte-order mark.
  [[nodiscard]] bool hasUtf8Mark() const { return utf8Mark_; }

  // The whole document, every line ended by CR LF, after the byte-order mark it began with.
  [[nodiscard]] std::string serialize() const;

 private:
  // A key line, or a run of neighbouring lines that hold no key (kept as one entry, with the line
  // ends between them, so that a flood of blank lines costs no memory per line).
  struct Line {
    std::string_view text;  // without its final line end
    std::uint32_t eq;       // offset of the first '=', or kNoKey
  };
  struct Section {
    std::string_view header;  // empty for the lines before the first header
    std::string_view name;
    std::vector<Line> lines;
    std::uint32_t keyEnd = 0;  // one past the last key line: where a new key goes
    std::uint32_t keys = 0;    // key lines; a section with more goes into the hash index
  };
  // One entry of an open-addressing hash index: a section, or a key line of a section.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t section = kNone;  // kNone: the slot is free
    std::uint32_t line = 0;
  };
  static constexpr std::uint32_t kNoKey = 0xFFFFFFFFU;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFU;
  // Up to this many keys a section is searched in order: its lines lie together in memory, which
  // beats a hash probe into a large table. Beyond it, its keys are indexed by hash.
  static constexpr std::uint32_t kScannedKeys = 32;

  void parse(std::string_view text);
  void addLine(std::string_view text);
  std::uint32_t appendSection(std::string_view header, std::string_view name);
  // Copies the pieces, one after the other, into storage owned by the store; the view stays valid
  // as long as the store.
  std::string_view keep(std::initializer_list<std::string_view> pieces);
  [[nodiscard]] std::uint32_t findKey(std::uint32_t section, std::string_view key) const;
  // Counts a new key line of the section and indexes it (with all the section's earlier keys
  // once the section outgrows kScannedKeys).
  void addKey(std::uint32_t section, std::uint32_t line);
  void indexKey(std::uint32_t section, std::uint32_t line);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* blockFree_ = nullptr;
  std::size_t blockLeft_ = 0;
  std::vector<Section> sections_;
  std::vector<Slot> sectionSlots_;
  std::size_t sectionsIndexed_ = 0;
  std::vector<Slot> keySlots_;
  std::size_t keysIndexed_ = 0;
  bool utf8Mark_ = false;
};

// The most bytes read from one INI file; what lies beyond is not read. A line section takes about
// 190 bytes, so this holds twenty times the lines one file may create, and the sections that are
// read (General, LineCommon, the first lines) always come first. Only a damaged or hostile file
// comes near it, and the bound keeps its parsing to a few hundred milliseconds and megabytes.
inline constexpr std::size_t kMaxIniFileBytes = std::size_t{4} * 1024 * 1024;

struct IniFile {
  IniStore store;
  // Unreadable also for a file that is no text of the encoding its start announces.
  ui::ReadStatus status = ui::ReadStatus::NotFound;
  bool truncated = false;  // the file was longer than kMaxIniFileBytes
  TextEncoding encoding = TextEncoding::Ansi;
};

// Reads and parses a file; a missing or unreadable one gives an empty store.
[[nodiscard]] IniFile ReadIniFile(ui::Files& files, const std::string& path);

// A write of a file that the platform refused. what() is the user's message, without a full stop.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(std::string path, ui::WriteStatus step);
  // The same failure told in the words of the caller's language.
  FileWriteError(std::string path, ui::WriteStatus step, const std::string& message);
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] ui::WriteStatus step() const { return step_; }

 private:
  std::string path_;
  ui::WriteStatus step_;
};

// Writes the whole document at once, atomically, in the encoding given; throws FileWriteError when
// that fails, and the file is then as it was.
void WriteIniFile(ui::Files& files, const std::string& path, const IniStore& store,
                  TextEncoding encoding = TextEncoding::Ansi);

}  // namespace quillo
