#pragma once
// The files of the bad-input table: a small catalogue and figure file that
// convert cleanly, and builders for the large and awkward variants.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vazivirire1::testing {

// HR 1 at rest, HR 2 and HR 3 moving (HR 3 fast, with parallax and radial
// velocity).
std::vector<std::string> DefaultStarLines();

// Two segments, 1-2 and 2-3, all of whose stars are found.
std::vector<std::string> DefaultFigureLines();

// lines joined by lineEnd, each ended by it; the header first when given.
std::string Joined(const std::vector<std::string>& lines, const std::string& lineEnd = "\n");

// lines joined by lineEnd, with blanks added at the end of some lines (where
// columns are not read, beyond readFrom) so that a line end starts one byte
// before every power of two from 4 KiB to 256 KiB: a CR LF is then split
// between two reads of any buffer of such a size. Repeats lines as often as
// needed to pass 256 KiB, and one more.
std::string LineEndsAcrossBuffers(const std::string& header, const std::vector<std::string>& lines,
                                  std::size_t readFrom, const std::string& lineEnd);

// The names in folder.
std::set<std::string> Entries(const std::filesystem::path& folder);

}  // namespace vazivirire1::testing
