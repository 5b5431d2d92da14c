#include "app/window_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vazivirire1::app {

namespace {

// The folder of the running program, links resolved; the library's place is
// fixed relative to it, in the build tree as where it is installed.
std::string ProgramFolder(const std::string& failing) {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof path) {
    throw std::runtime_error(failing + ": the program's own folder is unknown");
  }
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

// Lazily bound and never closed (GTK cannot be unloaded). The window
// library is global, as a library the program is linked with is: GtkBuilder
// finds the classes of a window description by looking their functions up
// in the program.
void* OpenLibrary(const char* fromProgram, int scope, const std::string& failing) {
  const std::string path = ProgramFolder(failing) + fromProgram;
  void* library = dlopen(path.c_str(), RTLD_LAZY | scope);
  if (library == nullptr) throw std::runtime_error(failing + ": " + dlerror());
  return library;
}

void* Entry(void* library, const std::string& name, const std::string& failing) {
  void* entry = dlsym(library, name.c_str());
  if (entry == nullptr) throw std::runtime_error(failing + ": " + dlerror());
  return entry;
}

const std::string WindowFailing = "cannot open the window";
const std::string VideoFailing = "cannot write the video";

}  // namespace

void* WindowEntry(const std::string& name) {
  static void* const library = OpenLibrary(VZV_WINDOW_LIBRARY, RTLD_GLOBAL, WindowFailing);
  return Entry(library, name, WindowFailing);
}

void* VideoEntry(const std::string& name) {
  static void* const library = OpenLibrary(VZV_VIDEO_LIBRARY, RTLD_LOCAL, VideoFailing);
  return Entry(library, name, VideoFailing);
}

}  // namespace vazivirire1::app
