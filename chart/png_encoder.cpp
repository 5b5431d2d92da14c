#include "chart/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <exception>
#include <stdexcept>
#include <string>

namespace vazivirire1::chart {

namespace {

constexpr png_size_t IdatBytes = 64 * 1024;  // the most bytes of one IDAT chunk

// What libpng's callbacks reach. A failure of write is kept and rethrown
// once libpng has returned, since no exception may cross it.
struct Output {
  const std::function<void(std::string_view)>& write;
  std::exception_ptr failure;
  std::string error;  // libpng's message
};

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto& output = *static_cast<Output*>(png_get_io_ptr(png));
  try {
    output.write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (...) {
    output.failure = std::current_exception();
  }
  if (output.failure) png_error(png, "write failed");
}

void FlushData(png_structp /*png*/) {}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  static_cast<Output*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng leaves this function by longjmp on an error, so it holds no object
// that needs its destructor run; false then.
bool WriteImage(png_structp png, png_infop info, cairo_surface_t* image) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* pixels = cairo_image_surface_get_data(image);
  png_set_IHDR(png, info, static_cast<png_uint_32>(cairo_image_surface_get_width(image)),
               static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = 0xff;  // as cairo writes
  png_set_bKGD(png, info, &white);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_buffer_size(png, IdatBytes);
  png_write_info(png, info);
  // cairo's pixels are native-endian xRGB words.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
  png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
  for (int y = 0; y < height; ++y)
    png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * stride);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

void EncodePng(cairo_surface_t* image, const std::function<void(std::string_view)>& write) {
  cairo_surface_flush(image);
  Output output{write, nullptr, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, OnError, OnWarning);
  if (png == nullptr) throw std::runtime_error("Cannot write the chart: libpng failed to start");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("Cannot write the chart: libpng failed to start");
  }
  png_set_write_fn(png, &output, WriteData, FlushData);
  const bool written = WriteImage(png, info, image);
  png_destroy_write_struct(&png, &info);
  if (output.failure) std::rethrow_exception(output.failure);
  if (!written) throw std::runtime_error("Cannot write the chart: libpng: " + output.error);
}

}  // namespace vazivirire1::chart
