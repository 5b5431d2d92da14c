#pragma once
// The "C" locale as an object, so that number text and system messages never
// depend on the process's locale.

#include <locale.h>

namespace vazivirire1 {

// Made once on first use and kept for the life of the process.
locale_t CLocale();

}  // namespace vazivirire1
