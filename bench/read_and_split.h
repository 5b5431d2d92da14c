#pragma once
// The baseline of the catalogue load: read the same bytes and split them
// into lines (LF, CR or CR LF), and nothing else.

#include <cstddef>
#include <string>

namespace vazivirire1::bench {

struct SplitCount {
  std::size_t lines = 0;
  std::size_t bytes = 0;  // bytes of the lines, line ends excluded
};

// Reads name in 64 KiB blocks and visits every line once; a line that spans
// two blocks is joined in a string, as any line reader must.
SplitCount ReadAndSplit(const std::string& name);

}  // namespace vazivirire1::bench
