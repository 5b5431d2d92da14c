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
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"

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
  const std::string figure = argv[1];
  const std::string lineFile = argv[2];
  const std::string epoch = argv[3];
  const auto table = std::make_unique<StarTable>();
  std::string status;
  int pumps = 0;
  RunControls controls;
  controls.figureFileName = [&] { return figure; };
  controls.lineFileName = [&] { return lineFile; };
  controls.epochText = [&] { return epoch; };
  controls.setStatus = [&](const std::string& text) { status = text; };
  controls.processPendingEvents = [&] { ++pumps; };

  const std::set<int> before = OpenDescriptors();
  std::string outcome = "completed";
  std::string message;
  try {
    RunConversion(controls, *table);
  } catch (const std::exception& e) {
    outcome = "failed";
    message = e.what();
  }
  if (auto* disarm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "vzv_fault_disarm")))
    disarm();
  std::string leaked;
  for (const int fd : OpenDescriptors()) {
    if (before.count(fd) == 0) leaked += (leaked.empty() ? "" : ",") + std::to_string(fd);
  }

  std::FILE* out = std::fopen(argv[4], "w");
  if (out == nullptr) return 2;
  std::fprintf(
      out,
      "{\"outcome\": %s, \"status\": %s, \"message\": %s, \"pumps\": %d, \"leaked_fds\": [%s]}\n",
      Json(outcome).c_str(), Json(status).c_str(), Json(message).c_str(), pumps, leaked.c_str());
  return std::fclose(out) == 0 ? 0 : 2;
}
