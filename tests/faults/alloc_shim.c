/* Preloaded into a run to make every allocation above VZV_ALLOC_LIMIT bytes
 * fail, as it would under a memory limit, while small ones go on. */
#include <errno.h>
#include <stdlib.h>

/* glibc's own allocator, which the shim hands every allowed request to. */
extern void* __libc_malloc(size_t size);             /* NOLINT(bugprone-reserved-identifier) */
extern void* __libc_realloc(void* old, size_t size); /* NOLINT(bugprone-reserved-identifier) */

static size_t Limit(void) {
  static size_t limit;
  if (limit == 0) {
    const char* text = getenv("VZV_ALLOC_LIMIT");
    limit = text != NULL ? (size_t)strtoull(text, NULL, 10) : (size_t)-1;
  }
  return limit;
}

void* malloc(size_t size) {
  if (size > Limit()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_malloc(size);
}

void* realloc(void* old, size_t size) {
  if (size > Limit()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_realloc(old, size);
}
