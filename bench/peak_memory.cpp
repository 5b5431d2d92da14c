// Peak resident memory of a whole conversion run, per figure-file size. Each
// run happens in a child process of its own (this program again, with
// --run), and the peak is the child's ru_maxrss from wait4. Prints JSON.
//
//   vzv_peak_memory LINES...    LINES 0 is the process without any run.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench_inputs.h"
#include "conversion/conversion_run.h"
#include "support/windowless_run.h"

namespace vazivirire1::bench {
namespace {

int RunOnce(long lines) {
  if (lines == 0) return 0;
  WorkingDirectory cwd(InputFolder());
  const std::string figures = FigureFile(lines).string();
  const std::string output = "peak_" + std::to_string(lines) + ".cln";
  const testing::RunTexts texts{figures, output, "2000"};
  testing::RunOutcome outcome;
  const RunControls controls = testing::WindowlessControls(texts, outcome);
  auto table = std::make_unique<StarTable>();
  RunConversion(controls, *table);
  const std::string status = outcome.statuses.empty() ? "" : outcome.statuses.back();
  if (status != StatusCompleted) {
    std::fprintf(stderr, "run of %ld lines ended with status \"%s\"\n", lines, status.c_str());
    return 1;
  }
  return 0;
}

// The child's peak resident set in KiB, or -1 when it failed.
long PeakOfChild(long lines) {
  const std::string argument = std::to_string(lines);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    execl("/proc/self/exe", "vzv_peak_memory", "--run", argument.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

}  // namespace
}  // namespace vazivirire1::bench

int main(int argc, char** argv) {
  using namespace vazivirire1::bench;
  if (argc == 3 && std::strcmp(argv[1], "--run") == 0) {
    try {
      return RunOnce(std::atol(argv[2]));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  std::printf("{\"peak_rss_kib\": {");
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const long lines = std::atol(argv[i]);
    const long peak = PeakOfChild(lines);
    if (peak < 0) ++failures;
    std::printf("%s\"%ld\": %ld", i > 1 ? ", " : "", lines, peak);
  }
  std::printf("}}\n");
  return failures == 0 ? 0 : 1;
}
