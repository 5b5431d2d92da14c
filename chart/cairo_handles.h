#pragma once
// Owners of cairo's surfaces and drawing contexts: each ends what it holds
// when it goes.

#include <cairo.h>

#include <memory>

namespace vazivirire1::chart {

struct CairoFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

using Surface = std::unique_ptr<cairo_surface_t, CairoFree>;
using Context = std::unique_ptr<cairo_t, CairoFree>;

}  // namespace vazivirire1::chart
