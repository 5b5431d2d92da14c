#pragma once
// Encodes a chart's pixels as PNG through zlib, with the row filter and the
// compression chosen here, since cairo's own PNG writer cannot choose them
// (it leaves libpng to try every filter on every row and zlib at its default
// level, which took most of a chart's time). The file holds what cairo's
// holds: 8-bit RGB, not interlaced, a white background colour (bKGD), the
// same pixels.

#include <cairo.h>

#include <functional>
#include <string_view>

namespace vazivirire1::chart {

// The filter put before every row (PNG filter types 0 to 4).
enum class PngFilter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

struct PngEncoding {
  PngFilter filter;
  int level;     // zlib's compression level, 0 to 9
  int strategy;  // zlib's strategy: Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
};

// What a chart is written with: the fastest for the sample's charts, the
// file's time on disk (write and fsync) included, as bench/png_encoding_bench.cpp
// measures (bench/results.md).
extern const PngEncoding ChartPngEncoding;

// Encodes image (CAIRO_FORMAT_RGB24, finished drawing) and hands the bytes
// to write in pieces, in order. Throws std::runtime_error when zlib fails;
// what write throws passes through.
void EncodePng(cairo_surface_t* image, const PngEncoding& encoding,
               const std::function<void(std::string_view)>& write);

}  // namespace vazivirire1::chart
