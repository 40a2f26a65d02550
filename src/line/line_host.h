#pragma once
// What a line window asks of the program around it: the line list that created it.

#include <cstdint>

namespace quillo {

class TfrmLine;

class LineHost {
 public:
  LineHost() = default;
  LineHost(const LineHost&) = delete;
  LineHost& operator=(const LineHost&) = delete;

  // The line is closing and leaves the list (it may be the last one).
  virtual void RemoveLine(std::int32_t lineNumber) = 0;
  // The closed line's queued events are handled: destroy it now.
  virtual void ReleaseLine(TfrmLine& line) = 0;

 protected:
  ~LineHost() = default;
};

}  // namespace quillo
