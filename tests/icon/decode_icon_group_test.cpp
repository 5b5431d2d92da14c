// DecodeIconGroup: the built "MAINICON" against the renderings it was made
// from, a hand-made bitmap without alpha, and malformed files.

#include "platform/icon_group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/icon/icon_bytes.h"

namespace vazivirire1::testing {
namespace {

// Unrefs every pixbuf it holds when it goes.
struct Pixbufs {
  std::vector<GdkPixbuf*> list;
  ~Pixbufs() {
    for (GdkPixbuf* p : list) g_object_unref(p);
  }
};

// Decodes from a heap block of exactly the file's size, so that a read past
// the end is one past the allocation (seen by the address sanitiser).
std::vector<GdkPixbuf*> Decode(const Bytes& bytes) {
  auto exact = std::make_unique<unsigned char[]>(bytes.size());
  if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
  return DecodeIconGroup(exact.get(), bytes.size());
}

const Bytes& MainIcon() {
  static const Bytes bytes = ReadFileBytes(VZV_MAINICON_FILE);
  return bytes;
}

// Pixel (x, y) of an 8-bit RGBA pixbuf.
const guchar* Pixel(GdkPixbuf* p, int x, int y) {
  return gdk_pixbuf_get_pixels(p) + gdk_pixbuf_get_rowstride(p) * y + 4 * x;
}

TEST(DecodeIconGroup, MainIconGivesSixRgbaImagesEqualToItsRenderings) {
  Pixbufs decoded{Decode(MainIcon())};
  ASSERT_EQ(decoded.list.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const int n = kMainIconSizes[i];
    SCOPED_TRACE(std::to_string(n) + " px");
    GdkPixbuf* got = decoded.list[i];
    ASSERT_EQ(gdk_pixbuf_get_width(got), n);
    ASSERT_EQ(gdk_pixbuf_get_height(got), n);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(got));
    ASSERT_EQ(gdk_pixbuf_get_n_channels(got), 4);
    ASSERT_EQ(gdk_pixbuf_get_bits_per_sample(got), 8);

    const std::string png = VZV_MAINICON_RENDERINGS "/mainicon-" + std::to_string(n) + ".png";
    GError* error = nullptr;
    Pixbufs want{{gdk_pixbuf_new_from_file(png.c_str(), &error)}};
    ASSERT_NE(want.list[0], nullptr) << png << ": " << (error ? error->message : "");
    ASSERT_EQ(gdk_pixbuf_get_n_channels(want.list[0]), 4);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const guchar* g = Pixel(got, x, y);
        const guchar* w = Pixel(want.list[0], x, y);
        ASSERT_EQ(std::memcmp(g, w, 4), 0)
            << "pixel (" << x << ", " << y << "): got RGBA " << +g[0] << " " << +g[1] << " "
            << +g[2] << " " << +g[3] << ", want " << +w[0] << " " << +w[1] << " " << +w[2] << " "
            << +w[3];
      }
    }
  }
}

