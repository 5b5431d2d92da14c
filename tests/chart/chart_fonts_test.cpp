/*
 * Draws one set of labels twice, once with the font Cairo selects by family name and once with
 * SetChartFont, and requires equal results. Both setters go through DrawLabels, so the font is the
 * one thing that differs between two drawings. The results are compared as raw pixels and as SVG
 * text, then as pixels drawn by several threads at once.
 */
#include "chart/chart_fonts.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vazivirire1::chart {
namespace {

using SetFont = std::function<void(cairo_t*, double, bool)>;

void CairosOwnFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Labels as a chart draws them: measured, a halo stroked from the glyphs'
// outlines at a position between pixels, then the glyphs, in both weights
// and at sizes that a picture's size factor gives.
void DrawLabels(cairo_t* cr, const SetFont& font) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const char* texts[] = {"Ori", "UMa", "+60\u00b0", "23h30m", "\xef\xbf\xbd", "Wg"};
  const double sizes[] = {6.5, 13, 18.37};
  double y = 10;
  for (const bool bold : {false, true}) {
    for (const double size : sizes) {
      font(cr, size, bold);
      double x = 3.3;
      for (const char* text : texts) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        // Subtracting the bearings puts the left and top edges of the ink, not the text's origin,
        // at x and y.
        cairo_move_to(cr, x - extents.x_bearing, y - extents.y_bearing);
        cairo_save(cr);
        cairo_text_path(cr, text);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The stroke consumed the path and its current point, and cairo_restore brings neither
        // back, so the glyphs need the position set again.
        cairo_move_to(cr, x - extents.x_bearing, y - extents.y_bearing);
        cairo_set_source_rgb(cr, 0.55, 0.12, 0.12);
        cairo_show_text(cr, text);
        x += extents.width + 7.71;
      }
      // The three sizes advance y by 10.77, 21.17 and 29.762, so the last bold row starts at about
      // 103.6 and fits the 160 rows of the surface.
      y += size * 1.6 + 0.37;
    }
  }
}

std::string ImageBytes(const SetFont& font) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 160);
  cairo_t* cr = cairo_create(surface);
  DrawLabels(cr, font);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface));
  std::string bytes(data, static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * 160);
  cairo_surface_destroy(surface);
  return bytes;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string SvgBytes(const SetFont& font) {
  std::string bytes;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Append, &bytes, 400, 160);
  cairo_t* cr = cairo_create(surface);
  DrawLabels(cr, font);
  cairo_destroy(cr);
  // Cairo may write through Append until the surface is finished here, so bytes is complete only
  // after this call.
  cairo_surface_destroy(surface);
  // The top group is numbered by the surfaces made so far in the process.
  const std::size_t group = bytes.find("<g id=\"surface");
  // Cuts the tag from its start up to, but not including, its closing bracket, so that two
  // drawings compare equal despite their numbers.
  if (group != std::string::npos) bytes.erase(group, bytes.find('>', group) - group);
  return bytes;
}

TEST(ChartFont, DrawsWhatCairosFontOfTheFamilyDraws) {
  const std::string pixels = ImageBytes(CairosOwnFont);
  EXPECT_EQ(ImageBytes(SetChartFont), pixels);
  const std::string svg = SvgBytes(CairosOwnFont);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  EXPECT_EQ(SvgBytes(SetChartFont), svg);
  // and so again once both have been used on the other kind of surface
  EXPECT_EQ(ImageBytes(SetChartFont), pixels);
}

TEST(ChartFont, ThreadsDrawingAtOnceEachDrawTheSame) {
  const std::string pixels = ImageBytes(CairosOwnFont);
  std::vector<std::string> drawn(6);
  std::vector<std::thread> threads;
  threads.reserve(drawn.size());
  // The vector has its full size before any thread starts, so these references stay valid and each
  // thread appends to its own string.
  for (std::string& each : drawn) {
    threads.emplace_back([&each] {
      for (int round = 0; round < 5; ++round) each += ImageBytes(SetChartFont);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::string expected;
  for (int round = 0; round < 5; ++round) expected += pixels;
  // Compared inside EXPECT_TRUE so that a failure does not print the strings, each 5 images of
  // 256000 bytes.
  for (const std::string& each : drawn) EXPECT_TRUE(each == expected);
}

}  // namespace
}  // namespace vazivirire1::chart
