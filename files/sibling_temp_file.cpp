#include "files/sibling_temp_file.h"

#include <fcntl.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "files/path_parts.h"

namespace vazivirire1 {

namespace {

constexpr std::size_t MaxNameBytes = 255;
constexpr std::size_t RandomChars = 6;
constexpr int MaxAttempts = 100;
// Says what a file left by a run that was killed is: safe to delete.
constexpr char TempSuffix[] = ".tmp";
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// RandomChars letters and digits.
std::string RandomSuffix() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    // No entropy to be had: fall back on the address of a local and a counter
    // shared by the workers; the exclusive creation still keeps two runs
    // apart.
    static std::atomic<std::uint64_t> counter{0};
    bits = reinterpret_cast<std::uintptr_t>(&bits) ^ (++counter * 0x9E3779B97F4A7C15ull);
  }
  std::string suffix(RandomChars, 'X');
  for (char& c : suffix) {
    c = Alphabet[bits % (sizeof Alphabet - 1)];
    bits /= sizeof Alphabet - 1;
  }
  return suffix;
}

}  // namespace

int CreateSiblingTempFile(const std::string& target, std::string& tempName) {
  const std::size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = LastPartOf(target);
  const std::size_t room = MaxNameBytes - 2 - RandomChars - (sizeof TempSuffix - 1);  // two dots
  if (base.size() > room) base.resize(room);
  const std::string prefix = folder + "." + base + ".";
  for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
    tempName = prefix + RandomSuffix() + TempSuffix;
    int fd;
    do {
      fd = ::open(tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace vazivirire1
