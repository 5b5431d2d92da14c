/*
 * Draws or measures each key once and hands out the kept result afterwards. Dot, Name and Extents
 * call Bound only for a new key, so a hit never empties the maps. A reference from Extents
 * survives later insertions but not a clearing.
 */
#include "chart/frame_cache.h"

#include "chart/valid_utf8.h"

namespace vazivirire1::chart {

cairo_surface_t* FrameCache::Make(Surface& slot, int width, int height,
                                  const std::function<void(cairo_t*)>& draw) {
  // The sizes and draw count only while the slot is empty, so equal keys must mean equal pictures.
  if (!slot) {
    slot.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    draw(Context(cairo_create(slot.get())).get());
    cairo_surface_flush(slot.get());
  }
  return slot.get();
}

void FrameCache::Bound() {
  // The three maps share one limit and are dropped together.
  if (dots_.size() + names_.size() + extents_.size() < MostPictures) return;
  dots_.clear();
  names_.clear();
  extents_.clear();
}

cairo_surface_t* FrameCache::Dot(int radius, int factor, int quarterX, int quarterY, int side,
                                 const std::function<void(cairo_t*)>& draw) {
  const auto key = std::make_tuple(radius, factor, quarterX, quarterY);
  if (dots_.count(key) == 0) Bound();
  return Make(dots_[key], side, side, draw);
}

cairo_surface_t* FrameCache::Name(const std::string& text, int size, int width, int height,
                                  const std::function<void(cairo_t*)>& draw) {
  const auto key = std::make_pair(text, size);
  if (names_.count(key) == 0) Bound();
  return Make(names_[key], width, height, draw);
}

const cairo_text_extents_t& FrameCache::Extents(cairo_t* cr, const std::string& text, int size) {
  const auto key = std::make_pair(text, size);
  const auto known = extents_.find(key);
  if (known != extents_.end()) return known->second;
  // Clearing must come before the new entry is made, or the reference to it would dangle.
  Bound();
  cairo_text_extents_t& extents = extents_[key];
  cairo_text_extents(cr, ValidUtf8(text).c_str(), &extents);
  return extents;
}

}  // namespace vazivirire1::chart
