#pragma once
// Reads a text file line by line. A line ends at LF, CR or CR LF; the line
// end is not part of the line; the last line may lack one. Bytes are kept as
// they are. Buffered, so memory does not grow with the file; a line longer
// than MaxLineBytes is refused, so it does not grow with a line either.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vazivirire1 {

// The longest line read, in bytes (line end not counted).
inline constexpr std::size_t MaxLineBytes = std::size_t{4} << 20;

// The failure for a longer line, tied to the file and the line's number.
inline constexpr const char* LineTooLongMessage = "Line longer than 4194304 bytes";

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

  // The next line into line; at the end of the file, the empty line. Throws
  // LineTooLongMessage for a line longer than MaxLineBytes, and the message
  // of ENOMEM when memory runs out, each tied to the file and the line.
  void ReadLine(std::string& line);

  // Readable bytes after the end of every line ReadLineView gives (their
  // values are arbitrary), so that fixed columns may be loaded in blocks.
  static constexpr std::size_t LinePadding = 64;

  // The next line, as ReadLine gives it (and refuses it), viewed in the
  // reader's buffer: valid until the next read; LinePadding bytes after its
  // end may be read.
  std::string_view ReadLineView();

  // Closes now; the destructor closes silently if this was not called.
  void Close();

 private:
  bool Fill();    // false at end of file; throws on a read error
  bool Extend();  // keeps [pos_, end_) and reads after it; false at end of file
  std::size_t Capacity() const { return buffer_.size() - LinePadding; }
  std::size_t NextLineEnd();  // index in the buffer of the next LF or CR, or end_
  [[noreturn]] void Refuse(const char* message) const;  // tied to the line being read

  std::string name_;  // as given, for the failures
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  // Where the next LF and the next CR at or after pos_ stand (end_ if none),
  // so that a buffer is scanned for each only once.
  std::size_t nextLf_ = 0;
  std::size_t nextCr_ = 0;
  std::int64_t lines_ = 0;  // the lines read
};

}  // namespace vazivirire1
