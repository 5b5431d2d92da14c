#pragma once
// Opens the program's private libraries and finds an entry in one: the
// library that holds its windows (see window_entries.h), and the video
// library (video/video_encoder.h).

#include <string>

namespace vazivirire1::app {

// The entry named name, of the function type Entry. The library is opened at
// the first call and stays open; a library that cannot be opened, or lacks
// the entry, throws std::runtime_error with the loader's message.
void* WindowEntry(const std::string& name);

// The same for the video library; its failures say "cannot write the video".
void* VideoEntry(const std::string& name);

template <class Entry>
Entry FindWindowEntry(const std::string& name) {
  return reinterpret_cast<Entry>(WindowEntry(name));
}

}  // namespace vazivirire1::app
