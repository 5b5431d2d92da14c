/*
 * Owns at most one duplicate descriptor and closes it on destruction.
 */
#include "files/held_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"

namespace vazivirire1 {

HeldDescriptor::~HeldDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

void HeldDescriptor::Hold(int fd) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) ThrowFileError(errno);
  // Closed only after the duplication succeeded, so a failed Hold keeps the earlier descriptor.
  if (fd_ >= 0) ::close(fd_);
  fd_ = copy;
}

}  // namespace vazivirire1
