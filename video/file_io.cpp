/*
 * Connects FFmpeg's buffered I/O to a file descriptor through read, write and seek callbacks. Each
 * callback gets the FileCursor as its opaque pointer and works at the cursor's own position with
 * pread and pwrite. The descriptor's shared offset is thus never used, and a reading and a writing
 * cursor can work on one descriptor side by side.
 */
#include "video/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace vazivirire1::video {

namespace {

constexpr int BufferBytes = 1 << 16;

// Only the first errno is kept, as later failures often just follow from it.
int Failed(FileCursor& cursor, int error) {
  if (cursor.error == 0) cursor.error = error;
  return AVERROR(error);
}

int WritePacket(void* opaque, std::uint8_t* bytes, int size) {
  FileCursor& cursor = *static_cast<FileCursor*>(opaque);
  int done = 0;
  // pwrite may take only part of the bytes, so the loop goes on from where it stopped; a write of
  // 0 bytes counts as a full disk, which also keeps the loop from running forever.
  while (done < size) {
    const ssize_t n =
        ::pwrite(cursor.fd, bytes + done, static_cast<std::size_t>(size - done), cursor.position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(cursor, errno);
    if (n == 0) return Failed(cursor, ENOSPC);
    done += static_cast<int>(n);
    cursor.position += n;
  }
  return size;
}

int ReadPacket(void* opaque, std::uint8_t* bytes, int size) {
  FileCursor& cursor = *static_cast<FileCursor*>(opaque);
  ssize_t n;
  do {
    n = ::pread(cursor.fd, bytes, static_cast<std::size_t>(size), cursor.position);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Failed(cursor, errno);
  if (n == 0) return AVERROR_EOF;
  cursor.position += n;
  return static_cast<int>(n);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
  FileCursor& cursor = *static_cast<FileCursor*>(opaque);
  // The force flag may be combined with whence and would otherwise match no case below.
  whence &= ~AVSEEK_FORCE;
  std::int64_t size = 0;
  if (whence == AVSEEK_SIZE || whence == SEEK_END) {
    struct stat info;
    if (::fstat(cursor.fd, &info) != 0) return Failed(cursor, errno);
    size = info.st_size;
  }
  switch (whence) {
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      cursor.position = offset;
      break;
    case SEEK_CUR:
      cursor.position += offset;
      break;
    case SEEK_END:
      cursor.position = size + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  return cursor.position;
}

}  // namespace

AVIOContext* NewFileContext(FileCursor& cursor, bool write) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(BufferBytes));
  if (buffer == nullptr) return nullptr;
  // The context keeps cursor's address, so the cursor must outlive it.
  AVIOContext* context =
      avio_alloc_context(buffer, BufferBytes, write ? 1 : 0, &cursor, write ? nullptr : ReadPacket,
                         write ? WritePacket : nullptr, Seek);
  if (context == nullptr) av_free(buffer);
  return context;
}

void FreeFileContext(AVIOContext*& context) {
  if (context == nullptr) return;
  // avio_context_free leaves the buffer alone, so it goes first, taken from the context because
  // FFmpeg may have replaced it.
  av_freep(&context->buffer);
  avio_context_free(&context);
}

}  // namespace vazivirire1::video
