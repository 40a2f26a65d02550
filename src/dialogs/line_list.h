#pragma once
// What the information window reads of the program around it: the live lines. The main form
// keeps the list; the window sits below it and sees only this.

#include <cstdint>
#include <vector>

namespace quillo {

class TfrmLine;

class LineList {
 public:
  LineList() = default;
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;

  // The live lines, in the order of the list.
  [[nodiscard]] virtual const std::vector<TfrmLine*>& Lines() const = 0;
  // The live line with that identity, or null when it is gone.
  [[nodiscard]] virtual TfrmLine* FindLineByIdentity(std::uint64_t identity) const = 0;

 protected:
  ~LineList() = default;
};

}  // namespace quillo
