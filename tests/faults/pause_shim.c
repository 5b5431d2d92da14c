/* Holds a run at one moment for a test: the first open for writing of a
 * name that ends in VZV_PAUSE_SUFFIX writes one byte to the FIFO
 * VZV_PAUSE_SIGNAL and waits for one byte from VZV_PAUSE_RESUME before it
 * goes on, so that another process can change the files in between. */
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int paused;

static void PauseAt(const char* path, int flags) {
  const char* suffix = getenv("VZV_PAUSE_SUFFIX");
  if (paused || suffix == NULL || (flags & O_ACCMODE) == O_RDONLY) return;
  const size_t length = strlen(path);
  const size_t wanted = strlen(suffix);
  if (length < wanted || strcmp(path + length - wanted, suffix) != 0) return;
  const char* signal = getenv("VZV_PAUSE_SIGNAL");
  const char* resume = getenv("VZV_PAUSE_RESUME");
  if (signal == NULL || resume == NULL) return;
  paused = 1;
  char byte = 'p';
  const int out = open(signal, O_WRONLY);
  if (out >= 0) {
    (void)!write(out, &byte, 1);
    close(out);
  }
  const int in = open(resume, O_RDONLY);
  if (in >= 0) {
    (void)!read(in, &byte, 1);
    close(in);
  }
}

typedef int (*OpenFunction)(const char*, int, ...);

static int Forward(const char* name, const char* path, int flags, mode_t mode) {
  PauseAt(path, flags);
  OpenFunction real = (OpenFunction)dlsym(RTLD_NEXT, name);
  return real(path, flags, mode);
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  return Forward("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  return Forward("open64", path, flags, mode);
}
