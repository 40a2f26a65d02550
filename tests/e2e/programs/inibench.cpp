// inibench.exe: the program's INI store next to the platform's profile functions, in one process.
//
//   inibench bench FOLDER BUDGET_S N...
//                                times, for each N, the store writing and reading a set of N
//                                lines (build, serialise, atomic write; read, parse, load; best
//                                of five) and WritePrivateProfileStringW / GetPrivateProfileStringW
//                                doing the same one key per call, each stopped after BUDGET_S
//                                seconds; prints one JSON line per N with the keys each got done
//   inibench cross FOLDER        the profile functions read what the store wrote, the store reads
//                                what the profile functions wrote, and both read the same values
//                                from hand-made files with odd spacing, quotes, case and layout
//   inibench files FOLDER        the toolkit's Win32 files: atomic replace, refusals that leave
//                                the old file whole, reads, deletion, the executable's folder
//
// FOLDER is a Windows path that exists. Output is JSON lines on stdout, UTF-8; every check that
// fails prints {"mismatch":...}. Exit code 0 when all checks pass, 1 when one fails, 2 on usage
// errors.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_store.h"
#include "model/line_set_file.h"
#include "model/text_encoding.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_files.h"

namespace {

using quillo::IniStore;
using quillo::StoredLine;

int failures = 0;

void Print(const std::string& json) {
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  Print("{\"mismatch\":" + Quote(what) + "}");
}

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view piece : pieces) out.append(piece);
  return out;
}

