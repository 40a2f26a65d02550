#include "resources/texts.h"

namespace quillo::texts {

std::string XHint(std::int32_t left) { return "X = " + std::to_string(left); }
std::string YHint(std::int32_t top) { return "Y = " + std::to_string(top); }

std::string CannotWriteFile(const std::string& path) { return path + " に書き込めません"; }

std::string TooManyLines(const std::string& path, std::size_t loaded) {
  return path + " には線が多すぎます。最初の " + std::to_string(loaded) +
         " 本だけを読み込みました。";
}

}  // namespace quillo::texts
