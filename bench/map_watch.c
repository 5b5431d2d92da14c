/* Starts a program and prints the seconds from its start until its first
 * top-level window is viewable on the display ($DISPLAY), as the X server
 * reports it: the watcher follows every window created on the root, and
 * after each map it sees asks whether the program's window (the one whose
 * _NET_WM_PID is the program's, or that of a process it started, such as
 * a profiler's child) is viewable, that is mapped together with any frame
 * the window manager put around it. Then the window's process is killed,
 * and the program awaited.
 *
 *     map_watch SECONDS PROGRAM [ARGUMENT...]
 *
 * Exits 1 when the program ends or SECONDS pass before its window shows. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 256 };

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* The process that owns a window by its _NET_WM_PID; 0 when it has none. */
static long WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = NULL;
  long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1)
    pid = (long)*(unsigned long*)data;
  if (data != NULL) XFree(data);
  return pid;
}

/* The parent of a process, from /proc/PID/stat ("pid (name) state ppid
 * ...", where the name may hold anything but ends at the last ')'); 0 when
 * it cannot be read. */
static long ParentOf(long process) {
  char path[32] = "/proc/";
  char digits[24];
  int count = 0;
  for (long rest = process; rest > 0 && count < (int)sizeof digits; rest /= 10)
    digits[count++] = (char)('0' + rest % 10);
  size_t at = strlen(path);
  while (count > 0) path[at++] = digits[--count];
  for (const char* tail = "/stat"; *tail != '\0';) path[at++] = *tail++;
  path[at] = '\0';
  FILE* stat = fopen(path, "r");
  if (stat == NULL) return 0;
  char line[512];
  const int read = fgets(line, sizeof line, stat) != NULL;
  fclose(stat);
  const char* end = read ? strrchr(line, ')') : NULL;
  if (end == NULL || end[1] != ' ' || end[2] == '\0' || end[3] != ' ') return 0;
  return strtol(end + 4, NULL, 10);
}

/* Whether process is ancestor or one of its descendants. */
static int Descends(long process, long ancestor) {
  for (int depth = 0; process > 1 && depth < 16; ++depth) {
    if (process == ancestor) return 1;
    process = ParentOf(process);
  }
  return 0;
}

static int Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

/* Windows may vanish between an event and the questions about them. */
static int IgnoreErrors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s SECONDS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const double deadline = atof(argv[1]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[2], argv + 2);
    _exit(127);
  }

  Window candidates[kMaxWindows];
  int count = 0;
  Window shown = None;
  long owner = 0;
  while (shown == None) {
    if (XPending(display) == 0) {
      struct pollfd x = {ConnectionNumber(display), POLLIN, 0};
      const double left = start + deadline - Now();
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        fprintf(stderr, "%s: %s ended before its window showed\n", argv[0], argv[2]);
        return 1;
      }
      if (left <= 0) {
        fprintf(stderr, "%s: no window of %s after %g s\n", argv[0], argv[2], deadline);
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
        return 1;
      }
      poll(&x, 1, left < 0.05 ? (int)(left * 1000) + 1 : 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root && count < kMaxWindows) {
      /* Its own map is reported to the window itself once a window manager
       * has moved it into a frame. */
      candidates[count++] = event.xcreatewindow.window;
      XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
    }
    if (event.type != MapNotify && event.type != CreateNotify) continue;
    /* After every map (the window's, or its frame's), and after each
     * creation in case the map came before the selection took hold. */
    for (int i = 0; i < count && shown == None; ++i) {
      if (!Viewable(display, candidates[i])) continue;
      owner = WindowPid(display, candidates[i], pidAtom);
      if (Descends(owner, (long)child)) shown = candidates[i];
    }
  }
  const double seconds = Now() - start;
  printf("%.6f\n", seconds);
  fflush(stdout);
  kill((pid_t)owner, SIGKILL);
  waitpid(child, NULL, 0);
  return 0;
}
