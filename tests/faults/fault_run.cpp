// Runs one whole conversion in the working folder, the way the window does,
// and writes how it ended to a result file as one JSON object: "outcome"
// ("completed" or "failed"), "status" (the last status set), "message",
// "pumps" (how often pending events were processed) and "leaked_fds" (the
// descriptors open after the run that were not open before it).
// Usage: fault_run FIGURE-FILE LINE-FILE EPOCH RESULT-FILE
// Under the fault shim, the shim's counting ends with the run, so that the
// checks after it are not counted.

#include <dirent.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "catalogue/star_table.h"
#include "support/windowless_run.h"

namespace {

// The open descriptors of this process, the listing's own left out.
std::set<int> OpenDescriptors() {
  std::set<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return fds;
  const int own = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::stoi(entry->d_name);
    if (fd != own) fds.insert(fd);
  }
  closedir(dir);
  return fds;
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vazivirire1;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FIGURE-FILE LINE-FILE EPOCH RESULT-FILE\n", argv[0]);
    return 2;
  }
  const testing::RunTexts texts{argv[1], argv[2], argv[3]};
  const auto table = std::make_unique<StarTable>();
  const std::set<int> before = OpenDescriptors();
  const testing::RunOutcome run = testing::RunWindowless(texts, *table);
  if (auto* disarm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "vzv_fault_disarm")))
    disarm();
  std::string leaked;
  for (const int fd : OpenDescriptors()) {
    if (before.count(fd) == 0) leaked += (leaked.empty() ? "" : ",") + std::to_string(fd);
  }

  const std::string outcome = run.completed ? "completed" : "failed";
  const std::string status = run.statuses.empty() ? "" : run.statuses.back();
  std::FILE* out = std::fopen(argv[4], "w");
  if (out == nullptr) return 2;
  std::fprintf(
      out,
      "{\"outcome\": %s, \"status\": %s, \"message\": %s, \"pumps\": %d, \"leaked_fds\": [%s]}\n",
      Json(outcome).c_str(), Json(status).c_str(), Json(run.failure).c_str(), run.eventPumps,
      leaked.c_str());
  return std::fclose(out) == 0 ? 0 : 2;
}
