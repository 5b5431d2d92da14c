#pragma once
// Follows a chain of symbolic links to the name that is no link.

#include <sys/stat.h>

#include <string>

namespace vazivirire1 {

inline constexpr const char* ForeignLinkMessage =
    "Link of another user in a sticky world-writable folder: not followed";

// The last name of the chain that starts at name: name itself when it is no
// link. exists tells whether that name exists; info is its lstat when it
// does. A relative link resolves against the folder of the link. Throws the
// file layer's message on an lstat or readlink failure other than a missing
// name, and for a chain of more than 40 links ("Too many levels of symbolic
// links"), and for a link in a sticky world-writable folder that belongs
// neither to this user nor to the folder's owner (ForeignLinkMessage).
std::string FinalLinkTarget(const std::string& name, bool& exists, struct stat& info);

}  // namespace vazivirire1
