/*
 * Reads a text file line by line through one buffer, with LF, CR and CR LF each ending a line.
 * ReadLine copies a line out in pieces, refilling with Fill; ReadLineView has Extend gather the
 * whole line in the buffer and returns a view, which holds only until the buffer is next refilled
 * or moved. Both rely on the cached places of the next LF and CR, where end_ means none in the
 * buffer.
 */
#include "files/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "files/file_error.h"
#include "files/file_failure.h"

namespace vazivirire1 {

namespace {

constexpr std::size_t BufferBytes = 64 * 1024;

// Index of the first c in buffer[from, end), or end.
std::size_t Find(const char* buffer, std::size_t from, std::size_t end, char c) {
  const void* found = std::memchr(buffer + from, c, end - from);
  return found == nullptr ? end
                          : static_cast<std::size_t>(static_cast<const char*>(found) - buffer);
}

}  // namespace

TextFileReader::TextFileReader(const std::string& name) : name_(name) {
  CheckFileName(name);
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, name_);
  struct stat info;
  int refused = 0;
  if (::fstat(fd, &info) != 0) {
    refused = errno;
  } else if (S_ISDIR(info.st_mode)) {
    refused = EISDIR;
  }
  // The destructor does not run when a constructor throws, so the descriptor is closed here;
  // refused keeps the error number from being overwritten by close.
  if (refused != 0) {
    ::close(fd);
    ThrowFileError(refused, name_);
  }
  fd_ = fd;
  buffer_.resize(BufferBytes + LinePadding);
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Overwrites the buffer from its start, so it is called only once pos_ has reached end_. False
// means the end of the file.
bool TextFileReader::Fill() {
  if (fd_ < 0) ThrowFileError(EBADF, name_);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), Capacity());
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowFileError(errno, name_);
  pos_ = 0;
  end_ = static_cast<std::size_t>(got);
  nextLf_ = Find(buffer_.data(), 0, end_, '\n');
  nextCr_ = Find(buffer_.data(), 0, end_, '\r');
  return end_ > 0;
}

// Searches again only for a mark that lies behind pos_: in a file without CR, nextCr_ stays at
// end_ and each buffer is scanned for CR once, not once per line.
std::size_t TextFileReader::NextLineEnd() {
  if (nextLf_ < pos_) nextLf_ = Find(buffer_.data(), pos_, end_, '\n');
  if (nextCr_ < pos_) nextCr_ = Find(buffer_.data(), pos_, end_, '\r');
  return nextLf_ < nextCr_ ? nextLf_ : nextCr_;
}

// Needs both marks at or after pos_, as NextLineEnd leaves them, or the subtractions wrap. With
// pos_ 60, end_ 100 and no LF, kept and lf become 40, and only the bytes read from 40 on are
// searched.
bool TextFileReader::Extend() {
  if (fd_ < 0) ThrowFileError(EBADF, name_);
  const std::size_t kept = end_ - pos_;
  const std::size_t lf = nextLf_ - pos_;
  const std::size_t cr = nextCr_ - pos_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
  pos_ = 0;
  end_ = kept;
  nextLf_ = lf;
  nextCr_ = cr;
  // Only a line longer than the buffer makes it grow.
  if (kept == Capacity()) buffer_.resize(2 * Capacity() + LinePadding);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + kept, Capacity() - kept);
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowFileError(errno, name_);
  if (got == 0) return false;
  end_ = kept + static_cast<std::size_t>(got);
  if (lf >= kept) nextLf_ = Find(buffer_.data(), kept, end_, '\n');
  if (cr >= kept) nextCr_ = Find(buffer_.data(), kept, end_, '\r');
  return true;
}

bool TextFileReader::AtEnd() { return pos_ == end_ && !Fill(); }

void TextFileReader::Refuse(const char* message) const {
  throw FileFailure(message, name_, lines_ + 1);
}

void TextFileReader::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    if (pos_ == end_ && !Fill()) break;
    const std::size_t stop = NextLineEnd();
    // Checked before the append, so an overlong line never grows the string past the limit.
    if (line.size() + (stop - pos_) > MaxLineBytes) Refuse(LineTooLongMessage);
    try {
      line.append(buffer_.data() + pos_, stop - pos_);
    } catch (const std::bad_alloc&) {
      Refuse(FileErrorMessage(ENOMEM).c_str());
    }
    pos_ = stop;
    if (stop == end_) continue;  // the line goes on in the next buffer
    const bool cr = buffer_[pos_] == '\r';
    ++pos_;
    if (cr) {
      // A CR LF is one line end, even when the buffer ends between the two.
      if (pos_ == end_ && !Fill()) break;
      if (buffer_[pos_] == '\n') ++pos_;
    }
    break;
  }
  ++lines_;
}

std::string_view TextFileReader::ReadLineView() {
  if (pos_ == end_ && !Fill()) return {};
  std::size_t stop = NextLineEnd();
  // The whole line and its line end (a CR may have an LF after it) in the buffer.
  while (stop == end_ || (stop + 1 == end_ && buffer_[stop] == '\r')) {
    if (stop - pos_ > MaxLineBytes) Refuse(LineTooLongMessage);
    bool more = false;
    try {
      more = Extend();  // moves the line to the front of the buffer
    } catch (const std::bad_alloc&) {
      Refuse(FileErrorMessage(ENOMEM).c_str());
    }
    stop = NextLineEnd();
    if (!more) break;
  }
  if (stop - pos_ > MaxLineBytes) Refuse(LineTooLongMessage);
  ++lines_;
  const std::string_view line(buffer_.data() + pos_, stop - pos_);
  // The loop above read past a CR at the buffer's end, so an LF belonging to it is already here to
  // be skipped.
  pos_ = stop;
  if (pos_ < end_) {
    const bool cr = buffer_[pos_] == '\r';
    ++pos_;
    if (cr && pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
  }
  return line;
}

void TextFileReader::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared before close, so that the destructor cannot close the number again if this throws;
  // with pos_ equal to end_, a later read reaches Fill and fails with EBADF.
  fd_ = -1;
  pos_ = end_ = 0;
  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, name_);
}

}  // namespace vazivirire1
