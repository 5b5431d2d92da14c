// The chart's PNG encoder: for every row filter and a few zlib settings, the
// PNG decodes (by cairo, as a viewer would) to exactly the pixels drawn; a
// picture of uneven colours, one pixel wide and one high as well, so that
// every predictor meets its edges.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/png_encoder.h"
#include "support/row_name.h"

namespace vazivirire1::testing {
namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// Pixels whose channels change unevenly from pixel to pixel and row to row,
// so that each predictor's wrap-around arithmetic is exercised.
Surface Noise(int width, int height) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      row[x] = (x % 7 == 0 ? seed : 0x00fafafau - static_cast<std::uint32_t>(x * y)) & 0x00ffffffu;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// The pixels of a PNG held in memory, decoded by cairo.
Surface Decoded(const std::string& png) {
  struct Reader {
    std::string_view rest;
  } reader{png};
  return Surface(cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto& r = *static_cast<Reader*>(closure);
        if (r.rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r.rest.data(), length);
        r.rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
      },
      &reader));
}

std::vector<std::uint32_t> Pixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0x00ffffffu);
  }
  return pixels;
}

struct EncodingRow {
  std::string name;
  chart::PngEncoding encoding;
  friend void PrintTo(const EncodingRow& row, std::ostream* out) { *out << row.name; }
};

class PngEncoderTest : public ::testing::TestWithParam<EncodingRow> {};

TEST_P(PngEncoderTest, DecodesToThePixelsDrawn) {
  for (const auto& [width, height] : {std::pair{37, 23}, std::pair{1, 5}, std::pair{6, 1}}) {
    const Surface drawn = Noise(width, height);
    std::string png;
    chart::EncodePng(drawn.get(), GetParam().encoding,
                     [&](std::string_view piece) { png.append(piece); });
    const Surface read = Decoded(png);
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS) << width << "x" << height;
    EXPECT_EQ(cairo_image_surface_get_format(read.get()), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(Pixels(read.get()), Pixels(drawn.get())) << width << "x" << height;
  }
}

const EncodingRow EncodingRows[] = {
    {"chart's own", chart::ChartPngEncoding},
    {"none stored", {chart::PngFilter::None, 0, Z_DEFAULT_STRATEGY}},
    {"sub", {chart::PngFilter::Sub, 6, Z_DEFAULT_STRATEGY}},
    {"up", {chart::PngFilter::Up, 1, Z_RLE}},
    {"average", {chart::PngFilter::Average, 9, Z_FILTERED}},
    {"paeth", {chart::PngFilter::Paeth, 3, Z_DEFAULT_STRATEGY}},
};

INSTANTIATE_TEST_SUITE_P(Encodings, PngEncoderTest, ::testing::ValuesIn(EncodingRows), RowName());

// A picture larger than one IDAT chunk, stored: several chunks, in order.
TEST(PngEncoder, ManyChunks) {
  const Surface drawn = Noise(400, 300);  // 360 000 bytes of pixels
  std::string png;
  chart::EncodePng(drawn.get(), {chart::PngFilter::None, 0, Z_DEFAULT_STRATEGY},
                   [&](std::string_view piece) { png.append(piece); });
  EXPECT_GT(png.size(), 3u * 64 * 1024);
  EXPECT_EQ(Pixels(Decoded(png).get()), Pixels(drawn.get()));
}

}  // namespace
}  // namespace vazivirire1::testing
