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
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof path) {
    throw std::runtime_error("cannot open the window: the program's own folder is unknown");
  }
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

void* OpenWindowLibrary() {
  const std::string path = ProgramFolder() + VZV_WINDOW_LIBRARY;
  // Lazily bound, and global, as a library the program is linked with is:
  // GtkBuilder finds the classes of a window description by looking their
  // functions up in the program. It is never closed (GTK cannot be unloaded).
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
  if (library == nullptr) {
    throw std::runtime_error(std::string("cannot open the window: ") + dlerror());
  }
  return library;
}

}  // namespace

void* WindowEntry(const std::string& name) {
  static void* const library = OpenWindowLibrary();
  void* entry = dlsym(library, name.c_str());
  if (entry == nullptr) {
    throw std::runtime_error("cannot open the window: " + std::string(dlerror()));
  }
  return entry;
}

}  // namespace vazivirire1::app