std::string Folder(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

std::vector<StoredLine> MakeLines(std::size_t count) {
  std::vector<StoredLine> lines(count);
  for (std::size_t i = 0; i < count; ++i) {
    StoredLine& l = lines[i];
    const auto n = static_cast<std::int32_t>(i);
    l.settings.Color = static_cast<ui::Color>(n * 2654435761U) & 0x00FFFFFFU;
    l.settings.Fat = 1 + n % 20;
    l.settings.Aspect = n % 2;
    l.settings.ShowKnob = n % 3 != 0;
    l.settings.KnobType = n % 3;
    l.settings.KnobSize = 5 * (1 + n % 3);
    l.settings.HKnobPosType = n % 3;
    l.settings.HKnobPos = n % 1000 - 5;
    l.settings.VKnobPosType = (n + 1) % 3;
    l.settings.VKnobPos = 1014 - n % 1000;
    l.position = {n % 1280, n % 800};
  }
  return lines;
}

// The twelve keys of a line section, in writing order, and their values for one line.
std::vector<std::pair<std::string, std::string>> KeysOf(const StoredLine& l) {
  const auto i = [](std::int32_t v) { return quillo::FormatIniInteger(v); };
  const quillo::LineSettings& s = l.settings;
  return {{"Color", i(static_cast<std::int32_t>(s.Color))},
          {"Fat", i(s.Fat)},
          {"Aspect", i(s.Aspect)},
          {"ShowKnob", s.ShowKnob ? "1" : "0"},
          {"KnobType", i(s.KnobType)},
          {"KnobSize", i(s.KnobSize)},
          {"HKnobPosType", i(s.HKnobPosType)},
          {"HKnobPos", i(s.HKnobPos)},
          {"VKnobPosType", i(s.VKnobPosType)},
          {"VKnobPos", i(s.VKnobPos)},
          {"X", i(l.position.x)},
          {"Y", i(l.position.y)}};
}

// One value through the profile functions, with the 2048-character buffer the program's format
// was made for; nullopt when the key is missing (told apart by a default no file holds).
std::optional<std::string> ProfileGet(const std::wstring& file, const std::string& section,
                                      const std::string& key) {
  static constexpr wchar_t kMissing[] = L"\x1\x2missing\x3";
  std::wstring buffer(2048, L'\0');
  const DWORD length =
      ::GetPrivateProfileStringW(win32::Widen(section).c_str(), win32::Widen(key).c_str(), kMissing,
                                 buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
  buffer.resize(length);
  if (buffer == kMissing) return std::nullopt;
  return win32::Narrow(buffer);
}

bool ProfileSet(const std::wstring& file, const std::string& section, const std::string& key,
                const std::string& value) {
  return ::WritePrivateProfileStringW(win32::Widen(section).c_str(), win32::Widen(key).c_str(),
                                      win32::Widen(value).c_str(), file.c_str()) != FALSE;
}

std::string Show(const std::optional<std::string>& value) {
  return value ? Quote(*value) : std::string("missing");
}

std::optional<std::string> StoreGet(const IniStore& store, const std::string& section,
                                    const std::string& key) {
  const auto value = store.get(section, key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Best of a few runs for the store, which is fast enough to repeat.
template <typename F>
double BestMs(int runs, F&& run) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = Clock::now();
    run();
    best = std::min(best, Ms(Clock::now() - start));
  }
  return best;
}

// The profile functions take quadratic time (each write rewrites the whole file, each read
// searches the sections in order), so at large N a run stops them after budgetMs: the time spent
// on part of the work is then a lower bound of the time the whole would take.
int Bench(const std::string& folder, double budgetMs, const std::vector<std::size_t>& counts) {
  win32::Files files;
  const quillo::LineSettings templ;
  const std::vector<ui::Monitor> monitors = ui::SingleMonitor({1280, 800}, {0, 0, 1280, 800});
  for (const std::size_t n : counts) {
    const std::vector<StoredLine> lines = MakeLines(n);
    const std::string storePath = folder + "store_" + std::to_string(n) + ".ini";
    const std::wstring profilePath = win32::Widen(folder + "profile_" + std::to_string(n) + ".ini");
    ::DeleteFileW(win32::Widen(storePath).c_str());
    ::DeleteFileW(profilePath.c_str());

    const double storeWrite = BestMs(5, [&] {
      IniStore store;
      quillo::SaveLineSet(store, lines);
      quillo::WriteIniFile(files, storePath, store);
    });
    std::size_t loaded = 0;
    const double storeRead = BestMs(5, [&] {
      const quillo::IniFile file = quillo::ReadIniFile(files, storePath);
      loaded = quillo::LoadLineSet(file.store, templ, monitors, n).lines.size();
    });
    Check(loaded == n, "store read back " + std::to_string(loaded) + " of " + std::to_string(n));

    // Writing, one key per call, in the order of the format.
    const std::size_t keys = 1 + 12 * n;
    std::size_t written = 0;
    auto start = Clock::now();
    const auto overBudget = [&] { return Ms(Clock::now() - start) > budgetMs; };
    bool ok = ProfileSet(profilePath, "LineCommon", "LineCount", std::to_string(n));
    written += ok ? 1 : 0;
    for (std::size_t i = 0; i < n && ok && !overBudget(); ++i) {
      const std::string section = quillo::LineSectionName(i + 1);
      for (const auto& [key, value] : KeysOf(lines[i])) {
        ok = ok && ProfileSet(profilePath, section, key, value);
        written += ok ? 1 : 0;
      }
    }
    const double profileWrite = Ms(Clock::now() - start);
    Check(ok, "WritePrivateProfileStringW failed after " + std::to_string(written) + " keys");

    // Reading, one key per call, from the whole file (the store's, byte for byte what the profile
    // functions write), lines in a scattered order so that a part stands for the whole.
    std::size_t read = 0;
    std::size_t right = 0;
    const std::wstring fullPath = win32::Widen(storePath);
    start = Clock::now();
    const auto count = ProfileGet(fullPath, "LineCommon", "LineCount");
    ++read;
    right += count == std::to_string(n) ? 1 : 0;
    const std::size_t stride = n % 7919 == 0 ? 1 : 7919;  // a prime: visits every line once
    for (std::size_t step = 0; step < n && !overBudget(); ++step) {
      const std::size_t i = step * stride % n;
      const std::string section = quillo::LineSectionName(i + 1);
      for (const auto& [key, value] : KeysOf(lines[i])) {
        ++read;
        right += ProfileGet(fullPath, section, key) == value ? 1 : 0;
      }
    }
    const double profileRead = Ms(Clock::now() - start);
    Check(right == read,
          "profile functions read " + std::to_string(read - right) + " wrong values");

    char json[640];
    std::snprintf(json, sizeof json,
                  "{\"lines\":%zu,\"keys\":%zu,\"storeWriteMs\":%.3f,\"storeReadMs\":%.3f,"
                  "\"profileWriteMs\":%.3f,\"profileKeysWritten\":%zu,"
                  "\"profileReadMs\":%.3f,\"profileKeysRead\":%zu}",
                  n, keys, storeWrite, storeRead, profileWrite, written, profileRead, read);
    Print(json);
  }
  return failures == 0 ? 0 : 1;
}

// The same queries through both readers, on a file given as bytes.
void CompareReaders(const std::string& folder, const std::string& name, const std::string& bytes,
                    const std::vector<std::pair<std::string, std::string>>& queries) {
  const std::string path = folder + name;
  win32::Files files;
  Check(files.writeFileAtomic(path, bytes) == ui::WriteStatus::Ok, "cannot write " + path);
  const IniStore store(bytes);
  const std::wstring wide = win32::Widen(path);
  int found = 0;
  for (const auto& [section, key] : queries) {
    const auto profile = ProfileGet(wide, section, key);
    const auto ours = StoreGet(store, section, key);
    Check(profile == ours, Join({name, " [", section, "] ", key, ": profile functions ",
                                 Show(profile), ", store ", Show(ours)}));
    if (profile) ++found;
  }
  Print("{\"file\":" + Quote(name) + ",\"queries\":" + std::to_string(queries.size()) +
        ",\"found\":" + std::to_string(found) + "}");
}

// Code page 932 bytes as UTF-8, through the platform's own table.
std::string Cp932ToUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int units =
      ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), units);
  return win32::Narrow(wide);
}

