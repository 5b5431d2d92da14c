// What making a run's files durable costs, in the folder of the benchmark
// inputs: the fsync of a line file of 1000 lines, just written, and the fsync
// of the folder that makes the renamed line file's entry durable.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "bench_inputs.h"

namespace vazivirire1::bench {
namespace {

constexpr std::size_t kLineFileBytes = 1000 * 36;  // 1000 lines of 36 bytes

void BM_LineFileFsync(benchmark::State& state) {
  const std::string name = (InputFolder() / "fsync_probe.cln").string();
  const std::string bytes(kLineFileBytes, '1');
  for (auto _ : state) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("cannot write the probe file");
      break;
    }
    ::fsync(fd);
    ::close(fd);
  }
  ::unlink(name.c_str());
}
BENCHMARK(BM_LineFileFsync)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FolderFsync(benchmark::State& state) {
  const std::string folder = InputFolder().string();
  const std::string name = folder + "/fsync_probe_folder.cln";
  for (auto _ : state) {
    // A fresh entry each time, as the run's rename makes one.
    state.PauseTiming();
    const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file >= 0) ::close(file);
    state.ResumeTiming();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      state.SkipWithError("cannot open the folder");
      break;
    }
    ::fsync(fd);
    ::close(fd);
  }
  ::unlink(name.c_str());
}
BENCHMARK(BM_FolderFsync)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vazivirire1::bench
