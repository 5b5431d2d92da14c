#pragma once
// The resources stored in the program (its GResource bundle): form
// descriptions, one per form class, and the application icon.

#include <string>

#include "platform/gobject_ptr.h"

namespace vazivirire1 {

inline constexpr const char* MainIconResource = "/vazivirire1/icons/MAINICON";

// "/vazivirire1/forms/<class>.ui": a GtkBuilder description.
std::string FormDescriptionResource(const std::string& className);

// The bytes of a stored resource; nullptr when there is none of that name.
GBytesPtr LookupResource(const std::string& path);

}  // namespace vazivirire1