// A group of one 2 x 2 bitmap whose alpha bytes are all zero, as written by
// tools that predate alpha: the AND mask decides which pixels show.
TEST(DecodeIconGroup, BitmapWithoutAlphaTakesTransparencyFromTheMask) {
  Bytes b(6 + 16 + 40 + 16 + 8, 0);
  PutLe16(b, 2, 1);
  PutLe16(b, 4, 1);
  b[6] = 2;
  b[7] = 2;
  PutLe16(b, 10, 1);
  PutLe16(b, 12, 32);
  PutLe32(b, 14, 40 + 16 + 8);
  PutLe32(b, 18, 22);
  PutLe32(b, 22, 40);
  PutLe32(b, 26, 2);
  PutLe32(b, 30, 4);
  PutLe16(b, 34, 1);
  PutLe16(b, 36, 32);
  // BGRA rows, bottom row first: red, green; then the top row: blue, white.
  const unsigned char colour[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  std::memcpy(&b[62], colour, sizeof colour);
  // Mask rows, bottom first, each padded to 4 bytes: bottom right clear,
  // top left clear.
  b[78] = 0x40;
  b[82] = 0x80;

  Pixbufs decoded{Decode(b)};
  ASSERT_EQ(decoded.list.size(), 1u);
  GdkPixbuf* p = decoded.list[0];
  ASSERT_EQ(gdk_pixbuf_get_width(p), 2);
  ASSERT_EQ(gdk_pixbuf_get_height(p), 2);
  struct Want {
    int x, y;
    guchar r, g, b, a;
  };
  for (const Want& w : {Want{0, 0, 0, 0, 255, 0}, Want{1, 0, 255, 255, 255, 255},
                        Want{0, 1, 255, 0, 0, 255}, Want{1, 1, 0, 255, 0, 0}}) {
    const guchar* got = Pixel(p, w.x, w.y);
    EXPECT_EQ(got[0], w.r) << "(" << w.x << ", " << w.y << ")";
    EXPECT_EQ(got[1], w.g) << "(" << w.x << ", " << w.y << ")";
    EXPECT_EQ(got[2], w.b) << "(" << w.x << ", " << w.y << ")";
    EXPECT_EQ(got[3], w.a) << "(" << w.x << ", " << w.y << ")";
  }
}

TEST(DecodeIconGroup, MalformedFilesThrow) {
  const Bytes& good = MainIcon();
  const std::size_t png = EntryOffset(good, 0);     // the 256 px PNG
  const std::size_t bitmap = EntryOffset(good, 2);  // the 64 px bitmap
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header cut short", [](Bytes& b) { b.resize(5); }},
      {"directory cut short", [](Bytes& b) { b.resize(EntryAt(6) - 1); }},
      {"not an icon (cursor type)", [](Bytes& b) { PutLe16(b, 2, 2); }},
      {"no images", [](Bytes& b) { PutLe16(b, 4, 0); }},
      {"file cut inside the last image", [](Bytes& b) { b.pop_back(); }},
      {"file cut at the start of the 64 px image", [bitmap](Bytes& b) { b.resize(bitmap); }},
      {"entry offset past the end", [](Bytes& b) { PutLe32(b, EntryAt(2) + 12, b.size() + 1); }},
      {"entry length past the end",
       [bitmap](Bytes& b) { PutLe32(b, EntryAt(2) + 8, b.size() - bitmap + 1); }},
      {"entry offset and length wrap around 2^32",
       [](Bytes& b) {
         PutLe32(b, EntryAt(2) + 12, 0xFFFFFFF0u);
         PutLe32(b, EntryAt(2) + 8, 0x20);
       }},
      {"entry pointing into the directory", [](Bytes& b) { PutLe32(b, EntryAt(2) + 12, 6); }},
      {"PNG cut short", [](Bytes& b) { PutLe32(b, EntryAt(0) + 8, 100); }},
      {"PNG data corrupted", [png](Bytes& b) { b[png + 1000] ^= 0x55; }},
      {"PNG larger than its entry", [](Bytes& b) { b[EntryAt(0)] = 128; }},
      {"bitmap header cut short", [](Bytes& b) { PutLe32(b, EntryAt(2) + 8, 39); }},
      {"bitmap pixels cut short",
       [](Bytes& b) { PutLe32(b, EntryAt(2) + 8, EntryBytes(b, 2) - 1); }},
      {"bitmap header size beyond the image",
       [bitmap](Bytes& b) { PutLe32(b, bitmap, EntryBytes(b, 2) + 1); }},
      {"bitmap header size too small", [bitmap](Bytes& b) { PutLe32(b, bitmap, 12); }},
      {"bitmap wider than its entry", [bitmap](Bytes& b) { PutLe32(b, bitmap + 4, 65); }},
      {"bitmap height not doubled", [bitmap](Bytes& b) { PutLe32(b, bitmap + 8, 64); }},
      {"bitmap stored top-down",
       [bitmap](Bytes& b) { PutLe32(b, bitmap + 8, static_cast<std::uint32_t>(-128)); }},
      {"bitmap of 24 bits per pixel", [bitmap](Bytes& b) { PutLe16(b, bitmap + 14, 24); }},
      {"bitmap compressed (BI_BITFIELDS)", [bitmap](Bytes& b) { PutLe32(b, bitmap + 16, 3); }},
  };
  for (const Case& c : cases) {
    Bytes spoilt = good;
    c.spoil(spoilt);
    EXPECT_THROW(Pixbufs{Decode(spoilt)}, std::runtime_error) << c.name;
  }
}

}  // namespace
}  // namespace vazivirire1::testing
