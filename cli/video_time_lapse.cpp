/*
 * Makes a video from frames drawn in parallel and encoded in order. Workers run DrawFrame, which
 * paints on the worker's own canvas and converts the pixels; RunVideoLapse takes the results by
 * index on the calling thread and feeds them to the VideoFile. Failures on a worker travel back
 * inside VideoFrameWork, so the first failing frame in order is the one reported. The program must
 * call SetVideoLibrary before OpenVideoLibrary can succeed.
 */
#include "cli/video_time_lapse.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "chart/cairo_handles.h"
#include "files/file_failure.h"
#include "files/ordered_pool.h"
#include "video/video_file.h"

namespace vazivirire1::cli {

namespace {

// Null until SetVideoLibrary is called, which OpenVideoLibrary reports as a program without video.
video::VideoLibrary Library = nullptr;

using chart::Surface;

// What a worker hands back for one frame: a null frame means it failed, with either failure or
// other saying why.
struct VideoFrameWork {
  std::unique_ptr<video::VideoFrame> frame;
  std::vector<std::string> missing;
  std::string failure;
  std::exception_ptr other;  // anything else, passed on as it is
};

// The image of each worker, which its frames are drawn on in turn.
Surface& CanvasOf(std::vector<Surface>& canvases, unsigned worker, const video::VideoSettings& v) {
  // Each worker touches just its own slot of a vector sized beforehand, so no lock is needed. The
  // image is made on first use and then reused.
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
VideoFrameWork DrawFrame(const VideoLapse& lapse, video::VideoFile& video,
                         std::vector<Surface>& canvases, std::size_t i, unsigned worker) {
  VideoFrameWork work;
  try {
    cairo_surface_t* image = CanvasOf(canvases, worker, lapse.settings).get();
    // Cairo reports a failed creation through the surface's status and not by a null pointer, so
    // it is checked before drawing.
    CheckDrawing(cairo_surface_status(image));
    const chart::Context cr(cairo_create(image));
    work.missing = lapse.draw(cr.get(), i, worker);
    CheckDrawing(cairo_status(cr.get()));
    // Cairo requires a flush before the pixels are read directly, or pending drawing could be
    // missing from them.
    cairo_surface_flush(image);
    work.frame =
        video.Convert(cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image));
  } catch (const std::runtime_error& failure) {
    work.failure = MessageNamingFile(failure);
  } catch (...) {
    work.other = std::current_exception();
  }
  return work;
}

// Frames drawn ahead of the one the encoder takes, beyond one a worker.
constexpr std::size_t FramesAhead = 2;

}  // namespace

void SetVideoLibrary(video::VideoLibrary library) { Library = library; }

video::OpenVideoEntry OpenVideoLibrary() {
  if (Library == nullptr) throw std::runtime_error("this program writes no video");
  return Library();
}

VideoLapseResult RunVideoLapse(const VideoLapse& lapse) {
  VideoLapseResult result;
  try {
    video::VideoFile video(lapse.name, lapse.open, lapse.settings);
    std::vector<Surface> canvases(lapse.workers);
    // Declared after video and canvases, so it is destroyed before them: its workers use both by
    // reference, also when an early return or an exception leaves this block.
    OrderedPool<VideoFrameWork> pool(0, lapse.frames, lapse.workers + FramesAhead, lapse.workers,
                                     [&](std::size_t i, unsigned worker) {
                                       return DrawFrame(lapse, video, canvases, i, worker);
                                     });
    for (std::size_t i = 0; i < lapse.frames; ++i) {
      VideoFrameWork frame = pool.Take(i);
      // Rethrown on the calling thread. Unless it is a std::runtime_error, it passes the catch
      // below and leaves this function.
      if (frame.other) std::rethrow_exception(frame.other);
      if (!frame.frame) {
        result.failed = true;
        result.frameFailed = true;
        result.failedFrame = i;
        result.failure = frame.failure;
        return result;  // the video discarded, once the pool has stopped
      }
      if (i == 0) result.missing = std::move(frame.missing);
      video.AddFrame(std::move(frame.frame));
      // Comes after AddFrame has been given frame i, so the pool is told of progress in frame
      // order.
      pool.InPlaceBefore(i + 1);
      if (lapse.encoded) lapse.encoded(i + 1);
    }
    pool.Stop();
    video.Finish();
  } catch (const std::runtime_error& failure) {
    // Here frameFailed stays false, which tells the caller that the video failed and not the
    // drawing of a frame.
    result.failed = true;
    result.failure = MessageNamingFile(failure);
  }
  return result;
}

}  // namespace vazivirire1::cli
