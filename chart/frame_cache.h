#pragma once
// What a chart drawn frame after frame (as the sky viewer plays) keeps from
// one frame to the next: each kind of star dot and each name drawn once into
// a small picture of its own, which a frame only puts in place, and the
// measures of the names' texts. A frame drawn so differs from the chart's own
// picture in that a dot sits to the nearest quarter pixel and a name to the
// nearest pixel, in the rounding where they are put over what lies below,
// and in its figure lines: arcs through points some 6 pixels apart instead of
// half a degree, with plain ends and joins, smoothed by cairo's fast
// antialiasing.

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "chart/cairo_handles.h"

namespace vazivirire1::chart {

class FrameCache {
 public:
  FrameCache() = default;
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  // A dot's picture by its radius and size factor (in 1/16 and 1/100 pixel)
  // and where its centre falls within a pixel (in quarters); made by draw
  // onto a transparent picture of side pixels the first time.
  cairo_surface_t* Dot(int radius, int factor, int quarterX, int quarterY, int side,
                       const std::function<void(cairo_t*)>& draw);

  // A name's picture by its text and font size (in 1/100 pixel), as Dot.
  cairo_surface_t* Name(const std::string& text, int size, int width, int height,
                        const std::function<void(cairo_t*)>& draw);

  // The text's measures in the font cr has, of that size (1/100 pixel).
  const cairo_text_extents_t& Extents(cairo_t* cr, const std::string& text, int size);

 private:
  // Kept for as many kinds as a few sizes of the picture need; beyond that
  // all are dropped, so that the memory stays bounded however long it runs.
  static constexpr std::size_t MostPictures = 20000;

  cairo_surface_t* Make(Surface& slot, int width, int height,
                        const std::function<void(cairo_t*)>& draw);
  void Bound();

  std::map<std::tuple<int, int, int, int>, Surface> dots_;
  std::map<std::pair<std::string, int>, Surface> names_;
  std::map<std::pair<std::string, int>, cairo_text_extents_t> extents_;
};

}  // namespace vazivirire1::chart
