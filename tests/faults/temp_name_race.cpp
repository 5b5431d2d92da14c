// Temporary names made by many threads at once while the system gives no
// random bits (getrandom fails): built with ThreadSanitizer, which fails the
// run on a data race in the fallback that then names the files.

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "files/sibling_temp_file.h"

// No entropy to be had, as on a system whose getrandom fails.
extern "C" ssize_t getrandom(void* /*bytes*/, size_t /*size*/, unsigned /*flags*/) {
  errno = ENOSYS;
  return -1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string target = std::string(argv[1]) + "/target.cln";
  constexpr int Threads = 8;
  std::vector<std::thread> threads;
  threads.reserve(Threads);
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&target] {
      for (int i = 0; i < 50; ++i) {
        std::string name;
        const int fd = vazivirire1::CreateSiblingTempFile(target, name);
        if (fd < 0) {
          std::perror(name.c_str());
          std::_Exit(1);
        }
        ::close(fd);
        ::unlink(name.c_str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return 0;
}
