// "MAINICON" as the program loads it from its resources: six square RGBA
// images of 256, 128, 64, 48, 32 and 16 pixels, each the rendering that the
// desktop install also puts in the icon theme.

#include "platform/main_icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vazivirire1 {
namespace {

TEST(MainIcon, SixSquareRgbaImagesLargestFirstEqualToTheRenderings) {
  const std::vector<GObjectPtr<GdkPixbuf>> images = LoadMainIcon();
  const int sizes[] = {256, 128, 64, 48, 32, 16};
  ASSERT_EQ(images.size(), std::size(sizes));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int n = sizes[i];
    SCOPED_TRACE(std::to_string(n) + " px");
    GdkPixbuf* got = images[i].get();
    ASSERT_EQ(gdk_pixbuf_get_width(got), n);
    ASSERT_EQ(gdk_pixbuf_get_height(got), n);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(got));
    ASSERT_EQ(gdk_pixbuf_get_n_channels(got), 4);
    ASSERT_EQ(gdk_pixbuf_get_bits_per_sample(got), 8);

    const std::string png = VZV_MAINICON_RENDERINGS "/mainicon-" + std::to_string(n) + ".png";
    GError* error = nullptr;
    GObjectPtr<GdkPixbuf> want(gdk_pixbuf_new_from_file(png.c_str(), &error));
    GErrorPtr owned(error);
    ASSERT_TRUE(want) << png << ": " << (owned ? owned->message : "");
    for (int y = 0; y < n; ++y) {
      const guchar* got_row = gdk_pixbuf_get_pixels(got) + gdk_pixbuf_get_rowstride(got) * y;
      const guchar* want_row =
          gdk_pixbuf_get_pixels(want.get()) + gdk_pixbuf_get_rowstride(want.get()) * y;
      ASSERT_EQ(std::memcmp(got_row, want_row, 4u * n), 0) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace vazivirire1
