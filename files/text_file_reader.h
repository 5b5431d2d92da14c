#pragma once
// Reads a text file line by line. A line ends at LF, CR or CR LF; the line
// end is not part of the line; the last line may lack one. Bytes are kept as
// they are. Buffered, so memory does not grow with the file.

#include <string>
#include <string_view>
#include <vector>

namespace vazivirire1 {

class TextFileReader {
 public:
  // Opens name for reading (CheckFileName first); a directory is refused with
  // EISDIR. Failures throw the file layer's message, tied to name.
  explicit TextFileReader(const std::string& name);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The name as given.
  const std::string& Name() const { return name_; }

  // True when no byte is left.
  bool AtEnd();

  // The next line into line; at the end of the file, the empty line.
  void ReadLine(std::string& line);

  // Readable bytes after the end of every line ReadLineView gives (their
  // values are arbitrary), so that fixed columns may be loaded in blocks.
  static constexpr std::size_t LinePadding = 64;

  // The next line, as ReadLine gives it, viewed in the reader's buffer: valid
  // until the next read; LinePadding bytes after its end may be read.
  std::string_view ReadLineView();

  // Closes now; the destructor closes silently if this was not called.
  void Close();

 private:
  bool Fill();    // false at end of file; throws on a read error
  bool Extend();  // keeps [pos_, end_) and reads after it; false at end of file
  std::size_t Capacity() const { return buffer_.size() - LinePadding; }
  std::size_t NextLineEnd();  // index in the buffer of the next LF or CR, or end_

  std::string name_;  // as given, for the failures
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  // Where the next LF and the next CR at or after pos_ stand (end_ if none),
  // so that a buffer is scanned for each only once.
  std::size_t nextLf_ = 0;
  std::size_t nextCr_ = 0;
};

}  // namespace vazivirire1
