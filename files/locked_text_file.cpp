#include "files/locked_text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "files/file_error.h"
#include "files/file_failure.h"
#include "files/link_free_path.h"

namespace vazivirire1 {

namespace {

// Closes fd and throws the file layer's message for error, tied to name.
[[noreturn]] void CloseAndThrow(int fd, int error, const std::string& name) {
  ::close(fd);
  ThrowFileError(error, name);
}

}  // namespace

std::optional<TextFileWriter> CreateLockedTextFile(const std::string& name) {
  CheckFileName(name);
  std::string path;
  try {
    bool exists = false;
    struct stat found;
    path = LinkFreePath(name, exists, found);
  } catch (const std::runtime_error& failure) {
    ThrowInFile(failure, name);
  }
  // No link is followed here: one that takes the name's place meanwhile is
  // refused.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, name);

  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return std::nullopt;
  }
  // A file system without such locks: the file is written as it always was.
  // Any other failure leaves the run unprotected, so it ends the run.
  if (locked != 0 && errno != EOPNOTSUPP && errno != ENOSYS) CloseAndThrow(fd, errno, name);

  // Emptied only now, so that a refused run leaves the holder's file whole.
  // A device or a pipe has nothing to empty.
  struct stat info;
  if (::fstat(fd, &info) != 0) CloseAndThrow(fd, errno, name);
  if (S_ISREG(info.st_mode)) {
    int emptied;
    do {
      emptied = ::ftruncate(fd, 0);
    } while (emptied != 0 && errno == EINTR);
    if (emptied != 0) CloseAndThrow(fd, errno, name);
  }
  TextFileWriter log(fd);
  log.TieTo(name);
  return log;
}

}  // namespace vazivirire1
