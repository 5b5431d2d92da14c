#pragma once
// Encodes a chart's pixels as PNG through libpng, with no row filter and
// zlib's fastest level and run-length strategy, since cairo's own PNG writer
// cannot choose them (it leaves libpng to try every filter on every row and
// zlib at its default level, which took most of a chart's time). The file
// holds what cairo's holds: 8-bit RGB, not interlaced, a white background
// colour (bKGD), the same pixels.

#include <cairo.h>

#include <functional>
#include <string_view>

namespace vazivirire1::chart {

// Encodes image (CAIRO_FORMAT_RGB24, finished drawing) and hands the bytes
// to write in pieces, in order. Throws std::runtime_error when libpng fails;
// what write throws passes through.
void EncodePng(cairo_surface_t* image, const std::function<void(std::string_view)>& write);

}  // namespace vazivirire1::chart