std::string Utf8ToCp932(const std::string& utf8) {
  const std::wstring wide = win32::Widen(utf8);
  if (wide.empty()) return {};
  const int bytes = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(),
                                          static_cast<int>(wide.size()), nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        out.data(), bytes, "?", nullptr);
  return out;
}

// A UTF-16 file read by the program (ReadIniFile, which turns it into code page 932 bytes) and by
// the profile functions (GetPrivateProfileStringW): the same values.
void CompareUtf16Readers(const std::string& folder, const std::string& name,
                         const std::string& bytes,
                         const std::vector<std::pair<std::string, std::string>>& queries) {
  const std::string path = folder + name;
  win32::Files files;
  Check(files.writeFileAtomic(path, bytes) == ui::WriteStatus::Ok, "cannot write " + path);
  const quillo::IniFile file = quillo::ReadIniFile(files, path);
  Check(file.status == ui::ReadStatus::Ok, name + " not read as text");
  const std::wstring wide = win32::Widen(path);
  int found = 0;
  for (const auto& [section, key] : queries) {
    // As the ANSI profile functions of a Japanese system give it: a character that code page 932
    // lacks becomes '?'.
    auto profile = ProfileGet(wide, section, key);
    if (profile) profile = Cp932ToUtf8(Utf8ToCp932(*profile));
    // The program asks for names in code page 932 bytes, as it keeps them.
    const std::wstring wideSection = win32::Widen(section);
    const std::string ansiSection =
        quillo::DecodeFileText(
            std::string("\xFF\xFE") +
            std::string(reinterpret_cast<const char*>(wideSection.data()), 2 * wideSection.size()))
            .ansi.value_or("");
    auto ours = StoreGet(file.store, ansiSection, key);
    if (ours) ours = Cp932ToUtf8(*ours);
    Check(profile == ours, Join({name, " [", section, "] ", key, ": profile functions ",
                                 Show(profile), ", store ", Show(ours)}));
    if (profile) ++found;
  }
  Print("{\"file\":" + Quote(name) + ",\"queries\":" + std::to_string(queries.size()) +
        ",\"found\":" + std::to_string(found) + "}");
}

