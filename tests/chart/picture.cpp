/*
 * Decodes a PNG through cairo and looks for colours near a point. Shows asks Count, which reads
 * single pixels through At. A failed decode still yields a surface, one in an error state, so ok()
 * is to be checked before the pixels mean anything.
 */
#include "picture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vazivirire1::testing {

Picture::Picture(const std::string& name)
    : surface_(cairo_image_surface_create_from_png(name.c_str())) {}

bool Picture::ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
int Picture::width() const { return cairo_image_surface_get_width(surface_.get()); }
int Picture::height() const { return cairo_image_surface_get_height(surface_.get()); }

chart::Colour Picture::At(int x, int y) const {
  // Channels run from 0 to 255, so -1000 is outside any tolerance used and places beyond the edge
  // never match.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return {-1000, -1000, -1000};
  const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                             y * cairo_image_surface_get_stride(surface_.get());
  std::uint32_t pixel;
  // Cairo keeps a pixel as a 32-bit number in the machine's byte order, red in bits 16 to 23.
  std::memcpy(&pixel, row + 4 * x, sizeof pixel);
  return {static_cast<int>(pixel >> 16 & 0xff), static_cast<int>(pixel >> 8 & 0xff),
          static_cast<int>(pixel & 0xff)};
}

int Picture::Count(chart::Pixel p, chart::Colour c, double radius, int tolerance) const {
  int found = 0;
  const int r = static_cast<int>(std::ceil(radius));
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      // Keeps a disc, not the square: radius 2 tests 13 pixels of 25.
      if (dx * dx + dy * dy > radius * radius) continue;
      const chart::Colour here =
          At(static_cast<int>(std::lround(p.x)) + dx, static_cast<int>(std::lround(p.y)) + dy);
      if (std::abs(here.r - c.r) <= tolerance && std::abs(here.g - c.g) <= tolerance &&
          std::abs(here.b - c.b) <= tolerance) {
        ++found;
      }
    }
  }
  return found;
}

bool Picture::Shows(chart::Pixel p, chart::Colour c, double radius, int tolerance) const {
  return Count(p, c, radius, tolerance) > 0;
}

}  // namespace vazivirire1::testing
