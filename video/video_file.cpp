/*
 * Writes a video into a temporary file and puts it under its final name only once it is complete.
 * VideoFile passes pictures to the encoder, which writes through the temporary file's descriptor,
 * and ties runtime errors to the video's name. Meanwhile PendingTemp keeps the temporary name
 * where a signal handler can reach it. Finish publishes the file; failure or destruction before
 * that discards it.
 */
#include "video/video_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <stdexcept>

#include "files/file_failure.h"

namespace vazivirire1::video {

namespace {

// The temporary video while it is written, for the signal handler. (A
// signal that cannot be caught, kill -9, leaves it, as it leaves any run's.)
char PendingName[PATH_MAX];
// Of a type that a signal handler may read; PendingName is valid while this is 1.
volatile sig_atomic_t NamePending = 0;
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Makes only calls that are allowed in a signal handler. Raising the signal again under its
// default action lets the parent process see which signal ended the run.
extern "C" void RemoveTempAndEnd(int signal) {
  if (NamePending != 0) ::unlink(PendingName);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

std::optional<VideoFormat> VideoFormatOf(const std::string& name) {
  auto endsWith = [&](const std::string& ending) {
    // A bare ".mp4" has 4 characters, no more than its ending, and so names no format.
    if (name.size() <= ending.size()) return false;
    for (std::size_t k = 0; k < ending.size(); ++k) {
      const char c = name[name.size() - ending.size() + k];
      if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[k]) return false;
    }
    return true;
  };
  if (endsWith(".webm")) return VideoFormat::WebM;
  if (endsWith(".mp4")) return VideoFormat::Mp4;
  return std::nullopt;
}

VideoSettings SettingsFor(VideoFormat format, int width, int height, int fps) {
  // An odd side grows by one, 641 to 642, while an even one stays.
  if (format == VideoFormat::Mp4) {
    width += width % 2;
    height += height % 2;
  }
  return {format, width, height, fps};
}

// The handlers of the ending signals while the temporary file is ours.
class VideoFile::PendingTemp {
 public:
  explicit PendingTemp(const std::string& temp) {
    // There is room for one name only. When nothing is installed here, installed_ stays false and
    // the destructor leaves the handlers and the flag of another instance alone.
    if (temp.empty() || temp.size() >= sizeof PendingName || NamePending != 0) return;
    // The name, with its final zero, must be complete before the flag is set, and both before a
    // handler can run.
    std::memcpy(PendingName, temp.c_str(), temp.size() + 1);
    NamePending = 1;
    struct sigaction action {};
    action.sa_handler = RemoveTempAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < std::size(EndingSignals); ++k) {
      ::sigaction(EndingSignals[k], &action, &earlier_[k]);
    }
    installed_ = true;
  }
  ~PendingTemp() {
    if (!installed_) return;
    NamePending = 0;
    for (std::size_t k = 0; k < std::size(EndingSignals); ++k) {
      ::sigaction(EndingSignals[k], &earlier_[k], nullptr);
    }
  }
  PendingTemp(const PendingTemp&) = delete;
  PendingTemp& operator=(const PendingTemp&) = delete;

 private:
  bool installed_ = false;
  struct sigaction earlier_[std::size(EndingSignals)]{};
};

VideoFile::VideoFile(const std::string& name, OpenVideoEntry open, const VideoSettings& settings)
    // A video is only ever replaced whole: one that cannot be is refused.
    : name_(name), file_(name, false, InPlace::Refused) {
  pending_ = std::make_unique<PendingTemp>(file_.TempName());
  try {
    encoder_ = open(settings, file_.Lines().Descriptor());
  } catch (const std::runtime_error& failure) {
    // The destructor does not run for an object whose constructor throws, so the clean-up is done
    // here.
    Discard();
    ThrowInFile(failure, name_);
  }
}

VideoFile::~VideoFile() { Discard(); }

std::unique_ptr<VideoFrame> VideoFile::Convert(const unsigned char* pixels, int stride) {
  try {
    return encoder_->Convert(pixels, stride);
  } catch (const std::runtime_error& failure) {
    ThrowInFile(failure, name_);
  }
}

void VideoFile::AddFrame(std::unique_ptr<VideoFrame> frame) {
  try {
    encoder_->AddFrame(std::move(frame));
  } catch (const std::runtime_error& failure) {
    ThrowInFile(failure, name_);
  }
}

void VideoFile::Finish() {
  try {
    // The encoder's last bytes must be written before the file closes, and the file closed before
    // it is published. done_ is set last, so that a failure in any step still discards.
    encoder_->Finish();
    file_.Close();
    pending_.reset();  // the name is no longer ours to remove
    file_.Publish();
    done_ = true;
  } catch (const std::runtime_error& failure) {
    Discard();
    ThrowInFile(failure, name_);
  }
}

void VideoFile::Discard() noexcept {
  if (done_) return;
  // The handlers stay until the file is discarded, so that a signal in between still removes it.
  file_.Discard();
  pending_.reset();
}

}  // namespace vazivirire1::video
