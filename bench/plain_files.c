/* The file system's share of a series: creates N line files the way a
 * series puts them in place, with no conversion at all. For each file: a look
 * at the target, a test open of an existing one for writing, a hidden
 * temporary file created exclusively beside it (random name, the target's
 * mode), the bytes written and their write-back started; in batches of 32:
 * an fsync of each temporary file, the renames in order, one fsync of the
 * folder. For the benchmarks only.
 *
 *   plain_files N CONTENT PATTERN   (PATTERN holds %d, replaced by 0..N-1) */

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

enum { Batch = 32 };

static void Fail(const char* what) {
  perror(what);
  exit(1);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: plain_files N CONTENT PATTERN\n");
    return 2;
  }
  const int count = atoi(argv[1]);
  FILE* in = fopen(argv[2], "rb");
  if (!in) Fail(argv[2]);
  static char content[1 << 22];
  const size_t size = fread(content, 1, sizeof content, in);
  fclose(in);

  int fds[Batch];
  char temps[Batch][4096];
  char targets[Batch][4096];
  int used = 0;
  for (int i = 0; i < count; ++i) {
    char* target = targets[used];
    snprintf(target, sizeof targets[used], argv[3], i);
    struct stat info;
    const int exists = lstat(target, &info) == 0;
    if (exists) {
      const int test = open(target, O_WRONLY | O_CLOEXEC);
      if (test < 0) Fail(target);
      close(test);
    }
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != (ssize_t)sizeof random) Fail("getrandom");
    const char* slash = strrchr(target, '/');
    const int folderLength = slash ? (int)(slash - target + 1) : 0;
    snprintf(temps[used], sizeof temps[used], "%.*s.%s.%02x%02x%02x.tmp", folderLength, target,
             target + folderLength, random[0], random[1], random[2]);
    const int fd = open(temps[used], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Fail(temps[used]);
    if (exists && fchmod(fd, info.st_mode & 07777) != 0) Fail("fchmod");
    if (write(fd, content, size) != (ssize_t)size) Fail("write");
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    fds[used++] = fd;
    if (used < Batch && i + 1 < count) continue;
    for (int k = 0; k < used; ++k) {
      if (fsync(fds[k]) != 0 || close(fds[k]) != 0) Fail("fsync");
    }
    for (int k = 0; k < used; ++k) {
      if (rename(temps[k], targets[k]) != 0) Fail("rename");
    }
    char folder[4096];
    snprintf(folder, sizeof folder, "%.*s", folderLength ? folderLength : 1,
             folderLength ? target : ".");
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) Fail(folder);
    close(dir);
    used = 0;
  }
  return 0;
}
