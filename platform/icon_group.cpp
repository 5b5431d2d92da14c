/*
 * Decodes the bytes of an icon group into RGBA pixbufs, in directory order. DecodeIconGroup checks
 * the header and directory, bounds each image's data, and sends it to DecodePng or DecodeBitmap
 * according to its first bytes. Both decoders require the size that the directory entry gives. The
 * result is all or nothing: a bad image throws, and the pixbufs decoded so far are released. On
 * success the caller owns one reference to each returned pixbuf.
 */
#include "platform/icon_group.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace vazivirire1 {
namespace {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, GObjectUnref>;
using LoaderPtr = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kIconDirSize = 6;
// The fields used here are width at byte 0, height at byte 1, data length at byte 8 and data
// offset at byte 12.
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER

[[noreturn]] void Malformed(const std::string& what) {
  throw std::runtime_error("Malformed icon group: " + what);
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would not
// fit a signed int. Reading byte by byte also puts no alignment demand on p.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One directory entry; a stored size of 0 means 256.
struct Entry {
  int number;  // 1-based, for messages
  int width;
  int height;
};

std::string Image(const Entry& entry) { return "image " + std::to_string(entry.number); }

PixbufPtr NewRgba(int width, int height) {
  // The new pixels are uninitialised, so the caller must write all of them.
  PixbufPtr pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height));
  if (!pixbuf)
    throw std::runtime_error("Out of memory for a " + std::to_string(width) + " px icon");
  return pixbuf;
}

std::uint32_t Be32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Whether the chunks after the signature run, within n bytes, up to IEND.
// The PNG loader takes a cut-short file for a complete one, so look first.
bool PngReachesEnd(const unsigned char* p, std::size_t n) {
  // The caller has already matched the signature, so n is at least 8 and n - at cannot wrap.
  std::size_t at = sizeof kPngSignature;
  while (n - at >= 12) {  // length, type, CRC
    const std::size_t length = Be32(p + at);
    // Comparing by subtraction avoids an overflow from a huge length. It also keeps at within n
    // after the step below: a first chunk of 13 data bytes moves at from 8 to 8 + 12 + 13 = 33.
    if (length > n - at - 12) return false;
    if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

PixbufPtr DecodePng(const unsigned char* p, std::size_t n, const Entry& entry) {
  if (!PngReachesEnd(p, n)) Malformed(Image(entry) + ": PNG data is truncated");
  GError* error = nullptr;
  LoaderPtr loader(gdk_pixbuf_loader_new_with_type("png", &error));
  bool ok = loader != nullptr;
  if (ok) {
    ok = gdk_pixbuf_loader_write(loader.get(), p, n, &error);
    // The loader must be closed in any case; keep the first error only.
    ok = gdk_pixbuf_loader_close(loader.get(), ok ? &error : nullptr) && ok;
  }
  if (!ok) {
    // The text is copied before the error is freed, because Malformed throws.
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    Malformed(Image(entry) + ": PNG data: " + message);
  }
  GdkPixbuf* loaded = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!loaded) Malformed(Image(entry) + ": PNG data gave no image");
  // The loader owns the pixbuf it returns; the added reference keeps the image alive after the
  // loader is released.
  PixbufPtr pixbuf(GDK_PIXBUF(g_object_ref(loaded)));
  if (gdk_pixbuf_get_width(loaded) != entry.width || gdk_pixbuf_get_height(loaded) != entry.height)
    Malformed(Image(entry) + ": PNG size differs from its directory entry");
  // Hand every image out as RGBA, whatever the PNG held.
  if (!gdk_pixbuf_get_has_alpha(loaded) || gdk_pixbuf_get_n_channels(loaded) != 4 ||
      gdk_pixbuf_get_bits_per_sample(loaded) != 8) {
    // FALSE turns off colour substitution, so the three zeros are ignored and an image without
    // alpha becomes fully opaque.
    pixbuf.reset(gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0));
    if (!pixbuf) Malformed(Image(entry) + ": PNG data is not 8-bit RGB");
  }
  return pixbuf;
}

