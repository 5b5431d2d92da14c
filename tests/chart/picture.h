#pragma once
// A PNG the program wrote, decoded by cairo, and what its pixels show.

#include <cairo.h>

#include <string>

#include "chart/cairo_handles.h"
#include "chart/chart_style.h"
#include "chart/chart_view.h"

namespace vazivirire1::testing {

class Picture {
 public:
  // Decodes name; ok() is false when it is no PNG cairo can read.
  explicit Picture(const std::string& name);

  bool ok() const;
  int width() const;
  int height() const;
  chart::Colour At(int x, int y) const;

  // Whether a pixel within radius of p has colour c (each channel within
  // tolerance).
  bool Shows(chart::Pixel p, chart::Colour c, double radius = 3, int tolerance = 40) const;

  // How many pixels within radius of p have colour c.
  int Count(chart::Pixel p, chart::Colour c, double radius, int tolerance = 40) const;

 private:
  chart::Surface surface_;
};

}  // namespace vazivirire1::testing
