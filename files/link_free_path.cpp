#include "files/link_free_path.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_failure.h"

namespace vazivirire1 {

namespace {
// The limit of the system's own path resolution.
constexpr int MaxLinks = 40;

// The kernel's rule for links in sticky world-writable folders (such as
// /tmp): a link there is followed only when it belongs to the user who runs
// the program or to the folder's owner, so that no other user can point a
// run at a file of their choosing.
void RefuseForeignLink(const std::string& folderName, const struct stat& info) {
  struct stat folder;
  if (::stat(folderName.c_str(), &folder) != 0) ThrowFileError(errno);
  const bool open = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (open && info.st_uid != ::geteuid() && info.st_uid != folder.st_uid) {
    throw std::runtime_error(ForeignLinkMessage);
  }
}

// The text of the link at path, whose lstat is info.
std::string LinkText(const std::string& path, const struct stat& info) {
  std::string text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size + 1 : 256), '\0');
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), text.data(), text.size());
    if (got < 0) ThrowFileError(errno);
    if (static_cast<std::size_t>(got) < text.size()) {
      text.resize(static_cast<std::size_t>(got));
      return text;
    }
    text.resize(text.size() * 2);  // the link grew since lstat
  }
}

// Puts the parts of text on top of parts (the first part on top).
void PushParts(const std::string& text, std::vector<std::string>& parts) {
  std::vector<std::string> split;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t slash = text.find('/', from);
    if (slash == std::string::npos) slash = text.size();
    if (slash > from) split.push_back(text.substr(from, slash - from));
    from = slash + 1;
  }
  parts.insert(parts.end(), split.rbegin(), split.rend());
}

// path with part after it; path is "" for the working directory.
std::string Joined(const std::string& path, const std::string& part) {
  if (path.empty()) return part;
  return path.back() == '/' ? path + part : path + "/" + part;
}

// The folder above path: its last part taken off, or ".." added to a
// relative path that has no part left to take off.
std::string Above(const std::string& path) {
  if (path == "/") return path;
  const std::size_t slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (path.empty() || last == "..") return Joined(path, "..");
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string LinkFreePath(const std::string& name, bool& exists, struct stat& info) {
  std::vector<std::string> parts;  // still to walk, the next one last
  PushParts(name, parts);
  std::string path = !name.empty() && name.front() == '/' ? "/" : "";
  int links = 0;
  exists = true;
  while (!parts.empty()) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      path = Above(path);
      continue;
    }
    const std::string next = Joined(path, part);
    if (::lstat(next.c_str(), &info) != 0) {
      const bool folderNamed = name.size() > 1 && name.back() == '/';
      if (errno != ENOENT || !parts.empty() || folderNamed) ThrowFileError(errno);
      exists = false;
      return next;
    }
    if (!S_ISLNK(info.st_mode)) {
      if (!parts.empty() && !S_ISDIR(info.st_mode)) ThrowFileError(ENOTDIR);
      path = next;
      continue;
    }
    if (++links > MaxLinks) ThrowFileError(ELOOP);
    RefuseForeignLink(path.empty() ? "." : path, info);
    const std::string target = LinkText(next, info);
    if (target.empty()) ThrowFileError(ENOENT);
    if (target.front() == '/') path = "/";
    PushParts(target, parts);
  }
  if (path.empty()) path = ".";
  // A name that ends in "/" names a folder: looked at as the kernel would.
  const std::string looked =
      name.size() > 1 && name.back() == '/' && path != "/" ? path + "/" : path;
  if (::lstat(looked.c_str(), &info) != 0) ThrowFileError(errno);
  return looked;
}

void CheckLinksOf(const std::string& name) {
  bool exists = false;
  struct stat info;
  try {
    LinkFreePath(name, exists, info);
  } catch (const std::runtime_error& failure) {
    ThrowInFile(failure, name);
  }
}

}  // namespace vazivirire1
