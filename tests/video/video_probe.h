#pragma once
// A video the program wrote, read back by FFmpeg's own tools: ffprobe for
// what its stream says, ffmpeg for its frames' pixels.

#include <map>
#include <string>
#include <vector>

namespace vazivirire1::testing {

// Runs the command (arguments quoted for the shell) and returns its stdout;
// stderr goes to the test's.
std::string CommandOutput(const std::vector<std::string>& args);

// ffprobe's fields of the video stream of file (codec_name, width, height,
// pix_fmt, r_frame_rate, nb_read_frames, ...) and of its format (duration,
// as "format.duration").
std::map<std::string, std::string> ProbeVideo(const std::string& file);

// Every frame of file, or the one picture of a PNG, as 8-bit RGB bytes.
std::vector<std::string> RgbFrames(const std::string& file, int width, int height);

// Peak signal-to-noise ratio of b against a, in dB, over all channels.
double Psnr(const std::string& a, const std::string& b);

}  // namespace vazivirire1::testing
