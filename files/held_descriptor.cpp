/*
 * Owns at most one descriptor, -1 meaning none; Release and Close both leave -1 behind, so a later
 * Close does nothing.
 */
#include "files/held_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_error.h"

namespace vazivirire1 {

HeldDescriptor::~HeldDescriptor() { Close(); }

void HeldDescriptor::Hold(int fd, const std::string& name) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  // Throwing before Adopt leaves the descriptor held earlier still open.
  if (copy < 0) ThrowFileError(errno, name);
  Adopt(copy);
}

void HeldDescriptor::Adopt(int fd) {
  Close();
  fd_ = fd;
}

int HeldDescriptor::Release() { return std::exchange(fd_, -1); }

void HeldDescriptor::Close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace vazivirire1
