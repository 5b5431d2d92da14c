#pragma once
// A video being written: its encoder (from the video library) writing into
// a temporary file beside the video, which takes the video's place only when
// it is complete, as any picture is replaced. A run ended by a signal that
// can be caught (Ctrl-C, kill, a terminal that closes) removes the temporary
// file before it ends.

#include <memory>
#include <optional>
#include <string>

#include "files/line_file_replacement.h"
#include "video/video_encoder.h"

namespace vazivirire1::video {

// The format a file name asks for by its ending, ".webm" or ".mp4" (case
// ignored, after at least one other character); none for any other name.
std::optional<VideoFormat> VideoFormatOf(const std::string& name);

// The size of a video of pictures of width x height: an MP4's odd side one
// pixel larger (H.264 in yuv420p takes even sides only).
VideoSettings SettingsFor(VideoFormat format, int width, int height, int fps);

class VideoFile {
 public:
  // Refuses what a picture's replacement refuses (NoReplacementMessage where
  // no new file may be made beside it), then starts the encoder from open.
  // Every failure throws std::runtime_error tied to name.
  VideoFile(const std::string& name, OpenVideoEntry open, const VideoSettings& settings);
  ~VideoFile();  // Discard, unless Finish put the video in place
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  // Safe on several threads at once (VideoEncoder::Convert).
  std::unique_ptr<VideoFrame> Convert(const unsigned char* pixels, int stride);
  void AddFrame(std::unique_ptr<VideoFrame> frame);

  // Ends the video and puts it in place, durable.
  void Finish();

  // Removes the temporary file; the earlier video stays as it was.
  void Discard() noexcept;

 private:
  class PendingTemp;

  std::string name_;
  LineFileReplacement file_;
  std::unique_ptr<PendingTemp> pending_;
  std::unique_ptr<VideoEncoder> encoder_;
  bool done_ = false;
};

}  // namespace vazivirire1::video
