#pragma once
// A time-lapse as one video: its frames drawn on workers, a few at a time,
// handed to the encoder in the order of the epochs, into a temporary file
// beside the video that takes its place when the video is complete.

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "video/video_encoder.h"

namespace vazivirire1::cli {

// Set by the program, which knows where the video library lies.
void SetVideoLibrary(video::VideoLibrary library);

// The entry, or throws as VideoLibrary (also when the program set none).
video::OpenVideoEntry OpenVideoLibrary();

struct VideoLapse {
  std::string name;  // the video, as the user named it
  video::OpenVideoEntry open = nullptr;
  video::VideoSettings settings;
  std::size_t frames = 0;
  unsigned workers = 1;
  // Paints every pixel of frame i on cr (an RGB24 image of the settings'
  // size) on the worker numbered worker, and returns the messages of the
  // stars it left out. Throws std::runtime_error with the user's message.
  std::function<std::vector<std::string>(cairo_t* cr, std::size_t i, unsigned worker)> draw;
  // Called on the calling thread with the count of frames encoded so far.
  std::function<void(std::size_t)> encoded;
};

struct VideoLapseResult {
  bool failed = false;
  bool frameFailed = false;          // a frame failed to draw, not the video to be written
  std::size_t failedFrame = 0;       // that frame
  std::string failure;               // the message; a file's is "FILE: MESSAGE"
  std::vector<std::string> missing;  // of the first frame
};

// Writes the video; on a failure the earlier file is as it was and no
// temporary file is left.
VideoLapseResult RunVideoLapse(const VideoLapse& lapse);

}  // namespace vazivirire1::cli