// Every character of the basic plane turned into code page 932 bytes by the program and by the
// platform (without its best-fit guesses, which the program does not make): the same bytes.
void CompareCodePage932() {
  int compared = 0;
  int differing = 0;
  for (std::uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const auto character = static_cast<wchar_t>(unit);
    std::array<char, 8> platform{};
    BOOL defaulted = FALSE;
    const int length = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &character, 1,
                                             platform.data(), platform.size(), "?", &defaulted);
    const std::string expected = defaulted ? "?" : std::string(platform.data(), length);
    const std::string file{'\xFF', '\xFE', static_cast<char>(unit & 0xFF),
                           static_cast<char>(unit >> 8)};
    const std::string ours = quillo::DecodeFileText(file).ansi.value_or("(none)");
    ++compared;
    if (ours != expected) {
      if (++differing <= 20) {
        Check(false, "U+" + std::to_string(unit) + ": platform " + Quote(expected) + ", store " +
                         Quote(ours));
      }
    }
  }
  Check(differing == 0, std::to_string(differing) + " characters turned otherwise");
  Print("{\"codePage932\":" + std::to_string(compared) +
        ",\"differing\":" + std::to_string(differing) + "}");
}

int Cross(const std::string& folder) {
  win32::Files files;
  const std::vector<StoredLine> lines = MakeLines(25);

  // The store writes a settings file; the profile functions read every key of it.
  {
    IniStore store;
    store.set("General", "SaveIni", "1");
    store.set("General", "NewLineColor", "255");
    quillo::SaveLineSet(store, lines);
    const std::string path = folder + "by_store.ini";
    quillo::WriteIniFile(files, path, store);
    const std::wstring wide = win32::Widen(path);
    Check(ProfileGet(wide, "General", "SaveIni") == "1", "by_store General SaveIni");
    Check(ProfileGet(wide, "general", "newlinecolor") == "255", "by_store General NewLineColor");
    Check(ProfileGet(wide, "LineCommon", "LineCount") == "25", "by_store LineCount");
    int checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string section = quillo::LineSectionName(i + 1);
      for (const auto& [key, value] : KeysOf(lines[i])) {
        const auto read = ProfileGet(wide, section, key);
        Check(read == value, Join({"by_store [", section, "] ", key, ": ", Show(read)}));
        ++checked;
      }
    }
    Print("{\"profileReadsStore\":" + std::to_string(checked) + "}");
  }

  // Into an empty file both write the same bytes.
  {
    const std::string path = folder + "fresh_profile.ini";
    const std::wstring wide = win32::Widen(path);
    ::DeleteFileW(wide.c_str());
    bool written = ProfileSet(wide, "LineCommon", "LineCount", std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (const auto& [key, value] : KeysOf(lines[i])) {
        written = written && ProfileSet(wide, quillo::LineSectionName(i + 1), key, value);
      }
    }
    IniStore store;
    quillo::SaveLineSet(store, lines);
    const std::string bytes = files.readFile(path, 1U << 20).bytes;
    Check(written && bytes == store.serialize(),
          "a fresh file: the profile functions wrote " + std::to_string(bytes.size()) +
              " bytes, the store " + std::to_string(store.serialize().size()));
    Print("{\"sameBytesAsProfile\":" + std::to_string(bytes.size()) + "}");
  }

  // The profile functions write a line set into a file that already holds other text, one key
  // per call; the store reads every key back, and the loaded lines are the ones written.
  {
    const std::string path = folder + "by_profile.ini";
    win32::Files files2;
    Check(files2.writeFileAtomic(path, "; kept\r\n[General]\r\nSaveIni = 1\r\n\r\n") ==
              ui::WriteStatus::Ok,
          "cannot write " + path);
    const std::wstring wide = win32::Widen(path);
    bool written = ProfileSet(wide, "LineCommon", "LineCount", std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (const auto& [key, value] : KeysOf(lines[i])) {
        written = written && ProfileSet(wide, quillo::LineSectionName(i + 1), key, value);
      }
    }
    written = written && ProfileSet(wide, "general", "SAVEINI", "0");
    Check(written, "WritePrivateProfileStringW failed");
    const quillo::IniFile file = quillo::ReadIniFile(files, path);
    Check(StoreGet(file.store, "General", "SaveIni") == "0", "by_profile General SaveIni");
    int checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string section = quillo::LineSectionName(i + 1);
      for (const auto& [key, value] : KeysOf(lines[i])) {
        const auto read = StoreGet(file.store, section, key);
        Check(read == value, Join({"by_profile [", section, "] ", key, ": ", Show(read)}));
        ++checked;
      }
    }
    const auto loaded =
        quillo::LoadLineSet(file.store, {}, ui::SingleMonitor({1280, 800}, {0, 0, 1280, 800}));
    Check(loaded.lines == lines, "by_profile: the loaded lines differ from those written");
    Print("{\"storeReadsProfile\":" + std::to_string(checked) + "}");
  }

  // Hand-made files: both readers give the same answer to every query.
  const std::vector<std::pair<std::string, std::string>> queries{
      {"A", "k"},    {"a", "K"},     {"A", "spaced"}, {"A", "dq"},  {"A", "sq"},      {"A", "half"},
      {"A", "lone"}, {"A", "eqs"},   {"A", "empty"},  {"A", "dup"}, {"A", "novalue"}, {"A", "late"},
      {"B", "k"},    {"B", "x"},     {"C", "k"},      {"D", "k"},   {"E", "k"},       {"A", "tab"},
      {"A", "long"}, {"A", "longq"}, {"F", "k"},      {"G", "k"},   {"H", "k"}};
  const std::string longValue(3000, '7');
  CompareReaders(folder, "odd_crlf.ini",
                 "k0=before any section\r\n"
                 "[A]\r\n"
                 "k=1\r\n"
                 "  spaced  =  two words  \r\n"
                 "dq=\"quoted\"\r\n"
                 "sq='single'\r\n"
                 "half=\"open\r\n"
                 "lone=\"\r\n"
                 "eqs=a=b=c\r\n"
                 "empty=\r\n"
                 "dup=first\r\n"
                 "DUP=second\r\n"
                 "novalue\r\n"
                 "tab=\tx\t\r\n"
                 "long=" +
                     longValue +
                     "\r\n"
                     "longq=\"" +
                     longValue +
                     "\"\r\n"
                     "; a comment=not a key\r\n"
                     "\r\n"
                     "late=after blank\r\n"
                     "[B] trailing text\r\n"
                     "k=b\r\n"
                     "[a]\r\n"
                     "x=second A\r\n"
                     "[b]\r\n"
                     "x=second B\r\n",
                 queries);
  CompareReaders(folder, "odd_lf.ini", "[A]\nk=lf\n[C]\nk=c\n", queries);
  CompareReaders(folder, "odd_noend.ini", "[D]\r\nk=last", queries);
  CompareReaders(folder, "odd_header.ini", "[E\r\nk=1\r\n  [F]  \r\nk=f\r\n[G]]\r\nk=g\r\n",
                 queries);

  CompareReaders(
      folder, "odd_names.ini",
      "[ S ]\r\nk=spaced section\r\n[T]\r\n k \t= t\r\n[U V]\r\nk=u v\r\n[W]\r\n"
      "=no name\r\n k k = two\r\n",
      {{"S", "k"}, {" S ", "k"}, {"T", "k"}, {"U V", "k"}, {"W", ""}, {"W", "k k"}, {"W", "k"}});
  // An editor's "UTF-8 with BOM": the mark is no part of the first header.
  CompareReaders(folder, "utf8_mark.ini", "\xEF\xBB\xBF[General]\r\nFat=3\r\n[A]\r\nk=m\r\n",
                 {{"General", "Fat"}, {"A", "k"}});
  // An editor's "Unicode" and "Unicode big endian": the store reads them as the profile
  // functions do, Japanese text in code page 932 bytes.
  for (const bool bigEndian : {false, true}) {
    const std::wstring text =
        L"; \u8A2D\u5B9A\r\n[General]\r\nLockUse=1\r\n[\u7DDA]\r\nk = \u7DDA\uFF71\u2252\u2170\r\n"
        L"[A]\r\nk=\u20AC\r\nq=\"\u30BD\"\r\n";
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const wchar_t unit : text) {
      const auto high = static_cast<char>(unit >> 8);
      const auto low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    CompareUtf16Readers(
        folder, bigEndian ? "utf16_be.ini" : "utf16_le.ini", bytes,
        {{"General", "LockUse"}, {"\xE7\xB7\x9A", "k"}, {"A", "k"}, {"A", "q"}, {"A", "missing"}});
  }
  CompareCodePage932();
  Print("{\"crossChecks\":\"done\",\"failures\":" + std::to_string(failures) + "}");
  return failures == 0 ? 0 : 1;
}

