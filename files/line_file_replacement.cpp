#include "files/line_file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "files/file_error.h"
#include "files/file_failure.h"
#include "files/link_free_path.h"
#include "files/path_parts.h"
#include "files/sibling_temp_file.h"

namespace vazivirire1 {

namespace {

// open(2) for writing, close-on-exec, retried on EINTR; throws the file
// layer's message. name has no link in it: one that takes its place
// meanwhile is refused, not followed ("Too many levels of symbolic links").
int OpenForWriting(const std::string& name, int flags) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno);
  return fd;
}

// In a sticky folder such as /tmp only the owner of a file, the owner of the
// folder or root may replace the file; anyone else may still write it.
bool MayNotReplace(const std::string& target, const struct stat& info) {
  struct stat folder;
  if (::stat(FolderOf(target).c_str(), &folder) != 0) return false;
  const uid_t user = ::geteuid();
  return (folder.st_mode & S_ISVTX) != 0 && user != 0 && info.st_uid != user &&
         folder.st_uid != user;
}

}  // namespace

LineFileReplacement::LineFileReplacement(const std::string& name, bool holdEarlier, InPlace inPlace)
    : name_(name), holdEarlier_(holdEarlier) {
  try {
    Open(inPlace);
  } catch (const std::runtime_error& failure) {
    ThrowInFile(failure, name_);
  }
  writer_.TieTo(name_);
}

LineFileReplacement::LineFileReplacement(int fd, const std::string& name) : name_(name) {
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) ThrowFileError(errno, name_);
  writer_ = TextFileWriter(own);
  writer_.TieTo(name_);
}

void LineFileReplacement::Open(InPlace inPlace) {
  CheckFileName(name_);
  bool exists = false;
  struct stat info;
  target_ = LinkFreePath(name_, exists, info);
  if (exists && S_ISDIR(info.st_mode)) ThrowFileError(EISDIR);
  if (exists && !S_ISREG(info.st_mode)) {
    writer_ = TextFileWriter(OpenForWriting(target_, O_TRUNC));
    return;
  }

  // The test that the existing file may be written; kept open in case it
  // must be written in place.
  const int existing = exists ? OpenForWriting(target_, 0) : -1;

  const bool mayNotReplace = exists && MayNotReplace(target_, info);
  const int fd = mayNotReplace ? -1 : CreateSiblingTempFile(target_, temp_);
  if (fd < 0) {
    int error = mayNotReplace ? EPERM : errno;
    temp_.clear();
    // No new file may be created in the folder, or the file may not be
    // replaced: empty the file and write it.
    if (exists && (error == EACCES || error == EPERM)) {
      if (inPlace == InPlace::Refused) {
        ::close(existing);
        throw std::runtime_error(NoReplacementMessage);
      }
      writer_ = TextFileWriter(existing);
      emptyInPlace_ = existing;
      return;
    }
    if (existing >= 0) ::close(existing);
    ThrowFileError(error);
  }
  if (existing >= 0 && holdEarlier_) {
    earlier_.Adopt(existing);
  } else if (existing >= 0) {
    ::close(existing);
  }
  writer_ = TextFileWriter(fd);
  if (exists && ::fchmod(fd, info.st_mode & 07777) != 0) {
    const int error = errno;
    Discard();
    earlier_.Close();
    ThrowFileError(error);
  }
}

// earlier_, through which nothing was written, closes as it goes.
LineFileReplacement::~LineFileReplacement() { Discard(); }

void LineFileReplacement::EmptyInPlace() {
  const int fd = std::exchange(emptyInPlace_, -1);
  if (fd < 0) return;
  int result;
  do {
    result = ::ftruncate(fd, 0);
  } while (result != 0 && errno == EINTR);
  if (result != 0) ThrowFileError(errno, name_);
}

void LineFileReplacement::Close() {
  if (!temp_.empty()) writer_.Sync();
  writer_.Close();
}

void LineFileReplacement::Publish() {
  const std::string folder = PutInPlace();
  if (!folder.empty()) SyncFolder(folder);
}

void LineFileReplacement::Finish() {
  if (temp_.empty()) {
    writer_.Close();
    return;
  }
  finished_.Adopt(writer_.Release());
  // Starts the write-back only; errors show at Sync's fsync.
  ::sync_file_range(finished_.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void LineFileReplacement::Sync() {
  if (!finished_.IsHeld()) return;
  int result;
  do {
    result = ::fsync(finished_.Get());
  } while (result != 0 && errno == EINTR);
  const int syncError = result != 0 ? errno : 0;
  const int fd = finished_.Release();
  const int closeError = ::close(fd) != 0 && errno != EINTR ? errno : 0;
  if (syncError != 0) ThrowFileError(syncError, name_);
  if (closeError != 0) ThrowFileError(closeError, name_);
}

std::string LineFileReplacement::PutInPlace() {
  if (temp_.empty()) return {};
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    ThrowFileError(error, name_);
  }
  temp_.clear();
  return FolderOf(target_);
}

void SyncFolder(const std::string& folder) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, folder);
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  const int error = result != 0 ? errno : 0;
  ::close(fd);  // nothing was written through it
  if (error != 0) ThrowFileError(error, folder);
}

void LineFileReplacement::Discard() noexcept {
  finished_.Close();
  if (temp_.empty()) {
    writer_.CloseQuietly();
    return;
  }
  writer_.Discard();
  ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace vazivirire1
