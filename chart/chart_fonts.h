#pragma once
// The font of a chart's texts. Each thread draws with font objects of its
// own: cairo locks a font object for every text it measures or draws, so
// workers that shared one (as cairo's fonts named by family are shared by
// the whole process) would wait for one another at every label.

#include <cairo.h>

#include <string>

namespace vazivirire1::chart {

// Sets cr's font to the chart's family, bold or not, at size pixels: the
// glyphs, measures and pixels of cairo_select_font_face with the same
// family and weight.
void SetChartFont(cairo_t* cr, double size, bool bold);

// Throws the file layer's message tied to the font file when this thread
// could not open it (cairo then says only "out of memory"); nothing else.
void ThrowFontFileFailure();

}  // namespace vazivirire1::chart
