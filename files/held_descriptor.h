#pragma once
// A second descriptor of an open file, held only to keep what belongs to the
// open file alive (its advisory lock) after the first one is closed.

namespace vazivirire1 {

class HeldDescriptor {
 public:
  HeldDescriptor() = default;
  ~HeldDescriptor();
  HeldDescriptor(const HeldDescriptor&) = delete;
  HeldDescriptor& operator=(const HeldDescriptor&) = delete;

  // Duplicates fd (close-on-exec), closing any descriptor held before;
  // throws the file layer's message when it cannot.
  void Hold(int fd);

  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vazivirire1
