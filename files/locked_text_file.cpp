#include "files/locked_text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"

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
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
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
  // Any other failure: no lock to be had here, so the file is written as it
  // always was.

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
