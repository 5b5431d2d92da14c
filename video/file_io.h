#pragma once
// The video's bytes through FFmpeg's I/O contexts onto a file descriptor
// that the program holds (the temporary file it puts in place), so that
// FFmpeg opens no file by name.

extern "C" {
#include <libavformat/avio.h>
}

#include <cstdint>

namespace vazivirire1::video {

// A place in the file, for one I/O context; the errno of its first failed
// call is kept for the message.
struct FileCursor {
  int fd = -1;
  std::int64_t position = 0;
  int error = 0;
};

// An I/O context that writes (write true) or reads at cursor's place, with
// seeking; nullptr when out of memory. Freed by FreeFileContext.
AVIOContext* NewFileContext(FileCursor& cursor, bool write);
void FreeFileContext(AVIOContext*& context);

}  // namespace vazivirire1::video
