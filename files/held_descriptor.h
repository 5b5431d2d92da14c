#pragma once
// A descriptor owned by one object and closed when it goes: a second
// descriptor of an open file, held only to keep what belongs to the open
// file alive (its advisory lock) after the first one is closed, or one handed
// over to be kept open until the holder goes.

#include <string>

namespace vazivirire1 {

class HeldDescriptor {
 public:
  HeldDescriptor() = default;
  ~HeldDescriptor();
  HeldDescriptor(const HeldDescriptor&) = delete;
  HeldDescriptor& operator=(const HeldDescriptor&) = delete;

  // Duplicates fd (close-on-exec), closing any descriptor held before;
  // throws the file layer's message, tied to name, when it cannot.
  void Hold(int fd, const std::string& name);

  // Takes fd over, closing any descriptor held before.
  void Adopt(int fd);

  // Gives the descriptor up to the caller; -1 when none is held.
  int Release();

  // Closes the descriptor now, errors ignored (nothing was written through
  // it, or what was is known to be there).
  void Close();

  bool IsHeld() const { return fd_ >= 0; }
  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace vazivirire1