// The temporary file name of the first write of a fresh win32::Files in this process.
std::string TheWayOfTheFirstWrite() { return ui::TemporaryFileName(::GetCurrentProcessId(), 1); }

bool NoTemporaryFiles(const win32::Files& files, const std::string& folder) {
  const std::vector<std::string> names = files.listFiles(folder, 100000);
  return std::none_of(names.begin(), names.end(), [](const std::string& name) {
    return ui::IsTemporaryFileName(name) && name != TheWayOfTheFirstWrite();
  });
}

// Writes, reads, tests and deletes a file at `path`; true when each step did what it should.
bool RoundTrip(win32::Files& files, const std::string& path, const std::string& what) {
  const bool ok = files.writeFileAtomic(path, "one") == ui::WriteStatus::Ok &&
                  files.writeFileAtomic(path, "two\r\n") == ui::WriteStatus::Ok &&
                  files.readFile(path, 100).bytes == "two\r\n" && files.fileExists(path) &&
                  files.replaceable(path) && files.deleteFile(path) && !files.fileExists(path);
  Check(ok, what);
  return ok;
}

int FilesChecks(const std::string& folder) {
  win32::Files files;
  const std::string path = folder + "atomic.ini";
  const std::wstring wide = win32::Widen(path);
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileW(wide.c_str());
  // The user's own files beside it, one of them named as the first write's temporary file would
  // be: no write touches them.
  const std::string userNew = folder + "atomic.ini.new";
  const std::string inTheWay = folder + TheWayOfTheFirstWrite();
  win32::Files other;
  Check(other.writeFileAtomic(userNew, "mine") == ui::WriteStatus::Ok &&
            other.writeFileAtomic(inTheWay, "mine too") == ui::WriteStatus::Ok,
        "the user's files written");

  Check(!files.fileExists(path), "exists before it is written");
  Check(files.readFile(path, 100).status == ui::ReadStatus::NotFound, "missing file not NotFound");
  Check(files.writeFileAtomic(path, "first") == ui::WriteStatus::Ok, "first write");
  Check(files.writeFileAtomic(path, "second\r\n") == ui::WriteStatus::Ok, "replace");
  const ui::ReadResult whole = files.readFile(path, 100);
  Check(whole.status == ui::ReadStatus::Ok && whole.bytes == "second\r\n" && !whole.truncated,
        "read back " + Quote(whole.bytes));
  const ui::ReadResult cut = files.readFile(path, 3);
  Check(cut.bytes == "sec" && cut.truncated, "bounded read " + Quote(cut.bytes));
  Check(NoTemporaryFiles(files, folder), "temporary file left after a write");

  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY);
  Check(files.writeFileAtomic(path, "third") == ui::WriteStatus::CannotReplace,
        "a read-only file was replaced");
  Check(files.readFile(path, 100).bytes == "second\r\n", "a refused write changed the file");
  Check(NoTemporaryFiles(files, folder), "temporary file left after a refused replace");
  Check(!files.deleteFile(path), "a read-only file was deleted");
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);

  const std::string nowhere = folder + "no such folder\\x.ini";
  Check(files.writeFileAtomic(nowhere, "x") == ui::WriteStatus::CannotCreate,
        "a write into a missing folder");
  Check(files.readFile(folder, 10).status == ui::ReadStatus::Unreadable, "a folder read as a file");
  Check(!files.fileExists(folder), "a folder counted as a file");

  const std::string japanese = folder + "\xe7\xb7\x9a.ini";  // a non-ASCII name
  Check(files.writeFileAtomic(japanese, "j") == ui::WriteStatus::Ok &&
            files.readFile(japanese, 10).bytes == "j",
        "a file with a Japanese name");
  Check(files.deleteFile(japanese) && !files.fileExists(japanese), "delete");
  Check(files.deleteFile(japanese), "deleting a missing file");
  Check(files.deleteFile(path), "delete after the attribute is cleared");

  // Names up to the file system's limit of 255 characters, paths past MAX_PATH, "/" and "..".
  RoundTrip(files, folder + std::string(251, 'n') + ".ini", "a name of 255 characters");
  std::string deep = folder;
  for (int level = 0; deep.size() < 400; ++level) {
    deep += std::string(100, static_cast<char>('a' + level)) + "\\";
    Check(files.createFolder(deep), "a folder at " + std::to_string(deep.size()) + " characters");
  }
  RoundTrip(files, deep + "deep.ini",
            "a path of " + std::to_string(deep.size() + 8) + " characters");
  Check(files.listFiles(deep, 10).empty(), "the deep folder empty again");
  std::string slashed = deep + "slash.ini";
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  RoundTrip(files, slashed, "a long path with \"/\"");
  RoundTrip(files, folder + "sub\\..\\dots.ini", "a path with \"..\"");
  Check(NoTemporaryFiles(files, folder) && NoTemporaryFiles(files, deep),
        "temporary file left after the long paths");
  Check(other.readFile(userNew, 100).bytes == "mine" &&
            other.readFile(inTheWay, 100).bytes == "mine too",
        "the user's files kept");
  Check(other.deleteFile(userNew) && other.deleteFile(inTheWay), "the user's files deleted");

  const std::string exe = files.exeFolder();
  Check(!exe.empty() && exe.back() == '\\', "executable folder " + Quote(exe));
  Print("{\"exeFolder\":" + Quote(exe) + ",\"failures\":" + std::to_string(failures) + "}");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(win32::Narrow(argv[i]));
    if (args.size() >= 4 && args[0] == "bench") {
      std::vector<std::size_t> counts;
      for (std::size_t i = 3; i < args.size(); ++i) counts.push_back(std::stoul(args[i]));
      return Bench(Folder(args[1]), std::stod(args[2]) * 1000.0, counts);
    }
    if (args.size() == 2 && args[0] == "cross") return Cross(Folder(args[1]));
    if (args.size() == 2 && args[0] == "files") return FilesChecks(Folder(args[1]));
    std::fputs("usage: inibench bench FOLDER BUDGET_S N... | cross FOLDER | files FOLDER\n",
               stderr);
    return 2;
  } catch (const std::exception& e) {
    Print("{\"error\":" + Quote(e.what()) + "}");
    return 1;
  }
}
