#pragma once
// Opens the library that holds the program's windows (see window_entries.h)
// and finds an entry in it.

#include <string>

namespace vazivirire1::app {

// The entry named name, of the function type Entry. The library is opened at
// the first call and stays open; a library that cannot be opened, or lacks
// the entry, throws std::runtime_error with the loader's message.
void* WindowEntry(const std::string& name);

template <class Entry>
Entry FindWindowEntry(const std::string& name) {
  return reinterpret_cast<Entry>(WindowEntry(name));
}

}  // namespace vazivirire1::app
