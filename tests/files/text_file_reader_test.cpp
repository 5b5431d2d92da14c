/*
 * Writes files of chosen bytes and reads them back as lines in two ways, as strings filled by
 * ReadLine and as views from ReadLineView, demanding the same lines from both. LF, CR and CR LF
 * each end a line, so several cases put an end at the last byte of a 64 KiB buffer, where a CR can
 * be parted from its LF. The file names are relative, so a TempDir has to exist before the first
 * write. Failures to open are expected from the constructor alone, before any line is asked for.
 */
#include "files/text_file_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using namespace std::string_literals;
using testing::RowName;
using ::testing::StrEq;
using testing::TempDir;
using ::testing::ThrowsMessage;
using testing::WriteFile;

// Bytes in one buffer of the reader.
constexpr std::size_t BufferBytes = 64 * 1024;

std::vector<std::string> ReadAllLines(const std::string& name) {
  TextFileReader reader(name);
  std::vector<std::string> lines;
  std::string line;
  // AtEnd has to decide, because the empty line given at the end looks like a blank one: "\n" must
  // yield one line and an empty file none.
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    lines.push_back(line);
  }
  // At the end a further read gives the empty line.
  line = "stale";
  // The old content shows whether the reader really clears the string.
  reader.ReadLine(line);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader.AtEnd());
  reader.Close();
  return lines;
}

// The same through ReadLineView, each view read to the end of its padding.
std::vector<std::string> ReadAllLineViews(const std::string& name) {
  TextFileReader reader(name);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLineView();
    // The volatile read cannot be optimised away, so a memory checker sees padding that runs
    // outside the buffer.
    volatile char last = line.data()[line.size() + TextFileReader::LinePadding - 1];
    (void)last;
    lines.emplace_back(line);
  }
  EXPECT_EQ(reader.ReadLineView(), "");
  reader.Close();
  return lines;
}

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
};

// With 65535 bytes here, a following CR is byte 65536 and its LF opens the next buffer. Taking
// that LF for a second end would add an empty line before "b".
const std::string Full(BufferBytes - 1, 'a');  // a CR placed after it ends the first buffer

class TextFileReaderLines : public ::testing::TestWithParam<LinesCase> {
 private:
  // Built anew for each case before the test body runs, and it outlives the body.
  TempDir dir_;
};

TEST_P(TextFileReaderLines, SplitAtLfCrAndCrLf) {
  WriteFile("lines.txt", GetParam().bytes);
  EXPECT_EQ(ReadAllLines("lines.txt"), GetParam().lines);
  EXPECT_EQ(ReadAllLineViews("lines.txt"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFileReaderLines,
    ::testing::ValuesIn(std::vector<LinesCase>{
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"empty file", "", {}},
        {"only LF", "\n", {""}},
        {"only CR LF", "\r\n", {""}},
        {"LF then CR is two ends", "\n\r", {"", ""}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
        {"NUL and high bytes kept", "a\0b\xff\x80\n\t \n"s, {"a\0b\xff\x80"s, "\t "}},
        {"CR LF across buffers", Full + "\r\nb", {Full, "b"}},
        {"CR alone at buffer end", Full + "\rb", {Full, "b"}},
        {"CR at buffer and file end", Full + "\r", {Full}},
        {"LF at buffer end", Full + "\n\nb", {Full, "", "b"}},
        {"line longer than a buffer",
         std::string(3 * BufferBytes + 7, 'x') + "\ny",
         {std::string(3 * BufferBytes + 7, 'x'), "y"}},
    }),
    RowName());

TEST(TextFileReader, ManyShortCrLinesOverSeveralBuffers) {
  std::string bytes;
  std::vector<std::string> want;
  for (int i = 0; i < 30000; ++i) {
    want.push_back(std::to_string(i));
    // The ends take turns, so the file starts "0\r1\r\n2\n"; its 178,890 bytes fill two buffers
    // and part of a third.
    bytes += want.back() + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\r\n" : "\n");
  }
  const TempDir dir;
  WriteFile("lines.txt", bytes);
  EXPECT_EQ(ReadAllLines("lines.txt"), want);
  EXPECT_EQ(ReadAllLineViews("lines.txt"), want);
}

TEST(TextFileReader, OpenFailuresCarryTheFileLayerMessage) {
  const TempDir dir;
  std::filesystem::create_directory("folder");
  const std::pair<std::string, const char*> cases[] = {
      {"absent.txt", "File not found"},      {"", "File not found"},
      {"folder", "Is a directory"},          {std::string(256, 'n'), "File name too long"},
      {"absent/file.txt", "File not found"},
  };
  // Linux lets a directory be opened for reading and reports EISDIR only on a read, yet the
  // constructor must already throw for "folder".
  for (const auto& [name, want] : cases) {
    EXPECT_THAT([&name = name] { TextFileReader reader(name); },
                ThrowsMessage<std::runtime_error>(StrEq(want)))
        << name;
  }
}

}  // namespace
}  // namespace vazivirire1
