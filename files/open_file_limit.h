#pragma once
// The process's limit of open files.

#include <cstdint>

namespace vazivirire1 {

// Raises the soft limit of open files to wanted, or as far towards it as the
// hard limit allows; a limit already higher stays. Returns the soft limit
// then in force.
std::uint64_t RaiseOpenFileLimit(std::uint64_t wanted);

}  // namespace vazivirire1
