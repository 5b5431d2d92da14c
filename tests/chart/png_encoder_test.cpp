// The chart's PNG encoder: the PNG decodes (by cairo, as a viewer would) to
// exactly the pixels drawn, at a chart's size and at the least one; its
// chunks are cairo's (IHDR, a white bKGD, IDAT, IEND) with IDAT chunks of
// 64 KiB but the last; and a failure of the writer ends the encoding.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/cairo_handles.h"
#include "chart/png_encoder.h"

namespace vazivirire1::testing {
namespace {

using chart::Surface;

// Pixels whose channels change unevenly from pixel to pixel and row to row,
// so that the compression meets runs and noise.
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

std::string Encoded(cairo_surface_t* surface) {
  std::string png;
  chart::EncodePng(surface, [&](std::string_view piece) { png.append(piece); });
  return png;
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

// The chunks of a PNG: type and data.
std::vector<std::pair<std::string, std::string>> Chunks(const std::string& png) {
  std::vector<std::pair<std::string, std::string>> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
    chunks.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
    at += 12 + length;
  }
  return chunks;
}

TEST(PngEncoder, DecodesToThePixelsDrawn) {
  for (const auto& [width, height] : {std::pair{1600, 900}, std::pair{37, 23}, std::pair{16, 16}}) {
    const Surface drawn = Noise(width, height);
    const Surface read = Decoded(Encoded(drawn.get()));
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS) << width << "x" << height;
    EXPECT_EQ(cairo_image_surface_get_format(read.get()), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(Pixels(read.get()), Pixels(drawn.get())) << width << "x" << height;
  }
}

TEST(PngEncoder, ChunksAsCairoWritesThemWithIdatsOf64KiB) {
  const std::string png = Encoded(Noise(400, 300).get());
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto chunks = Chunks(png);
  ASSERT_GE(chunks.size(), 5u);
  EXPECT_EQ(chunks[0].first, "IHDR");
  // 400 x 300, 8 bits, RGB, deflate, the adaptive filter method, not interlaced.
  EXPECT_EQ(chunks[0].second, std::string("\0\0\x01\x90\0\0\x01\x2c\x08\x02\0\0\0", 13));
  EXPECT_EQ(chunks[1], std::make_pair(std::string("bKGD"), std::string("\0\xff\0\xff\0\xff", 6)));
  EXPECT_EQ(chunks.back().first, "IEND");
  const std::size_t idats = chunks.size() - 3;
  for (std::size_t i = 2; i < chunks.size() - 1; ++i) {
    EXPECT_EQ(chunks[i].first, "IDAT") << i;
    if (i < chunks.size() - 2) {
      EXPECT_EQ(chunks[i].second.size(), 64u * 1024) << i;
    }
  }
  EXPECT_GE(idats, 2u) << "noise that compresses to more than one chunk";
  // zlib's header: a 32 KiB window at the fastest level.
  std::string stream;
  for (std::size_t i = 2; i < chunks.size() - 1; ++i) stream += chunks[i].second;
  EXPECT_EQ(stream.substr(0, 2), "\x78\x01");
  // Every row unfiltered: filter type 0, then the pixels' bytes as they are.
  std::string rows(300 * (1 + 3 * 400), '\0');
  uLongf size = rows.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                       reinterpret_cast<const Bytef*>(stream.data()), stream.size()),
            Z_OK);
  ASSERT_EQ(size, rows.size());
  const Surface drawn = Noise(400, 300);
  const std::vector<std::uint32_t> pixels = Pixels(drawn.get());
  for (std::size_t y = 0; y < 300; ++y) {
    const std::string row = rows.substr(y * (1 + 3 * 400), 1 + 3 * 400);
    ASSERT_EQ(row[0], '\0') << "row " << y;
    const std::uint32_t first = pixels[y * 400];
    ASSERT_EQ(row.substr(1, 3),
              std::string({static_cast<char>(first >> 16), static_cast<char>(first >> 8),
                           static_cast<char>(first)}))
        << "row " << y;
  }
}

TEST(PngEncoder, AFailureOfTheWriterEndsIt) {
  const Surface drawn = Noise(400, 300);
  int pieces = 0;
  try {
    chart::EncodePng(drawn.get(), [&](std::string_view) {
      if (++pieces == 4) throw std::runtime_error("disk full");
    });
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "disk full");
  }
  EXPECT_EQ(pieces, 4) << "nothing written after the failure";
}

}  // namespace
}  // namespace vazivirire1::testing
