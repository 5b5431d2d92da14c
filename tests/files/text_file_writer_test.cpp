/*
 * Sends bytes through the buffered writer and reads the files back, to settle what reaches the
 * disk and when a failure shows. Each writer starts with Create, which throws if the file cannot
 * be opened, and then takes its writes. Close and CloseQuietly write out what is still buffered,
 * while Discard drops it.
 */
#include "files/text_file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Create(name) fails with message.
void ExpectCreateFailure(const std::string& name, const char* message) {
  EXPECT_THAT([&] { TextFileWriter::Create(name); },
              ThrowsMessage<std::runtime_error>(StrEq(message)))
      << name;
}

TEST(TextFileWriterTest, WritesEveryByteInOrderAcrossTheBuffer) {
  TempDir dir;
  std::string wanted;
  TextFileWriter out = TextFileWriter::Create("out.txt");
  int piece = 0;
  // The sizes fall just below, on and above 65536, with small, empty and much larger pieces
  // between them, so that pieces meet the buffer partly filled.
  for (std::size_t size : {1, 7, 65535, 65536, 65537, 3, 200000, 0, 10}) {
    std::string bytes(size, '\0');
    // Each piece starts one letter later than the one before, so swapped or repeated pieces show
    // up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i + piece) % 26);
    ++piece;
    out.Write(bytes);
    wanted += bytes;
  }
  out.Close();
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(ReadFile("out.txt"), wanted);
}

TEST(TextFileWriterTest, CreateEmptiesAnExistingFile) {
  TempDir dir;
  WriteFile("out.txt", "a much longer earlier content\n");
  TextFileWriter out = TextFileWriter::Create("out.txt");
  out.Write("new\n");
  out.Close();
  EXPECT_EQ(ReadFile("out.txt"), "new\n");
}

TEST(TextFileWriterTest, CreateFailuresCarryTheFileLayersMessage) {
  TempDir dir;
  std::filesystem::create_directory("folder");
  ExpectCreateFailure("folder", "Is a directory");
  ExpectCreateFailure("nofolder/out.txt", "File not found");
  ExpectCreateFailure("", "File not found");
  ExpectCreateFailure(std::string(256, 'n'), "File name too long");
}

TEST(TextFileWriterTest, FullDeviceFailsOnFlushAndOnClose) {
  TextFileWriter flushed = TextFileWriter::Create("/dev/full");
  // On Linux every write to /dev/full fails with ENOSPC. These five bytes only reach the buffer,
  // so the error waits for Flush.
  flushed.Write("line\n");
  EXPECT_THAT([&] { flushed.Flush(); },
              ThrowsMessage<std::runtime_error>(StrEq("No space left on device")));

  TextFileWriter closed = TextFileWriter::Create("/dev/full");
  closed.Write("line\n");
  EXPECT_THAT([&] { closed.Close(); },
              ThrowsMessage<std::runtime_error>(StrEq("No space left on device")));
  EXPECT_FALSE(closed.IsOpen());  // closed all the same
}

TEST(TextFileWriterTest, QuietCloseKeepsBufferedBytesAndDiscardDropsThem) {
  TempDir dir;
  TextFileWriter kept = TextFileWriter::Create("kept.txt");
  kept.Write("logged\n");
  kept.CloseQuietly();
  EXPECT_EQ(ReadFile("kept.txt"), "logged\n");

  TextFileWriter dropped = TextFileWriter::Create("dropped.txt");
  dropped.Write("half a line");
  // The file stays, empty as Create left it; only the buffered bytes go, and a later Write throws.
  dropped.Discard();
  EXPECT_EQ(ReadFile("dropped.txt"), "");
  EXPECT_THROW(dropped.Write("x"), std::runtime_error);
}

}  // namespace
}  // namespace vazivirire1
