// The layout of the built icon group "MAINICON", read field by field.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "tests/icon/icon_bytes.h"

namespace vazivirire1::testing {
namespace {

// Read on the first call and shared by the tests, which only look at it; a file that cannot be
// opened throws inside the calling test.
const Bytes& MainIcon() {
  static const Bytes bytes = ReadFileBytes(VZV_MAINICON_FILE);
  return bytes;
}

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

TEST(MainIconFile, DirectoryListsSixSquare32BitImagesLargestFirst) {
  const Bytes& b = MainIcon();
  // The header and six entries take 6 + 16 * 6 = 102 bytes; the plain indexing below has no bounds
  // check of its own and relies on this.
  ASSERT_GE(b.size(), EntryAt(6));
  EXPECT_EQ(Le16(b, 0), 0u) << "reserved";
  EXPECT_EQ(Le16(b, 2), 1u) << "type: icon";
  ASSERT_EQ(Le16(b, 4), 6u) << "image count";
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const std::size_t e = EntryAt(i);
    const unsigned stored = kMainIconSizes[i] % 256;  // 256 is stored as 0
    EXPECT_EQ(b[e + 0], stored) << "width";
    EXPECT_EQ(b[e + 1], stored) << "height";
    EXPECT_EQ(b[e + 2], 0u) << "palette colours";
    EXPECT_EQ(b[e + 3], 0u) << "reserved";
    EXPECT_EQ(Le16(b, e + 4), 1u) << "planes";
    EXPECT_EQ(Le16(b, e + 6), 32u) << "bits per pixel";
  }
}

TEST(MainIconFile, ImagesFollowTheDirectoryBackToBackUpToTheEnd) {
  const Bytes& b = MainIcon();
  // The first image must start at 102, right after the directory. Each image's end is the next
  // one's expected start, so a gap, an overlap or bytes left over at the end fail.
  std::size_t expected_offset = EntryAt(6);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(EntryOffset(b, i), expected_offset) << "entry " << i;
    // Goes on from the stored offset, not the expected one, so that one wrong entry is not
    // reported again for each later one.
    expected_offset = EntryOffset(b, i) + std::size_t{EntryBytes(b, i)};
  }
  EXPECT_EQ(expected_offset, b.size());
}

TEST(MainIconFile, LargestImageIsStoredAsRgbaPng) {
  const Bytes& b = MainIcon();
  const std::size_t at = EntryOffset(b, 0);
  // 33 bytes hold the 8-byte signature and the whole IHDR chunk: length 4, name 4, fields 13,
  // checksum 4.
  ASSERT_LE(at + 33, b.size());
  EXPECT_EQ(std::memcmp(&b[at], kPngSignature, sizeof kPngSignature), 0);
  // The IHDR chunk comes first: its length and name, then the fields.
  EXPECT_EQ(std::memcmp(&b[at + 12], "IHDR", 4), 0);
  const std::size_t ihdr = at + 16;
  // PNG numbers are big-endian, unlike the icon's own fields, so Le32 does not fit here; the low
  // two bytes 1, 0 give 256.
  EXPECT_EQ(b[ihdr + 3] | b[ihdr + 2] << 8, 256) << "width";
  EXPECT_EQ(b[ihdr + 7] | b[ihdr + 6] << 8, 256) << "height";
  EXPECT_EQ(b[ihdr + 8], 8) << "bit depth";
  EXPECT_EQ(b[ihdr + 9], 6) << "colour type: RGBA";
}

TEST(MainIconFile, SmallerImagesAreUncompressed32BitBitmapsWithMask) {
  const Bytes& b = MainIcon();
  for (std::size_t i = 1; i < 6; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const int n = kMainIconSizes[i];
    const std::size_t at = EntryOffset(b, i);
    EXPECT_NE(std::memcmp(&b.at(at), kPngSignature, sizeof kPngSignature), 0);
    EXPECT_EQ(Le32(b, at + 0), 40u) << "BITMAPINFOHEADER size";
    EXPECT_EQ(Le32(b, at + 4), std::uint32_t(n)) << "width";
    EXPECT_EQ(Le32(b, at + 8), std::uint32_t(2 * n)) << "height: colour and mask";
    EXPECT_EQ(Le16(b, at + 12), 1u) << "planes";
    EXPECT_EQ(Le16(b, at + 14), 32u) << "bits per pixel";
    EXPECT_EQ(Le32(b, at + 16), 0u) << "compression: BI_RGB";
    // For 16 px: 40 + 1024 + 4 * 16 = 1128 bytes, as a mask row of 16 bits is padded to 4 bytes.
    // For 48 px a mask row takes 8 bytes, giving 40 + 9216 + 384 = 9640.
    EXPECT_EQ(EntryBytes(b, i), 40 + 4u * n * n + MaskStride(n) * n) << "stored bytes";
  }
}

