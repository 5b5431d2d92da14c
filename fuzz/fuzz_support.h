#pragma once
// Helpers shared by the fuzz targets: a work folder made once per process,
// whole-file reads and writes, an independent line splitter, and a check that
// aborts (so that libFuzzer keeps the input) with a message.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vazivirire1::fuzzing {

// The working directory the process started in.
inline int StartFolder() {
  static const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// Aborts with what when ok is false, back in the start folder so that
// libFuzzer's crash file lands there.
inline void Require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  if (fchdir(StartFolder()) != 0) std::perror("fchdir");
  std::abort();
}

// A fresh folder under TMPDIR, or else /dev/shm (memory: every input rewrites
// files, which a disk file system may flush each time), or else /tmp; made
// once per process and removed when the process exits. Its name holds the
// process id, so that scripts/fuzz.sh can remove the folder of a process
// that crashed.
inline const std::string& WorkFolder() {
  static const std::string folder = [] {
    StartFolder();
    const char* tmpdir = std::getenv("TMPDIR");
    std::string base = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    if ((tmpdir == nullptr || *tmpdir == '\0') && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string pattern = base + "/vzv-fuzz-" + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("vzv fuzz work folder");
      std::abort();
    }
    static std::string removed;
    removed = pattern;
    std::atexit([] {
      const std::string command = "rm -rf '" + removed + "'";
      if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "cannot remove %s\n", removed.c_str());
    });
    return pattern;
  }();
  return folder;
}

// The work folder as the working directory for the life of the object, so
// that the run's relative names land there while libFuzzer's own relative
// paths (corpus, crash files) keep meaning the start folder.
class InWorkFolder {
 public:
  InWorkFolder() { Require(chdir(WorkFolder().c_str()) == 0, "cannot enter the work folder"); }
  ~InWorkFolder() { Require(fchdir(StartFolder()) == 0, "cannot leave the work folder"); }
  InWorkFolder(const InWorkFolder&) = delete;
  InWorkFolder& operator=(const InWorkFolder&) = delete;
};

inline void WriteBytes(const std::string& name, const std::string& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  Require(f != nullptr, "cannot create " + name);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  Require(std::fclose(f) == 0 && written, "cannot write " + name);
}

// The content of name, or nothing when it does not exist.
inline bool ReadBytes(const std::string& name, std::string& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) return false;
  bytes.clear();
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
  std::fclose(f);
  return true;
}

// The names in the working directory, without "." and "..".
inline std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  DIR* dir = opendir(".");
  Require(dir != nullptr, "cannot list the work folder");
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

// Lines ended by LF, CR or CR LF, as the text files are read: the last line
// may lack its end; a final line end makes no further line; an empty text
// holds no line.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') lines.push_back(line);
  return lines;
}

// What std::runtime_error::what() gives back of message: a C string, so the
// text up to its first NUL byte (a line quoted in a message may hold one).
inline std::string AsWhat(const std::string& message) {
  return message.substr(0, message.find('\0'));
}

// The message of a failure, which must be a non-empty std::runtime_error.
template <typename Run>
bool RunsOrFails(Run run, std::string& message) {
  try {
    run();
    return true;
  } catch (const std::runtime_error& e) {
    message = e.what();
    Require(!message.empty(), "a failure with an empty message");
    return false;
  }
}

}  // namespace vazivirire1::fuzzing
