#pragma once
// Writes a chart as PNG or SVG, replacing the file as safely as a line file
// is replaced: into a temporary file beside it, put in its place only when
// the whole picture was written. A picture that could only be written in
// place (no new file may be made beside it) is refused, so that a failed or
// killed write never leaves a damaged one.

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "files/line_file_replacement.h"

namespace vazivirire1::chart {

enum class PictureFormat { Png, Svg };

// The format a file name asks for by its ending, ".png" or ".svg" (case
// ignored, after at least one other character); none for any other name.
std::optional<PictureFormat> PictureFormatOf(const std::string& name);

// Throws std::runtime_error with the file layer's message, or cairo's when
// it fails to draw. With fd (such as stdout) the picture is written there as
// it goes, and name is what the failures are tied to.
void WritePicture(const std::string& name, PictureFormat format, int width, int height,
                  const std::function<void(cairo_t*)>& draw, int fd = -1);

// A picture of several put in place together (LineFileBatch): written as
// WritePicture writes it into a temporary file beside name, and finished
// (LineFileReplacement::Finish), not yet in place; the picture it replaces
// stays open until the object goes, which frees its blocks then. Throws as
// WritePicture.
// A PNG is drawn on canvas when one is given (an RGB24 image of the size,
// kept by one thread from picture to picture, so that no new memory is made
// for each); draw must then paint every pixel, as a chart does.
std::unique_ptr<LineFileReplacement> WriteFinishedPicture(const std::string& name,
                                                          PictureFormat format, int width,
                                                          int height,
                                                          const std::function<void(cairo_t*)>& draw,
                                                          cairo_surface_t* canvas = nullptr);

}  // namespace vazivirire1::chart