TEST(MainIconFile, AndMaskMarksExactlyTheFullyTransparentPixels) {
  const Bytes& b = MainIcon();
  for (std::size_t i = 1; i < 6; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const int n = kMainIconSizes[i];
    // The colour rows start after the 40-byte header and the mask follows them directly. Both are
    // stored in the same row order, so one row number serves for both.
    const std::size_t colour = EntryOffset(b, i) + 40;
    const std::size_t mask = colour + 4u * n * n;
    int transparent = 0;
    int opaque = 0;
    for (int row = 0; row < n; ++row) {
      for (int x = 0; x < n; ++x) {
        // Pixels are stored as B, G, R, A, hence the 3.
        const unsigned alpha = b.at(colour + 4u * (row * n + x) + 3);
        // The leftmost pixel is the highest bit of a mask byte: x = 10 is found in byte 1 under
        // 0x80 >> 2 = 0x20.
        const bool masked = b.at(mask + MaskStride(n) * row + x / 8) & (0x80 >> (x % 8));
        ASSERT_EQ(masked, alpha == 0) << "stored row " << row << ", x " << x;
        transparent += alpha == 0;
        opaque += alpha == 255;
      }
    }
    // The rounded tile leaves its corners clear and fills its middle.
    EXPECT_GT(transparent, 0);
    // At 16 px, more than 128 of the 256 pixels must be fully opaque; partly transparent ones
    // count on neither side.
    EXPECT_GT(opaque, n * n / 2);
  }
}

// An icon reader other than ours sees the bitmaps the way we wrote them
// (row order, channel order, alpha). gdk-pixbuf's reader picks one bitmap.
TEST(MainIconFile, SystemIconReaderShowsABitmapAsRendered) {
  // Lets the pixbufs be released even when a failed ASSERT returns from the test early.
  struct Unref {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
  };
  using Pixbuf = std::unique_ptr<GdkPixbuf, Unref>;
  GError* error = nullptr;
  const Pixbuf icon(gdk_pixbuf_new_from_file(VZV_MAINICON_FILE, &error));
  ASSERT_TRUE(icon) << (error ? error->message : "");
  const int n = gdk_pixbuf_get_width(icon.get());
  // The search starts at the second size because the first, 256, is the one stored as PNG.
  ASSERT_NE(std::find(std::begin(kMainIconSizes) + 1, std::end(kMainIconSizes), n),
            std::end(kMainIconSizes))
      << n << " px is not one of the bitmaps";
  ASSERT_EQ(gdk_pixbuf_get_height(icon.get()), n);
  ASSERT_EQ(gdk_pixbuf_get_n_channels(icon.get()), 4);

  const std::string png = VZV_MAINICON_RENDERINGS "/mainicon-" + std::to_string(n) + ".png";
  const Pixbuf want(gdk_pixbuf_new_from_file(png.c_str(), nullptr));
  ASSERT_TRUE(want) << png;
  ASSERT_EQ(gdk_pixbuf_get_n_channels(want.get()), 4);
  for (int y = 0; y < n; ++y) {
    // Each pixbuf has its own row stride, which may include padding, so rows are located
    // separately and only their 4 * n pixel bytes are compared.
    const guchar* got_row =
        gdk_pixbuf_get_pixels(icon.get()) + gdk_pixbuf_get_rowstride(icon.get()) * y;
    const guchar* want_row =
        gdk_pixbuf_get_pixels(want.get()) + gdk_pixbuf_get_rowstride(want.get()) * y;
    ASSERT_EQ(std::memcmp(got_row, want_row, 4u * n), 0) << "row " << y << " of " << n << " px";
  }
}

}  // namespace
}  // namespace vazivirire1::testing
