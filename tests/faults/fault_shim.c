// Preloaded into a conversion (LD_PRELOAD) to make one of its I/O calls fail.
// Every wrapped call made while armed is counted and written to a log; call
// number VZV_FAULT_AT then fails with VZV_FAULT_ERROR instead of running.
//
//   VZV_FAULT_LOG    file that receives one line per counted call:
//                    number, function, fd, path, flags, size, result, errno,
//                    injected (tab-separated)
//   VZV_FAULT_ARM    counting starts at the first open of exactly this path
//                    (the figure file: the run's first call of its own)
//   VZV_FAULT_AT     the number of the call to fail (none when unset)
//   VZV_FAULT_ERROR  an errno value, or "short": a read or write that moves
//                    only half the bytes asked for
//   VZV_FAULT_SUFFIX every counted call on a path that ends in this fails
//                    too (a file the run opens more than once, such as a font)
//
// A failed close still closes, as Linux always does; every other failed call
// does nothing. Calls on descriptors 0 to 2 (where a message goes) are
// neither counted nor failed. vzv_fault_disarm() ends the counting, for a
// driver that checks its descriptors after the run. At exit, the log names
// the descriptors that the counted calls left open.

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { ShortTransfer = -1 };

static int logFd = -1;
static const char* armPath;
static int armed;
static int disarmed;
static long calls;
static long failAt = -1;
static int failError;
static const char* failSuffix;

__attribute__((constructor)) static void Configure(void) {
  const char* log = getenv("VZV_FAULT_LOG");
  if (log != NULL)
    logFd =
        (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  armPath = getenv("VZV_FAULT_ARM");
  armed = armPath == NULL;
  const char* at = getenv("VZV_FAULT_AT");
  if (at != NULL) failAt = strtol(at, NULL, 10);
  const char* error = getenv("VZV_FAULT_ERROR");
  if (error != NULL) failError = strcmp(error, "short") == 0 ? ShortTransfer : atoi(error);
  failSuffix = getenv("VZV_FAULT_SUFFIX");
}

static int EndsInSuffix(const char* path) {
  if (failSuffix == NULL || path == NULL) return 0;
  const size_t length = strlen(path);
  const size_t wanted = strlen(failSuffix);
  return length >= wanted && strcmp(path + length - wanted, failSuffix) == 0;
}

void vzv_fault_disarm(void) { disarmed = 1; }

// Descriptors opened by counted calls and not closed since.
enum { TrackedFds = 4096 };
static char opened[TrackedFds];

static void Track(int fd, int open) {
  if (fd >= 0 && fd < TrackedFds) opened[fd] = (char)open;
}

// At exit, the log also names every descriptor that a counted call opened
// and nothing closed: "0 leaked fd".
__attribute__((destructor)) static void ReportLeaks(void) {
  if (logFd < 0) return;
  for (int fd = 3; fd < TrackedFds; ++fd) {
    if (!opened[fd] || fd == logFd || syscall(SYS_fcntl, fd, F_GETFD) < 0) continue;
    char line[64];
    const int n = snprintf(line, sizeof line, "0\tleaked\t%d\t\t0\t0\t0\t0\t0\n", fd);
    if (n > 0) syscall(SYS_write, logFd, line, (size_t)n);
  }
}

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }
#define REAL(name) ((__typeof__(&(name)))Next(#name))

// One counted call in progress.
typedef struct {
  long number;  // 0: not counted
  int injected;
} Call;

static Call Begin(const char* path, int fd) {
  Call call = {0, 0};
  if (disarmed) return call;
  if (!armed && path != NULL && armPath != NULL && strcmp(path, armPath) == 0) armed = 1;
  if (!armed || (path == NULL && fd >= 0 && fd <= 2)) return call;
  call.number = __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);  // a series has workers
  const int fails = call.number == failAt || EndsInSuffix(path);
  call.injected = fails ? (failError == 0 ? EIO : failError) : 0;
  return call;
}

