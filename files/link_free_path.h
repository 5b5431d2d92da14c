#pragma once
// A name resolved part by part, every symbolic link on the way followed by
// this program rather than by the kernel, so that the rule for links in
// sticky world-writable folders holds for every part of the name.

#include <sys/stat.h>

#include <string>

namespace vazivirire1 {

inline constexpr const char* ForeignLinkMessage =
    "Link of another user in a sticky world-writable folder: not followed";

// The name of the same file with no link in any of its parts ("." for the
// working directory). exists tells whether the file exists; info is its
// lstat when it does. A relative link resolves against the folder that
// holds it, ".." against the folder it leads to. Throws the file layer's
// message when a part cannot be looked at (a missing folder on the way is
// "File not found", a file there "Not a directory"), for more than 40 links
// ("Too many levels of symbolic links"), and for a link in a sticky
// world-writable folder that belongs neither to this user nor to the
// folder's owner (ForeignLinkMessage).
std::string LinkFreePath(const std::string& name, bool& exists, struct stat& info);

// The same check alone, for a file to be written later: throws as
// LinkFreePath does, tied to name.
void CheckLinksOf(const std::string& name);

}  // namespace vazivirire1
