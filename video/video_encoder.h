#pragma once
// A video of pictures drawn one after the other, encoded by FFmpeg's
// libraries. Those pull in a whole codec stack, so they live in a library of
// their own (video.so, beside the window library), which the program opens
// only when a video is asked for: this header is what both sides know of it.

#include <memory>

namespace vazivirire1::video {

enum class VideoFormat {
  WebM,  // VP9
  Mp4,   // H.264 in yuv420p, the index at the front
};

struct VideoSettings {
  VideoFormat format = VideoFormat::WebM;
  int width = 0;  // of the pictures; even for an MP4 (H.264 in yuv420p needs it)
  int height = 0;
  int fps = 25;  // frames a second
};

// A picture converted for the encoder.
class VideoFrame {
 public:
  virtual ~VideoFrame() = default;
};

// Frame k of the video shows for 1/fps seconds from k/fps. Every failure
// throws std::runtime_error: the file layer's message for a write that
// fails, otherwise the encoder's.
class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;

  // Converts a picture, as cairo's RGB24 images hold it (32 bits a pixel,
  // the native-endian 0xXXRRGGBB, stride bytes from row to row), into a
  // frame for AddFrame. Safe on several threads at once, so that workers
  // convert while the encoder encodes.
  virtual std::unique_ptr<VideoFrame> Convert(const unsigned char* pixels, int stride) = 0;

  // Encodes the next frame (one that Convert made).
  virtual void AddFrame(std::unique_ptr<VideoFrame> frame) = 0;

  // Writes what the encoder still holds and the file's end (for an MP4, the
  // index, moved to the front).
  virtual void Finish() = 0;
};

// Starts a video written into fd, a regular file open for reading and
// writing, from its start; fd stays the caller's. Throws as the encoder.
using OpenVideoEntry = std::unique_ptr<VideoEncoder> (*)(const VideoSettings& settings, int fd);
inline constexpr const char* OpenVideoEntryName = "vzv_open_video";

// Opens the video library (once) and finds its entry; throws
// std::runtime_error when it cannot. The program knows where the library
// lies and hands this to whatever writes a video.
using VideoLibrary = OpenVideoEntry (*)();

}  // namespace vazivirire1::video
