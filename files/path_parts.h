#pragma once
// The two parts of a file name: its folder and its last part.

#include <string>

namespace vazivirire1 {

// The folder of name: "." for a name without "/", "/" for one directly
// under the root.
std::string FolderOf(const std::string& name);

// What follows the last "/" of name; name itself when it has none.
std::string LastPartOf(const std::string& name);

}  // namespace vazivirire1