PixbufPtr DecodeBitmap(const unsigned char* p, std::size_t n, const Entry& entry) {
  // This comes before the field reads below, which reach byte 19 of the header.
  if (n < kInfoHeaderSize) Malformed(Image(entry) + ": bitmap header is truncated");
  const std::uint32_t header_size = Le32(p);
  const auto width = static_cast<std::int32_t>(Le32(p + 4));
  const auto height = static_cast<std::int32_t>(Le32(p + 8));
  const std::uint16_t bit_count = Le16(p + 14);
  const std::uint32_t compression = Le32(p + 16);
  // A header longer than 40 bytes is accepted; the colour rows are taken to start right after its
  // stated size.
  if (header_size < kInfoHeaderSize || header_size > n)
    Malformed(Image(entry) + ": bad bitmap header size");
  if (bit_count != 32 || compression != 0)
    throw std::runtime_error("Icon group " + Image(entry) +
                             ": only uncompressed 32-bit bitmaps are supported");
  // An icon bitmap is twice as high as the image: colour rows, then mask rows.
  if (width != entry.width || height != 2 * entry.height)
    Malformed(Image(entry) + ": bitmap size differs from its directory entry");

  const int w = entry.width;
  const int h = entry.height;
  const std::size_t colour_stride = static_cast<std::size_t>(w) * 4;
  // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 48 gives (48 + 31) / 32 * 4 =
  // 8 bytes.
  const std::size_t mask_stride = (static_cast<std::size_t>(w) + 31) / 32 * 4;
  // The mask must be present even when the alpha channel makes it unnecessary. A 16 by 16 image
  // needs (64 + 4) * 16 = 1088 bytes after the header.
  if (n - header_size < (colour_stride + mask_stride) * h)
    Malformed(Image(entry) + ": bitmap data is truncated");
  const unsigned char* colour = p + header_size;
  const unsigned char* mask = colour + colour_stride * h;

  PixbufPtr pixbuf = NewRgba(w, h);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  // GdkPixbuf may pad its rows, so the destination steps by this and not by w * 4.
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf.get());

  // Rows are stored bottom-up as BGRA.
  bool any_alpha = false;
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = colour + colour_stride * (h - 1 - y);
    guchar* dst = pixels + static_cast<std::size_t>(rowstride) * y;
    for (int x = 0; x < w; ++x) {
      dst[4 * x + 0] = src[4 * x + 2];
      dst[4 * x + 1] = src[4 * x + 1];
      dst[4 * x + 2] = src[4 * x + 0];
      dst[4 * x + 3] = src[4 * x + 3];
      any_alpha = any_alpha || src[4 * x + 3] != 0;
    }
  }
  // A bitmap whose alpha is all zero was written without alpha: the AND
  // mask then says which pixels are transparent.
  if (!any_alpha) {
    for (int y = 0; y < h; ++y) {
      const unsigned char* bits = mask + mask_stride * (h - 1 - y);
      guchar* dst = pixels + static_cast<std::size_t>(rowstride) * y;
      // The leftmost pixel is the highest bit, and a set bit means transparent: x = 10 tests 0x20
      // in byte 1.
      for (int x = 0; x < w; ++x) dst[4 * x + 3] = (bits[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
    }
  }
  return pixbuf;
}

}  // namespace

std::vector<GdkPixbuf*> DecodeIconGroup(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < kIconDirSize) Malformed("the header is truncated");
  if (Le16(data) != 0 || Le16(data + 2) != 1) Malformed("the header does not name an icon group");
  const std::size_t count = Le16(data + 4);
  if (count == 0) Malformed("it holds no images");
  // The count is a 16-bit value, so this cannot overflow. Two images give 6 + 16 * 2 = 38, the
  // lowest offset at which image data may start.
  const std::size_t directory_end = kIconDirSize + kEntrySize * count;
  if (directory_end > size) Malformed("the directory is truncated");

  std::vector<PixbufPtr> decoded;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* e = data + kIconDirSize + kEntrySize * i;
    const Entry entry{static_cast<int>(i + 1), e[0] ? e[0] : 256, e[1] ? e[1] : 256};
    const std::size_t bytes = Le32(e + 8);
    const std::size_t offset = Le32(e + 12);
    // The offset is tested against size first, so size - offset cannot wrap. A length of 0 passes
    // here and is refused by DecodeBitmap as a truncated header.
    if (offset < directory_end || offset > size || bytes > size - offset)
      Malformed(Image(entry) + " lies outside the image data");

    const unsigned char* image = data + offset;
    // The length test comes first so that memcmp stays within the image's bytes.
    const bool png = bytes >= sizeof kPngSignature &&
                     std::memcmp(image, kPngSignature, sizeof kPngSignature) == 0;
    decoded.push_back(png ? DecodePng(image, bytes, entry) : DecodeBitmap(image, bytes, entry));
  }

  std::vector<GdkPixbuf*> result;
  // Reserving first means that push_back cannot reallocate and throw after a pixbuf has been
  // released from its owner, which would leak it.
  result.reserve(decoded.size());
  for (PixbufPtr& pixbuf : decoded) result.push_back(pixbuf.release());
  return result;
}

}  // namespace vazivirire1
