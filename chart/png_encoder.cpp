/*
 * Turns a cairo image into PNG bytes without holding the whole compressed file. Each row is
 * unpacked to RGB, filtered against the row above if the encoding asks for it, and fed to a single
 * zlib stream, whose output passes through one buffer and leaves as IDAT chunks. Chunk frames the
 * header, the data and the end alike, so only the signature is written bare.
 */
#include "chart/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vazivirire1::chart {

namespace {

constexpr std::size_t IdatBytes = 64 * 1024;  // the most bytes of one IDAT chunk
constexpr int PixelBytes = 3;                 // R, G, B

// PNG stores its integers with the most significant byte first: 258 is appended as the bytes 00 00
// 01 02.
void BigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
std::string Chunk(const char (&type)[5], std::string_view data) {
  std::string chunk;
  // The 12 bytes are the length, the type and the CRC at four each, so the appends below do not
  // reallocate.
  chunk.reserve(12 + data.size());
  BigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.append(type, 4);
  chunk.append(data);
  const auto* bytes = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  BigEndian(chunk, static_cast<std::uint32_t>(
                       crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(4 + data.size()))));
  return chunk;
}

// The PNG predictor of filter type 4.
int Paeth(int left, int up, int upLeft) {
  // The neighbour nearest to p wins, ties going to left before up and to up before upLeft. With
  // left 10, up 20 and upLeft 12, p is 18 and the distances are 8, 2 and 6, so up is returned.
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

// The row's RGB bytes from cairo's native-endian xRGB words.
void RowBytes(const unsigned char* pixels, int width, unsigned char* rgb) {
  const auto* words = reinterpret_cast<const std::uint32_t*>(pixels);
  for (int x = 0; x < width; ++x) {
    // The shifts work on the word's value, so 0x00112233 gives 11 22 33 on a machine of either
    // byte order; the top byte is dropped.
    const std::uint32_t word = words[x];
    rgb[0] = static_cast<unsigned char>(word >> 16);
    rgb[1] = static_cast<unsigned char>(word >> 8);
    rgb[2] = static_cast<unsigned char>(word);
    rgb += PixelBytes;
  }
}

// out[0] is the filter type, out[1..] the filtered row; one loop per filter,
// so that each runs without a choice per byte.
void FilterRow(PngFilter filter, const unsigned char* row, const unsigned char* above,
               std::size_t length, unsigned char* out) {
  out[0] = static_cast<unsigned char>(filter);
  unsigned char* filtered = out + 1;
  const std::size_t first = std::min<std::size_t>(PixelBytes, length);  // no pixel to the left
  const auto each = [&](auto predict) {
    for (std::size_t i = 0; i < first; ++i) {
      // The difference is kept modulo 256: 5 - 250 is stored as 11, and a decoder that adds 250
      // modulo 256 gets 5 back.
      filtered[i] = static_cast<unsigned char>(row[i] - predict(0, above[i], 0));
    }
    for (std::size_t i = first; i < length; ++i) {
      filtered[i] = static_cast<unsigned char>(
          row[i] - predict(row[i - PixelBytes], above[i], above[i - PixelBytes]));
    }
  };
  switch (filter) {
    case PngFilter::None:
      std::copy(row, row + length, filtered);
      break;
    case PngFilter::Sub:
      each([](int left, int, int) { return left; });
      break;
    case PngFilter::Up:
      each([](int, int up, int) { return up; });
      break;
    case PngFilter::Average:
      each([](int left, int up, int) { return (left + up) / 2; });
      break;
    case PngFilter::Paeth:
      each(Paeth);
      break;
  }
}

struct DeflateEnd {
  void operator()(z_stream* stream) const { deflateEnd(stream); }
};

}  // namespace

// With Z_RLE zlib looks for runs of one repeated byte, which unfiltered white or black pixels
// form.
const PngEncoding ChartPngEncoding{PngFilter::None, 1, Z_RLE};

void EncodePng(cairo_surface_t* image, const PngEncoding& encoding,
               const std::function<void(std::string_view)>& write) {
  // Completes pending drawing, since the pixel memory is read directly below.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* pixels = cairo_image_surface_get_data(image);

  write(std::string_view("\x89PNG\r\n\x1a\n", 8));
  std::string header;
  BigEndian(header, static_cast<std::uint32_t>(width));
  BigEndian(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlace
  write(Chunk("IHDR", header));
  write(Chunk("bKGD", std::string("\x00\xff\x00\xff\x00\xff", 6)));  // white, as cairo writes

  z_stream stream{};
  if (deflateInit2(&stream, encoding.level, Z_DEFLATED, 15, 8, encoding.strategy) != Z_OK) {
    throw std::runtime_error("Cannot write the chart: zlib failed to start");
  }
  // Created once deflateInit2 has succeeded, so that deflateEnd runs on every way out from here,
  // also when write throws.
  const std::unique_ptr<z_stream, DeflateEnd> end(&stream);
  const std::size_t length = static_cast<std::size_t>(width) * PixelBytes;
  std::vector<unsigned char> row(length);
  // Zeros, because PNG filters the first row as if a row of zeros lay above it.
  std::vector<unsigned char> above(length, 0);
  std::vector<unsigned char> filtered(length + 1);
  std::vector<unsigned char> compressed(IdatBytes);
  stream.next_out = compressed.data();
  stream.avail_out = static_cast<uInt>(compressed.size());
  // Hands on what zlib gave, as one IDAT chunk, once its buffer is full or
  // the stream ends.
  const auto emit = [&](bool all) {
    const std::size_t filled = compressed.size() - stream.avail_out;
    if (filled == 0 || (!all && stream.avail_out != 0)) return;
    write(
        Chunk("IDAT", std::string_view(reinterpret_cast<const char*>(compressed.data()), filled)));
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
  };
  // One pass more than there are rows: the last has no input and finishes the zlib stream.
  for (int y = 0; y <= height; ++y) {
    const bool last = y == height;
    if (!last) {
      const unsigned char* pixelRow = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      if (encoding.filter == PngFilter::None) {  // the bytes as they are, after the filter type
        filtered[0] = static_cast<unsigned char>(PngFilter::None);
        RowBytes(pixelRow, width, filtered.data() + 1);
      } else {
        RowBytes(pixelRow, width, row.data());
        FilterRow(encoding.filter, row.data(), above.data(), length, filtered.data());
        // This row becomes the row above for the next pass, and the older buffer is free to be
        // overwritten.
        row.swap(above);
      }
      stream.next_in = filtered.data();
      stream.avail_in = static_cast<uInt>(filtered.size());
    }
    for (;;) {
      const int status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) throw std::runtime_error("Cannot write the chart: zlib failed");
      emit(last);
      // By now emit has emptied a full buffer, so a row is done once zlib has taken all its input;
      // what zlib still holds comes out of later calls. The finishing pass repeats until
      // Z_STREAM_END.
      if (last ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0) break;
    }
  }
  write(Chunk("IEND", ""));
}

}  // namespace vazivirire1::chart
