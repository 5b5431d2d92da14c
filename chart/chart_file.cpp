#include "chart/chart_file.h"

#include <cairo-svg.h>

#include <exception>
#include <stdexcept>
#include <string_view>

#include "chart/cairo_handles.h"
#include "chart/chart_fonts.h"
#include "chart/lowered.h"
#include "chart/png_encoder.h"
#include "files/line_file_replacement.h"

namespace vazivirire1::chart {

namespace {

// Hands cairo's bytes to the file; a failure is kept for after cairo returns,
// since no exception may cross it.
struct Sink {
  LineFileReplacement& file;
  std::exception_ptr failure;
};

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  // After one failed write the later bytes are refused, so the first exception is the one kept and
  // nothing follows a gap.
  if (sink.failure) return CAIRO_STATUS_WRITE_ERROR;
  try {
    sink.file.Lines().Write(std::string_view(reinterpret_cast<const char*>(data), length));
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    sink.failure = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

void Check(cairo_status_t status, const Sink& sink) {
  if (sink.failure) std::rethrow_exception(sink.failure);
  if (status != CAIRO_STATUS_SUCCESS) {
    ThrowFontFileFailure();
    throw std::runtime_error(std::string("Cannot draw the chart: ") +
                             cairo_status_to_string(status));
  }
}

// Errors stick to a cairo context, so one check after all the drawing is enough.
void Draw(cairo_surface_t* surface, const std::function<void(cairo_t*)>& draw, const Sink& sink) {
  const Context cr(cairo_create(surface));
  draw(cr.get());
  Check(cairo_status(cr.get()), sink);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& name) {
  const std::string lowered = Lowered(name);
  auto endsWith = [&](const std::string& ending) {
    // Strictly longer, so that ".png" alone has no format; "a.PNG" is lowered and its last four
    // characters compared.
    return lowered.size() > ending.size() &&
           lowered.compare(lowered.size() - ending.size(), ending.size(), ending) == 0;
  };
  if (endsWith(".png")) return PictureFormat::Png;
  if (endsWith(".svg")) return PictureFormat::Svg;
  return std::nullopt;
}

namespace {

// The drawing's bytes in the format, into file.
void WritePictureInto(LineFileReplacement& file, PictureFormat format, int width, int height,
                      const std::function<void(cairo_t*)>& draw, cairo_surface_t* canvas) {
  Sink sink{file, nullptr};
  if (format == PictureFormat::Png) {
    Surface own;
    if (canvas == nullptr) {
      own.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
      canvas = own.get();
    }
    Check(cairo_surface_status(canvas), sink);
    Draw(canvas, draw, sink);
    EncodePng(canvas, [&](std::string_view bytes) { file.Lines().Write(bytes); });
  } else {
    const Surface surface(cairo_svg_surface_create_for_stream(WriteBytes, &sink, width, height));
    Check(cairo_surface_status(surface.get()), sink);
    // Sizes in pixels, as the PNG has them (points would show it larger).
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    Draw(surface.get(), draw, sink);
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()), sink);
  }
}

}  // namespace

void WritePicture(const std::string& name, PictureFormat format, int width, int height,
                  const std::function<void(cairo_t*)>& draw, int fd) {
  // A picture is only ever replaced whole: one that cannot be is refused.
  LineFileReplacement file =
      fd >= 0 ? LineFileReplacement(fd, name) : LineFileReplacement(name, false, InPlace::Refused);
  try {
    WritePictureInto(file, format, width, height, draw, nullptr);
    file.Close();
    file.Publish();
  } catch (...) {
    // Reached also when Close or Publish throws, not just the drawing.
    file.Discard();
    throw;
  }
}

std::unique_ptr<LineFileReplacement> WriteFinishedPicture(const std::string& name,
                                                          PictureFormat format, int width,
                                                          int height,
                                                          const std::function<void(cairo_t*)>& draw,
                                                          cairo_surface_t* canvas) {
  // The picture it replaces is held open, so that its blocks are freed
  // where this object goes and not in the rename that puts it in place.
  auto file = std::make_unique<LineFileReplacement>(name, true, InPlace::Refused);
  try {
    WritePictureInto(*file, format, width, height, draw, canvas);
    file->Finish();
  } catch (...) {
    file->Discard();
    throw;
  }
  return file;
}

}  // namespace vazivirire1::chart