static long End(Call call, const char* function, int fd, const char* path, long flags, long size,
                long result) {
  const int error = errno;
  if (call.number != 0 && logFd >= 0) {
    char line[1024];
    const int n = snprintf(line, sizeof line, "%ld\t%s\t%d\t%s\t%ld\t%ld\t%ld\t%d\t%d\n",
                           call.number, function, fd, path != NULL ? path : "", flags, size, result,
                           result < 0 ? error : 0, call.injected != 0);
    if (n > 0)
      syscall(SYS_write, logFd, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
  }
  errno = error;
  return result;
}

// The failure of a call that does nothing.
static long Fail(Call call) {
  errno = call.injected;
  return -1;
}

#define FAILS(call) ((call).injected > 0)

static int OpenAt(const char* function, int dirfd, const char* path, int flags, mode_t mode) {
  const Call call = Begin(path, -1);
  const int fd = FAILS(call) ? (int)Fail(call) : (int)syscall(SYS_openat, dirfd, path, flags, mode);
  if (call.number != 0) Track(fd, 1);
  return (int)End(call, function, -1, path, flags, 0, fd);
}

static mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(args, mode_t) : 0;
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenAt("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenAt("open", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenAt("open", dirfd, path, flags, mode);
}

static size_t Transfer(Call call, size_t size) {
  return call.injected == 0 && call.number == failAt && failError == ShortTransfer && size > 1
             ? size / 2
             : size;
}

ssize_t read(int fd, void* buffer, size_t size) {
  const Call call = Begin(NULL, fd);
  const ssize_t got = FAILS(call) ? Fail(call) : REAL(read)(fd, buffer, Transfer(call, size));
  return End(call, "read", fd, NULL, 0, (long)size, got);
}

ssize_t write(int fd, const void* bytes, size_t size) {
  const Call call = Begin(NULL, fd);
  const ssize_t put = FAILS(call) ? Fail(call) : REAL(write)(fd, bytes, Transfer(call, size));
  return End(call, "write", fd, NULL, 0, (long)size, put);
}

int close(int fd) {
  const Call call = Begin(NULL, fd);
  int result = REAL(close)(fd);  // the descriptor is gone whatever is reported
  Track(fd, 0);
  if (FAILS(call)) result = (int)Fail(call);
  return (int)End(call, "close", fd, NULL, 0, 0, result);
}

#define FD_CALL(function, ...)                                                      \
  const Call call = Begin(NULL, fd);                                                \
  const long result = FAILS(call) ? Fail(call) : (long)REAL(function)(__VA_ARGS__); \
  return End(call, #function, fd, NULL, 0, 0, result)

int fsync(int fd) { FD_CALL(fsync, fd); }
int fdatasync(int fd) { FD_CALL(fdatasync, fd); }
int ftruncate(int fd, off_t length) { FD_CALL(ftruncate, fd, length); }
int sync_file_range(int fd, off64_t offset, off64_t size, unsigned int flags) {
  FD_CALL(sync_file_range, fd, offset, size, flags);
}
int fchmod(int fd, mode_t mode) { FD_CALL(fchmod, fd, mode); }
int fstat(int fd, struct stat* info) { FD_CALL(fstat, fd, info); }
int flock(int fd, int operation) {
  const Call call = Begin(NULL, fd);
  const long result = FAILS(call) ? Fail(call) : (long)REAL(flock)(fd, operation);
  return (int)End(call, "flock", fd, NULL, operation, 0, result);
}
off_t lseek(int fd, off_t offset, int whence) { FD_CALL(lseek, fd, offset, whence); }

// Only the commands that make a descriptor are counted; the others pass.
int fcntl(int fd, int command, ...) {
  va_list args;
  va_start(args, command);
  const long argument = va_arg(args, long);
  va_end(args);
  if (command != F_DUPFD && command != F_DUPFD_CLOEXEC) {
    return (int)syscall(SYS_fcntl, fd, command, argument);
  }
  const Call call = Begin(NULL, fd);
  const long result = FAILS(call) ? Fail(call) : syscall(SYS_fcntl, fd, command, argument);
  if (call.number != 0) Track((int)result, 1);
  return (int)End(call, "fcntl", fd, NULL, command, 0, result);
}

#define PATH_CALL(function, path, ...)                                              \
  const Call call = Begin(path, -1);                                                \
  const long result = FAILS(call) ? Fail(call) : (long)REAL(function)(__VA_ARGS__); \
  return End(call, #function, -1, path, 0, 0, result)

int stat(const char* path, struct stat* info) { PATH_CALL(stat, path, path, info); }
int lstat(const char* path, struct stat* info) { PATH_CALL(lstat, path, path, info); }
ssize_t readlink(const char* path, char* target, size_t size) {
  PATH_CALL(readlink, path, path, target, size);
}
int unlink(const char* path) { PATH_CALL(unlink, path, path); }
int rename(const char* from, const char* to) { PATH_CALL(rename, from, from, to); }

ssize_t getrandom(void* bytes, size_t size, unsigned int flags) {
  const Call call = Begin(NULL, -1);
  const long result = FAILS(call) ? Fail(call) : (long)REAL(getrandom)(bytes, size, flags);
  return End(call, "getrandom", -1, NULL, flags, (long)size, result);
}
