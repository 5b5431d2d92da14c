/*
 * Splits a name at its last slash, by its text alone.
 */
#include "files/path_parts.h"

namespace vazivirire1 {

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the cut below would give an empty folder instead of the root.
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string LastPartOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace vazivirire1
