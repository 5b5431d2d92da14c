// The PNG of a chart: the sample's whole sky at 2000 (1600x900) and the
// chart of an empty figure file, each encoded into memory with every row
// filter, zlib level and strategy measured here (the processor's time), and
// beside them cairo's own PNG writer on the same pixels. Then the chosen
// encoding, the stored (uncompressed) one and cairo's writer each written to
// a file in the benchmark inputs' folder and made durable (fsync), as a
// chart is (the time on the clock). The counter "bytes" is the PNG's size.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench_inputs.h"
#include "catalogue/star_table.h"
#include "chart/chart_drawing.h"
#include "chart/chart_title.h"
#include "chart/png_encoder.h"
#include "chart/sky_figures.h"

namespace vazivirire1::bench {
namespace {

constexpr int Width = 1600;
constexpr int Height = 900;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The chart of figure (the sample's catalogue) as chart draws it.
Surface Chart(const std::string& figure) {
  chart::SkyRequest request;
  request.figure = figure;
  request.catalogue = VZV_SAMPLE_DIR "/vlt_xhip_hr.dat";
  request.epoch = "2000";
  const auto table = std::make_unique<StarTable>();
  const chart::SkyFigures sky = chart::GatherSkyFigures(request, *table);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height));
  cairo_t* cr = cairo_create(surface.get());
  chart::DrawChart(cr, sky, chart::ChartView::Sky(Width, Height), chart::ChartTitle(request));
  cairo_destroy(cr);
  return surface;
}

const Surface& Pixels(bool empty) {
  static const Surface sky = Chart(VZV_SAMPLE_DIR "/DefaultConstL.txt");
  static const Surface none = [] {
    const std::string name = (InputFolder() / "empty_figures.txt").string();
    close(open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    return Chart(name);
  }();
  return empty ? none : sky;
}

// A file written as a chart is: written whole, then fsync.
class DurableFile {
 public:
  DurableFile() : fd_(open(Name().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
  ~DurableFile() {
    fsync(fd_);
    close(fd_);
  }
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;
  bool Write(std::string_view bytes) {
    bytes_ += bytes.size();
    return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  std::size_t Bytes() const { return bytes_; }
  static std::string Name() { return (InputFolder() / "png_probe.png").string(); }

 private:
  int fd_;
  std::size_t bytes_ = 0;
};

chart::PngEncoding Encoding(const benchmark::State& state) {
  return {static_cast<chart::PngFilter>(state.range(1)), static_cast<int>(state.range(2)),
          static_cast<int>(state.range(3))};
}

// cairo's writer: every filter tried on every row, zlib's default level.
template <class Sink>
void CairoPng(cairo_surface_t* pixels, Sink& sink) {
  cairo_surface_write_to_png_stream(
      pixels,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<Sink*>(closure)->Write(
            std::string_view(reinterpret_cast<const char*>(data), length));
        return CAIRO_STATUS_SUCCESS;
      },
      &sink);
}

struct MemorySink {
  std::string bytes;
  bool Write(std::string_view piece) {
    bytes.append(piece);
    return true;
  }
};

// Args: empty figure file (0 or 1), filter (0-4), zlib level, strategy.
void BM_PngEncoding(benchmark::State& state) {
  const Surface& pixels = Pixels(state.range(0) != 0);
  const chart::PngEncoding encoding = Encoding(state);
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemorySink sink;
    chart::EncodePng(pixels.get(), encoding, [&](std::string_view piece) { sink.Write(piece); });
    bytes = sink.bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void EncodingArgs(benchmark::internal::Benchmark* b) {
  for (int empty : {0, 1}) {
    for (int filter = 0; filter <= 4; ++filter) {
      for (int level : {1, 2, 3, 6}) {
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE}) {
          b->Args({empty, filter, level, strategy});
        }
      }
    }
    b->Args({empty, 0, 0, Z_DEFAULT_STRATEGY});  // stored, not compressed
  }
  b->ArgNames({"empty", "filter", "level", "strategy"});
}
BENCHMARK(BM_PngEncoding)->Apply(EncodingArgs)->Unit(benchmark::kMillisecond);

// Arg: empty figure file (0 or 1).
void BM_CairoPngEncoding(benchmark::State& state) {
  const Surface& pixels = Pixels(state.range(0) != 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemorySink sink;
    CairoPng(pixels.get(), sink);
    bytes = sink.bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CairoPngEncoding)->Arg(0)->Arg(1)->ArgName("empty")->Unit(benchmark::kMillisecond);

// Args as BM_PngEncoding; the file made durable.
void BM_PngFile(benchmark::State& state) {
  const Surface& pixels = Pixels(state.range(0) != 0);
  const chart::PngEncoding encoding = Encoding(state);
  std::size_t bytes = 0;
  for (auto _ : state) {
    DurableFile file;
    chart::EncodePng(pixels.get(), encoding, [&](std::string_view piece) { file.Write(piece); });
    bytes = file.Bytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  unlink(DurableFile::Name().c_str());
}
BENCHMARK(BM_PngFile)
    ->Args({0, static_cast<int>(chart::ChartPngEncoding.filter), chart::ChartPngEncoding.level,
            chart::ChartPngEncoding.strategy})
    ->Args({0, 0, 0, Z_DEFAULT_STRATEGY})
    ->ArgNames({"empty", "filter", "level", "strategy"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_CairoPngFile(benchmark::State& state) {
  const Surface& pixels = Pixels(false);
  std::size_t bytes = 0;
  for (auto _ : state) {
    DurableFile file;
    CairoPng(pixels.get(), file);
    bytes = file.Bytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  unlink(DurableFile::Name().c_str());
}
BENCHMARK(BM_CairoPngFile)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vazivirire1::bench
