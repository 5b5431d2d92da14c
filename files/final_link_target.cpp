#include "files/final_link_target.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_error.h"
#include "files/path_parts.h"

namespace vazivirire1 {

namespace {
// The limit of the system's own path resolution.
constexpr int MaxLinks = 40;
}  // namespace

std::string FinalLinkTarget(const std::string& name, bool& exists, struct stat& info) {
  std::string path = name;
  for (int links = 0;; ++links) {
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) ThrowFileError(errno);
      exists = false;
      return path;
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      return path;
    }
    if (links == MaxLinks) ThrowFileError(ELOOP);

    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size + 1 : 256), '\0');
    for (;;) {
      const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
      if (got < 0) ThrowFileError(errno);
      if (static_cast<std::size_t>(got) < target.size()) {
        target.resize(static_cast<std::size_t>(got));
        break;
      }
      target.resize(target.size() * 2);  // the link grew since lstat
    }
    if (target.empty()) ThrowFileError(ENOENT);
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
}

}  // namespace vazivirire1
