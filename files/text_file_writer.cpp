/*
 * Gathers written bytes in a 64 KiB heap buffer and passes them to an owned POSIX descriptor when
 * the next piece does not fit, or on Flush, Sync, Release or Close. A negative fd_ marks a writer
 * that is not open: writing or flushing then fails with EBADF, while the closing calls do nothing.
 * The noexcept helpers return an errno value, which the throwing calls report under name_.
 */
#include "files/text_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/file_error.h"

namespace vazivirire1 {

namespace {
constexpr std::size_t BufferBytes = 64 * 1024;
}  // namespace

TextFileWriter::TextFileWriter(int fd) : fd_(fd), buffer_(new char[BufferBytes]) {}

TextFileWriter::~TextFileWriter() { CloseQuietly(); }

// The source keeps fd_ -1 and used_ 0, so its destructor closes nothing and the descriptor has one
// owner.
TextFileWriter::TextFileWriter(TextFileWriter&& other) noexcept
    : name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      used_(std::exchange(other.used_, 0)) {}

TextFileWriter& TextFileWriter::operator=(TextFileWriter&& other) noexcept {
  if (this != &other) {
    // The file held so far is flushed and closed first, or its descriptor would leak; errors there
    // are lost.
    CloseQuietly();
    name_ = std::move(other.name_);
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    used_ = std::exchange(other.used_, 0);
  }
  return *this;
}

TextFileWriter TextFileWriter::Create(const std::string& name) {
  CheckFileName(name);
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, name);
  // The writer owns fd before the name is copied, so a throwing copy still closes it.
  TextFileWriter writer(fd);
  writer.TieTo(name);
  return writer;
}

// A write may take only part: of 100 bytes with 60 taken, the loop sends the other 40.
int TextFileWriter::WriteAll(const char* bytes, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int TextFileWriter::FlushBuffer() noexcept {
  if (fd_ < 0) return EBADF;
  const std::size_t size = used_;
  used_ = 0;  // a failed write is not retried
  return WriteAll(buffer_.get(), size);
}

void TextFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) ThrowFileError(EBADF, name_);
  // used_ never exceeds BufferBytes, so the subtraction cannot wrap. With 65000 bytes held, 536
  // more fit; 537 flush first.
  if (bytes.size() <= BufferBytes - used_) {
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return;
  }
  if (const int error = FlushBuffer()) ThrowFileError(error, name_);
  if (bytes.size() < BufferBytes) {
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
  } else if (const int error = WriteAll(bytes.data(), bytes.size())) {
    ThrowFileError(error, name_);
  }
}

void TextFileWriter::Flush() {
  if (const int error = FlushBuffer()) ThrowFileError(error, name_);
}

void TextFileWriter::Sync() {
  Flush();
  int result;
  do {
    result = ::fsync(fd_);
  } while (result != 0 && errno == EINTR);
  if (result != 0) ThrowFileError(errno, name_);
}

int TextFileWriter::Release() {
  // If this throws, the writer still owns the descriptor.
  Flush();
  buffer_.reset();
  return std::exchange(fd_, -1);
}

void TextFileWriter::Close() {
  if (fd_ < 0) return;
  // The error is held until the descriptor is closed; a flush error takes precedence over a close
  // error.
  const int flushError = FlushBuffer();
  const int fd = std::exchange(fd_, -1);
  buffer_.reset();
  // On Linux the descriptor is gone even when close reports EINTR.
  const int closeError = ::close(fd) != 0 && errno != EINTR ? errno : 0;
  if (flushError != 0) ThrowFileError(flushError, name_);
  if (closeError != 0) ThrowFileError(closeError, name_);
}

void TextFileWriter::CloseQuietly() noexcept {
  if (fd_ < 0) return;
  FlushBuffer();
  ::close(std::exchange(fd_, -1));
  buffer_.reset();
}

void TextFileWriter::Discard() noexcept {
  if (fd_ < 0) return;
  used_ = 0;
  ::close(std::exchange(fd_, -1));
  buffer_.reset();
}

}  // namespace vazivirire1
