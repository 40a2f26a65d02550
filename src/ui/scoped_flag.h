#pragma once
// A flag set for a scope.

namespace ui {

// Sets a flag for the life of the object and gives it back the value it had on every way out,
// so that nested ones leave it as the outer one set it.
class ScopedFlag {
 public:
  ScopedFlag(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

}  // namespace ui
