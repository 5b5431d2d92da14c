// The video library's one entry: a VideoEncoder on FFmpeg's libraries,
// VP9 in WebM or H.264 in MP4, colours in BT.709 and the studio range, as
// players expect of a picture of this size.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "video/file_io.h"
#include "video/video_encoder.h"

namespace vazivirire1::video {

namespace {

// FFmpeg's last error line, for the message of a failure it returns as a
// bare code; nothing it logs reaches stderr.
std::mutex LogMutex;
std::string LastError;

void KeepErrors(void* /*context*/, int level, const char* format, va_list args) {
  if (level > AV_LOG_ERROR) return;
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  const std::lock_guard<std::mutex> lock(LogMutex);
  LastError = text;
}

struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FormatFree {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct FileContextFree {
  void operator()(AVIOContext* c) const { FreeFileContext(c); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Scale = std::unique_ptr<SwsContext, ScaleFree>;

struct ConvertedFrame final : VideoFrame {
  explicit ConvertedFrame(Frame frame) : frame(std::move(frame)) {}
  Frame frame;
};

// Things made once and used again, by one thread at a time each.
template <class Thing>
class Spares {
 public:
  Thing Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (things_.empty()) return nullptr;
    Thing thing = std::move(things_.back());
    things_.pop_back();
    return thing;
  }
  void Put(Thing thing) {
    const std::lock_guard<std::mutex> lock(mutex_);
    things_.push_back(std::move(thing));
  }

 private:
  std::mutex mutex_;
  std::vector<Thing> things_;
};

// Reads the file back for the muxer's second pass (the MP4 index moved to
// the front), through the program's descriptor rather than by name.
int OpenForReading(AVFormatContext* s, AVIOContext** pb, const char* /*url*/, int flags,
                   AVDictionary** /*options*/) {
  if ((flags & AVIO_FLAG_WRITE) != 0) return AVERROR(EPERM);
  auto* writing = static_cast<FileCursor*>(s->opaque);
  auto* cursor = new FileCursor{writing->fd, 0, 0};
  *pb = NewFileContext(*cursor, false);
  if (*pb == nullptr) {
    delete cursor;
    return AVERROR(ENOMEM);
  }
  return 0;
}

int CloseReading(AVFormatContext* s, AVIOContext* pb) {
  auto* cursor = static_cast<FileCursor*>(pb->opaque);
  auto* writing = static_cast<FileCursor*>(s->opaque);
  if (writing->error == 0) writing->error = cursor->error;
  FreeFileContext(pb);
  delete cursor;
  return 0;
}

class FfmpegEncoder final : public VideoEncoder {
 public:
  FfmpegEncoder(const VideoSettings& settings, int fd) {
    cursor_.fd = fd;
    const bool mp4 = settings.format == VideoFormat::Mp4;
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, mp4 ? "mp4" : "webm", nullptr));
    format_.reset(format);
    const AVCodec* codec = avcodec_find_encoder_by_name(mp4 ? "libx264" : "libvpx-vp9");
    if (codec == nullptr) Fail(std::string("no encoder ") + (mp4 ? "libx264" : "libvpx-vp9"));
    stream_ = avformat_new_stream(format_.get(), nullptr);
    codec_.reset(avcodec_alloc_context3(codec));
    if (stream_ == nullptr || !codec_) Fail("out of memory");
    AVCodecContext& c = *codec_;
    c.width = settings.width;
    c.height = settings.height;
    c.time_base = AVRational{1, settings.fps};
    c.framerate = AVRational{settings.fps, 1};
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    c.color_range = AVCOL_RANGE_MPEG;
    c.colorspace = AVCOL_SPC_BT709;
    c.color_primaries = AVCOL_PRI_BT709;
    c.color_trc = AVCOL_TRC_BT709;
    c.gop_size = 10 * settings.fps;
    // Threads enough to keep up with the drawing, without the memory of one
    // frame in flight for each of many processors.
    c.thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
    if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* options = nullptr;
    if (mp4) {
      // Thin lines and small text on a flat background: a low constant
      // rate factor keeps them; a fast preset keeps up with the drawing.
      av_dict_set(&options, "preset", "superfast", 0);
      av_dict_set(&options, "crf", "16", 0);
    } else {
      av_dict_set(&options, "deadline", "realtime", 0);
      av_dict_set(&options, "cpu-used", "8", 0);
      av_dict_set(&options, "crf", "24", 0);
      av_dict_set(&options, "b", "0", 0);
      av_dict_set(&options, "row-mt", "1", 0);
      av_dict_set(&options, "tile-columns", "4", 0);
    }
    const int opened = avcodec_open2(codec_.get(), codec, &options);
    av_dict_free(&options);
    Check(opened);
    Check(avcodec_parameters_from_context(stream_->codecpar, codec_.get()));
    stream_->time_base = c.time_base;
    stream_->avg_frame_rate = c.framerate;

    io_.reset(NewFileContext(cursor_, true));
    if (!io_) Fail("out of memory");
    format_->pb = io_.get();
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->opaque = &cursor_;
    format_->io_open = OpenForReading;
    format_->io_close2 = CloseReading;
    AVDictionary* muxOptions = nullptr;
    if (mp4) av_dict_set(&muxOptions, "movflags", "+faststart", 0);
    const int written = avformat_write_header(format_.get(), &muxOptions);
    av_dict_free(&muxOptions);
    Check(written);

    packet_.reset(av_packet_alloc());
    if (!packet_) Fail("out of memory");
  }

  ~FfmpegEncoder() override = default;
  FfmpegEncoder(const FfmpegEncoder&) = delete;
  FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

  std::unique_ptr<VideoFrame> Convert(const unsigned char* pixels, int stride) override {
    const AVCodecContext& c = *codec_;
    Frame frame = frames_.Take();
    if (!frame) {
      frame.reset(av_frame_alloc());
      if (!frame) Fail("out of memory");
      frame->format = c.pix_fmt;
      frame->width = c.width;
      frame->height = c.height;
      frame->color_range = c.color_range;
      frame->colorspace = c.colorspace;
      frame->color_primaries = c.color_primaries;
      frame->color_trc = c.color_trc;
      CheckFrame(av_frame_get_buffer(frame.get(), 0));
    }
    CheckFrame(av_frame_make_writable(frame.get()));
    Scale scale = scales_.Take();
    if (!scale) {
      scale.reset(sws_getContext(c.width, c.height, AV_PIX_FMT_BGR0, c.width, c.height,
                                 AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr,
                                 nullptr, nullptr));
      if (!scale) Fail("no conversion of the pixels");
      // Full-range RGB in, BT.709 studio range out.
      sws_setColorspaceDetails(scale.get(), sws_getCoefficients(SWS_CS_DEFAULT), 1,
                               sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    }
    const std::uint8_t* const planes[] = {pixels};
    const int strides[] = {stride};
    sws_scale(scale.get(), planes, strides, 0, c.height, frame->data, frame->linesize);
    scales_.Put(std::move(scale));
    return std::make_unique<ConvertedFrame>(std::move(frame));
  }

  void AddFrame(std::unique_ptr<VideoFrame> converted) override {
    Frame frame = std::move(dynamic_cast<ConvertedFrame&>(*converted).frame);
    frame->pts = count_++;
    Encode(frame.get());
    // The encoder copied the pixels or holds a reference of its own.
    frames_.Put(std::move(frame));
  }

  void Finish() override {
    Encode(nullptr);
    Check(av_write_trailer(format_.get()));
    avio_flush(io_.get());
    if (cursor_.error != 0) ThrowFileError(cursor_.error);
  }

 private:
  // Hands frame (nullptr: the end) to the encoder and writes every packet
  // it gives back.
  void Encode(const AVFrame* frame) {
    Check(avcodec_send_frame(codec_.get(), frame));
    for (;;) {
      const int received = avcodec_receive_packet(codec_.get(), packet_.get());
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
      Check(received);
      packet_->duration = 1;
      av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      Check(av_interleaved_write_frame(format_.get(), packet_.get()));
    }
  }

  // A failure of the file, by its errno, or of the encoder.
  void Check(int result) const {
    if (result >= 0) return;
    if (cursor_.error != 0) ThrowFileError(cursor_.error);
    std::string detail;
    {
      const std::lock_guard<std::mutex> lock(LogMutex);
      detail = LastError;
    }
    if (detail.empty()) {
      char text[AV_ERROR_MAX_STRING_SIZE];
      av_strerror(result, text, sizeof text);
      detail = text;
    }
    Fail(detail);
  }

  // A failure of a frame's memory, on any thread.
  static void CheckFrame(int result) {
    if (result >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, text, sizeof text);
    Fail(text);
  }

  [[noreturn]] static void Fail(const std::string& detail) {
    throw std::runtime_error("Cannot encode the video: " + detail);
  }

  FileCursor cursor_;
  // The muxer goes before the I/O context it writes through.
  std::unique_ptr<AVIOContext, FileContextFree> io_;
  std::unique_ptr<AVFormatContext, FormatFree> format_;
  AVStream* stream_ = nullptr;  // owned by format_
  std::unique_ptr<AVCodecContext, CodecFree> codec_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  std::int64_t count_ = 0;  // frames encoded
  Spares<Frame> frames_;
  Spares<Scale> scales_;
};

}  // namespace

}  // namespace vazivirire1::video

extern "C" __attribute__((visibility("default"))) std::unique_ptr<vazivirire1::video::VideoEncoder>
vzv_open_video(const vazivirire1::video::VideoSettings& settings, int fd) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_callback(vazivirire1::video::KeepErrors); });
  return std::make_unique<vazivirire1::video::FfmpegEncoder>(settings, fd);
}

// The entry has the type the program looks it up as.
static_assert(std::is_same_v<decltype(&vzv_open_video), vazivirire1::video::OpenVideoEntry>);
