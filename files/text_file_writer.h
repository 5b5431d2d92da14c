#pragma once
// Writes a text file through a buffer onto a POSIX file descriptor. Every
// failure of the file layer throws its message (FileErrorMessage).

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vazivirire1 {

class TextFileWriter {
 public:
  TextFileWriter() = default;       // not open
  explicit TextFileWriter(int fd);  // takes ownership of fd
  ~TextFileWriter();                // CloseQuietly
  TextFileWriter(TextFileWriter&& other) noexcept;
  TextFileWriter& operator=(TextFileWriter&& other) noexcept;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Creates name, or empties it when it exists (CheckFileName first).
  static TextFileWriter Create(const std::string& name);

  bool IsOpen() const { return fd_ >= 0; }

  // Ties the failures from here on to name (FileFailure), the file as the
  // user knows it.
  void TieTo(std::string name) { name_ = std::move(name); }

  // The descriptor written to, -1 when not open; still owned by the writer.
  int Descriptor() const { return fd_; }

  void Write(std::string_view bytes);

  // Hands the buffered bytes to the system.
  void Flush();

  // Flush, then makes the file durable (fsync).
  void Sync();

  // Flush, then hands the descriptor to the caller, who closes it; the
  // writer is no longer open and its buffer is freed.
  int Release();

  // Flush, then close. The file is closed even when the flush fails.
  void Close();

  // For a failure path: the best flush and close that can be had, errors
  // ignored.
  void CloseQuietly() noexcept;

  // For a failure path: drops the buffered bytes and closes, errors ignored.
  void Discard() noexcept;

 private:
  int FlushBuffer() noexcept;  // 0, or the errno of the failed write
  int WriteAll(const char* bytes, std::size_t size) noexcept;  // same

  std::string name_;  // the failures' file; none when empty
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace vazivirire1
