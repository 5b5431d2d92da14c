/*
 * Builds star and figure lines without their line ends, turns lines into whole file texts, plainly
 * or with line ends placed across buffer boundaries, and lists what a folder holds.
 */
#include "hardening_files.h"

#include <stdexcept>

#include "support/catalogue_line.h"

namespace vazivirire1::testing {

std::vector<std::string> DefaultStarLines() {
  return {StarLine({"1", "82.5", "-12.25"}),
          StarLine({"2", "180.123456", "45.5", "-250.5", "120.25", "30.5"}),
          StarLine({"3", "359.99", "-60.75", "8000", "-9000", "500", "-80.5"})};
}

std::vector<std::string> DefaultFigureLines() { return {"Ori      1      2", "Ori      2      3"}; }

std::string Joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + lineEnd;
  return bytes;
}

std::string LineEndsAcrossBuffers(const std::string& header, const std::vector<std::string>& lines,
                                  std::size_t readFrom, const std::string& lineEnd) {
  constexpr std::size_t FirstBoundary = 4096;
  constexpr std::size_t LastBoundary = 256 * 1024;
  std::string bytes = header + lineEnd;
  std::size_t boundary = FirstBoundary;
  for (std::size_t i = 0; boundary <= LastBoundary; ++i) {
    // Cycles through lines, which must therefore not be empty.
    std::string line = lines[i % lines.size()];
    // Widened to readFrom first, so that the blanks added below land past the columns that are
    // read.
    if (line.size() < readFrom) line.resize(readFrom, ' ');
    // Pad this line when the next one could not end before the boundary.
    const std::size_t lineEndAt = bytes.size() + line.size();
    // With readFrom 100 and a CR LF, a line ending after offset 3765 is stretched to 4095, so the
    // CR is byte 4095 and the LF byte 4096; the boundary then doubles to 8192.
    if (lineEndAt + lineEnd.size() + 2 * (readFrom + 64) > boundary - 1) {
      if (lineEndAt > boundary - 1) throw std::logic_error("line passes the boundary");
      line.append(boundary - 1 - lineEndAt, ' ');
      boundary *= 2;
    }
    bytes += line + lineEnd;
  }
  return bytes + lines[0] + lineEnd;  // so that the last boundary is inside the file
}

std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace vazivirire1::testing
