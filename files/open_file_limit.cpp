/*
 * Lifts the soft RLIMIT_NOFILE of this process towards a wanted count, bounded by the hard limit.
 */
#include "files/open_file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace vazivirire1 {

std::uint64_t RaiseOpenFileLimit(std::uint64_t wanted) {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;  // no limit to be read
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return limit.rlim_cur;
  const rlim_t raised =
      limit.rlim_max == RLIM_INFINITY ? wanted : std::min<rlim_t>(wanted, limit.rlim_max);
  if (raised > limit.rlim_cur) {
    limit.rlim_cur = raised;
    // After a refused setrlimit the struct holds a value that is not in force, so it is read
    // again.
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
  }
  return limit.rlim_cur;
}

}  // namespace vazivirire1
