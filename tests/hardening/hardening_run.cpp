#include "hardening_run.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"

namespace vazivirire1::testing {

namespace {

constexpr uid_t NobodyId = 65534;

// The outcome as NUL-separated texts: the failure, then each status. A
// message from what() never holds a NUL.
std::string Serialised(const HardeningOutcome& outcome) {
  std::string bytes = outcome.failure;
  for (const std::string& status : outcome.statuses) bytes += '\0' + status;
  return bytes;
}

HardeningOutcome Parsed(const std::string& bytes) {
  HardeningOutcome outcome;
  std::size_t at = bytes.find('\0');
  outcome.failure = bytes.substr(0, at);
  while (at != std::string::npos) {
    const std::size_t next = bytes.find('\0', at + 1);
    outcome.statuses.push_back(
        bytes.substr(at + 1, next == std::string::npos ? next : next - at - 1));
    at = next;
  }
  return outcome;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

HardeningOutcome RunHere(const HardeningTexts& texts) {
  HardeningOutcome outcome;
  const auto table = std::make_unique<StarTable>();
  RunControls controls;
  controls.figureFileName = [&] { return texts.figure; };
  controls.lineFileName = [&] { return texts.lineFile; };
  controls.epochText = [&] { return texts.epoch; };
  controls.setStatus = [&](const std::string& text) { outcome.statuses.push_back(text); };
  controls.processPendingEvents = [] {};
  try {
    RunConversion(controls, *table);
  } catch (const std::runtime_error& e) {
    outcome.failure = e.what();
  }
  return outcome;
}

HardeningOutcome RunAsNobody(const HardeningTexts& texts) {
  int fds[2];
  if (pipe(fds) != 0) return {"test: no pipe", {}};
  const pid_t child = fork();
  if (child < 0) return {"test: no fork", {}};
  if (child == 0) {
    close(fds[0]);
    std::string result;
    if (setgroups(0, nullptr) != 0 || setresgid(NobodyId, NobodyId, NobodyId) != 0 ||
        setresuid(NobodyId, NobodyId, NobodyId) != 0 || geteuid() != NobodyId) {
      result = "test: cannot become nobody";
    } else {
      try {
        result = Serialised(RunHere(texts));
      } catch (...) {
        result = "test: the run threw something other than std::runtime_error";
      }
    }
    WriteAll(fds[1], result);
    _exit(0);  // no destructors: the parent's temporary folder must survive
  }
  close(fds[1]);
  std::string bytes;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"test: the child died", {}};
  return Parsed(bytes);
}

}  // namespace vazivirire1::testing
