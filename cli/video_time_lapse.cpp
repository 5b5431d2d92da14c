#include "cli/video_time_lapse.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "files/file_failure.h"
#include "files/line_file_replacement.h"
#include "files/ordered_pool.h"

namespace vazivirire1::cli {

namespace {

VideoLibrary Library = nullptr;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

struct VideoFrameWork {
  std::unique_ptr<video::VideoFrame> frame;
  std::vector<std::string> missing;
  std::string failure;
  std::exception_ptr other;  // anything else, passed on as it is
};

// The image of each worker, which its frames are drawn on in turn.
Surface& CanvasOf(std::vector<Surface>& canvases, unsigned worker, const video::VideoSettings& v) {
  Surface& canvas = canvases[worker];
  if (!canvas) canvas.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, v.width, v.height));
  return canvas;
}

void CheckDrawing(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("Cannot draw the chart: ") +
                             cairo_status_to_string(status));
  }
}

// Frame i drawn on the worker's image and converted there for the encoder.
VideoFrameWork DrawFrame(const VideoLapse& lapse, video::VideoEncoder& encoder,
                         std::vector<Surface>& canvases, std::size_t i, unsigned worker) {
  VideoFrameWork work;
  try {
    cairo_surface_t* image = CanvasOf(canvases, worker, lapse.settings).get();
    CheckDrawing(cairo_surface_status(image));
    cairo_t* cr = cairo_create(image);
    try {
      work.missing = lapse.draw(cr, i, worker);
    } catch (...) {
      cairo_destroy(cr);
      throw;
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    CheckDrawing(status);
    cairo_surface_flush(image);
    work.frame =
        encoder.Convert(cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image));
  } catch (const std::runtime_error& failure) {
    work.failure = MessageNamingFile(failure);
  } catch (...) {
    work.other = std::current_exception();
  }
  return work;
}

// The temporary video while it is written, removed when the run is ended by
// a signal that can be caught: Ctrl-C, kill, a terminal that closes. (One
// that cannot, kill -9, leaves it, as it leaves any run's.)
char PendingTemp[PATH_MAX];
volatile sig_atomic_t TempPending = 0;
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTempAndEnd(int signal) {
  if (TempPending != 0) ::unlink(PendingTemp);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& temp) {
    if (temp.empty() || temp.size() >= sizeof PendingTemp) return;
    std::memcpy(PendingTemp, temp.c_str(), temp.size() + 1);
    TempPending = 1;
    struct sigaction action {};
    action.sa_handler = RemoveTempAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < std::size(EndingSignals); ++k) {
      ::sigaction(EndingSignals[k], &action, &earlier_[k]);
    }
    installed_ = true;
  }
  ~RemovedOnSignal() { Release(); }
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // Before the file is put in place or removed: the name is no longer ours.
  void Release() {
    TempPending = 0;
    if (!installed_) return;
    for (std::size_t k = 0; k < std::size(EndingSignals); ++k) {
      ::sigaction(EndingSignals[k], &earlier_[k], nullptr);
    }
    installed_ = false;
  }

 private:
  bool installed_ = false;
  struct sigaction earlier_[std::size(EndingSignals)]{};
};

// Frames drawn ahead of the one the encoder takes, beyond one a worker.
constexpr std::size_t FramesAhead = 2;

}  // namespace

void SetVideoLibrary(VideoLibrary library) { Library = library; }

video::OpenVideoEntry OpenVideoLibrary() {
  if (Library == nullptr) throw std::runtime_error("this program writes no video");
  return Library();
}

VideoLapseResult RunVideoLapse(const VideoLapse& lapse) {
  VideoLapseResult result;
  std::unique_ptr<LineFileReplacement> file;
  try {
    // A video is only ever replaced whole: one that cannot be is refused.
    file = std::make_unique<LineFileReplacement>(lapse.name, false, InPlace::Refused);
    RemovedOnSignal removed(file->TempName());
    const std::unique_ptr<video::VideoEncoder> encoder =
        lapse.open(lapse.settings, file->Lines().Descriptor());
    std::vector<Surface> canvases(lapse.workers);
    OrderedPool<VideoFrameWork> pool(0, lapse.frames, lapse.workers + FramesAhead, lapse.workers,
                                     [&](std::size_t i, unsigned worker) {
                                       return DrawFrame(lapse, *encoder, canvases, i, worker);
                                     });
    for (std::size_t i = 0; i < lapse.frames; ++i) {
      VideoFrameWork frame = pool.Take(i);
      if (frame.other) std::rethrow_exception(frame.other);
      if (!frame.frame) {
        pool.Stop();
        removed.Release();
        file->Discard();
        result.failed = true;
        result.frameFailed = true;
        result.failedFrame = i;
        result.failure = frame.failure;
        return result;
      }
      if (i == 0) result.missing = std::move(frame.missing);
      encoder->AddFrame(std::move(frame.frame));
      pool.InPlaceBefore(i + 1);
      if (lapse.encoded) lapse.encoded(i + 1);
    }
    encoder->Finish();
    file->Close();
    removed.Release();
    file->Publish();
  } catch (const std::runtime_error& failure) {
    if (file) file->Discard();
    result.failed = true;
    try {
      ThrowInFile(failure, lapse.name);
    } catch (const std::exception& named) {
      result.failure = MessageNamingFile(named);
    }
  } catch (...) {
    if (file) file->Discard();
    throw;
  }
  return result;
}

}  // namespace vazivirire1::cli
