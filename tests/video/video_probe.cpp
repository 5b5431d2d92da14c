/*
 * Turns a video file into values a test can compare, by running ffprobe and ffmpeg through the
 * shell and parsing what they print. Both readers go through CommandOutput, which holds a
 * command's whole output in memory and throws if the command fails. Frames come out as strings of
 * equal size, which Psnr compares byte by byte.
 */
#include "video_probe.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace vazivirire1::testing {

namespace {

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  // A quote closes the string, stands escaped, then reopens it: it's becomes 'it'\''s'.
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string CommandOutput(const std::vector<std::string>& args) {
  std::string command;
  for (const std::string& arg : args) command += Quoted(arg) + " ";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Waits for the command to end; a nonzero status discards the output already read.
  if (::pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return out;
}

std::map<std::string, std::string> ProbeVideo(const std::string& file) {
  const std::string entries =
      "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames,color_space:"
      "format=duration,format_name";
  const std::string out =
      CommandOutput({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                     "-show_entries", entries, "-of", "default=noprint_wrappers=1", file});
  std::map<std::string, std::string> fields;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    // With the section wrappers off, only the key can tell these from the stream's fields.
    if (key == "duration" || key == "format_name") key = "format." + key;
    fields[key] = line.substr(equals + 1);
  }
  return fields;
}

std::vector<std::string> RgbFrames(const std::string& file, int width, int height) {
  const std::string bytes = CommandOutput(
      {"ffmpeg", "-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  const std::size_t size = static_cast<std::size_t>(width) * height * 3;
  // At 160x90 a frame is 43200 bytes; empty output passes and gives no frames.
  if (bytes.size() % size != 0) throw std::runtime_error(file + ": not frames of that size");
  std::vector<std::string> frames;
  for (std::size_t at = 0; at < bytes.size(); at += size) frames.push_back(bytes.substr(at, size));
  return frames;
}

double Psnr(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Where plain char is signed, 200 would read as -56 without the casts.
    const double d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    squares += d * d;
  }
  const double mse = squares / static_cast<double>(a.size());
  // Equal inputs would divide by zero; a mean square of 1 gives about 48.1 dB.
  return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace vazivirire1::testing
