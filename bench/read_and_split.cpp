/*
 * Cuts each block of the file at its line ends and hands every line to one visitor, which counts
 * it and its bytes. Two things outlive a block: the text of an unfinished line and whether the
 * block ended in CR. A line inside one block is visited in the buffer itself, without a copy.
 */
#include "read_and_split.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

namespace vazivirire1::bench {

namespace {

// The first c in [p, end), or end.
const char* Find(const char* p, const char* end, char c) {
  const void* found = std::memchr(p, c, static_cast<std::size_t>(end - p));
  return found == nullptr ? end : static_cast<const char*>(found);
}

}  // namespace

SplitCount ReadAndSplit(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + name);
  std::vector<char> buffer(64 * 1024);
  std::string carried;  // the start of a line cut by the end of a block
  bool afterCr = false;
  SplitCount count;
  auto visit = [&count](std::string_view line) {
    benchmark::DoNotOptimize(line.data());
    ++count.lines;
    count.bytes += line.size();
  };
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      ::close(fd);
      throw std::runtime_error("cannot read " + name);
    }
    if (got == 0) break;
    const char* p = buffer.data();
    const char* const end = p + got;
    // This LF belongs to the CR that ended the previous block; counted, it would add an empty
    // line.
    if (afterCr && *p == '\n') ++p;
    afterCr = false;
    // The next LF and the next CR, each searched once per block.
    const char* nextLf = Find(p, end, '\n');
    const char* nextCr = Find(p, end, '\r');
    while (p != end) {
      // Only a position already passed is searched again; one at end stays there, so a missing
      // byte costs one scan per block.
      if (nextLf < p) nextLf = Find(p, end, '\n');
      if (nextCr < p) nextCr = Find(p, end, '\r');
      const char* stop = nextLf < nextCr ? nextLf : nextCr;
      if (stop == end) {
        carried.append(p, end);
        break;
      }
      if (carried.empty()) {
        visit(std::string_view(p, static_cast<std::size_t>(stop - p)));
      } else {
        carried.append(p, stop);
        visit(carried);
        carried.clear();
      }
      p = stop + 1;
      if (*stop == '\r') {
        // Whether an LF follows is known only after the next read.
        if (p == end) {
          afterCr = true;
        } else if (*p == '\n') {
          ++p;
        }
      }
    }
  }
  // A last line without a line end counts too: "ab\r\ncd" gives 2 lines and 4 bytes.
  if (!carried.empty()) visit(carried);
  ::close(fd);
  return count;
}

}  // namespace vazivirire1::bench
