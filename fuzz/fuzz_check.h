#pragma once
// What the harnesses share: the input as text, and a check that ends the run with a message, so
// that libFuzzer keeps the input that broke a promise of the file formats.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quillo::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
  std::abort();
}

}  // namespace quillo::fuzz

// A promise of the code under test; a broken one ends the run as a crash would.
#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::quillo::fuzz::Fail(#condition, __FILE__, __LINE__))
