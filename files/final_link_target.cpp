#include "files/final_link_target.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "files/file_error.h"
#include "files/path_parts.h"

namespace vazivirire1 {

namespace {
// The limit of the system's own path resolution.
constexpr int MaxLinks = 40;

// The kernel's rule for links in sticky world-writable folders (such as
// /tmp): a link there is followed only when it belongs to the user who runs
// the program or to the folder's owner, so that no other user can point a
// run at a file of their choosing.
void RefuseForeignLink(const std::string& link, const struct stat& info) {
  struct stat folder;
  if (::stat(FolderOf(link).c_str(), &folder) != 0) ThrowFileError(errno);
  const bool open = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (open && info.st_uid != ::geteuid() && info.st_uid != folder.st_uid) {
    throw std::runtime_error(ForeignLinkMessage);
  }
}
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
    RefuseForeignLink(path, info);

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
