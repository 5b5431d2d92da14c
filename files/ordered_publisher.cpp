/*
 * Counts the processors open to this process and checks names for refused links, stopping at the
 * first.
 */
#include "files/ordered_publisher.h"

#include <sched.h>

#include <stdexcept>
#include <thread>

#include "files/file_failure.h"
#include "files/link_free_path.h"

namespace vazivirire1 {

unsigned AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask can be smaller than the machine, so it comes first; hardware_concurrency may
  // return 0, hence the floor of 1 below.
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

PublishOutcome CheckNames(const std::vector<std::string>& names) {
  PublishOutcome outcome;
  for (std::size_t i = 0; i < names.size(); ++i) {
    try {
      CheckLinksOf(names[i]);
    } catch (const std::runtime_error& failure) {
      outcome.failed = true;
      outcome.failedItem = i;
      outcome.failure = MessageNamingFile(failure);
      break;
    }
  }
  return outcome;
}

}  // namespace vazivirire1
