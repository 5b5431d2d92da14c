#include "chart/chart_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ERRORS_H

#include <cerrno>
#include <memory>
#include <mutex>
#include <string>

#include "files/file_error.h"

namespace vazivirire1::chart {

namespace {

constexpr const char* FontFamily = "Liberation Sans";

// The family's font by weight as cairo resolves it at its first use in the
// process: the file and how its glyphs are rendered, from the family and
// weight, the size, fontconfig's substitutions and the drawing surface's
// font options. Cairo keeps that first resolution for the process's life,
// and so is it kept here.
std::mutex resolvedMutex;
FcPattern* resolved[2] = {nullptr, nullptr};

FcPattern* Resolve(cairo_t* cr, double size, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FontFamily));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  // The options a scaled font gets: the surface's, then the context's.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_t* own = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(cr), options);
  cairo_get_font_options(cr, own);
  cairo_font_options_merge(options, own);
  cairo_ft_font_options_substitute(options, pattern);
  cairo_font_options_destroy(own);
  cairo_font_options_destroy(options);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  return match;
}

const FcPattern* ResolvedFont(cairo_t* cr, double size, bool bold) {
  const std::lock_guard<std::mutex> lock(resolvedMutex);
  if (resolved[bold] == nullptr) resolved[bold] = Resolve(cr, size, bold);
  return resolved[bold];
}

// A FreeType face and its library, freed with the cairo face made of them.
struct FreeTypeFace {
  FreeTypeFace() = default;
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

const cairo_user_data_key_t FreeTypeKey{};

void FreeFreeTypeFace(void* face) {
  std::unique_ptr<FreeTypeFace>(static_cast<FreeTypeFace*>(face)).reset();
}

// The font file this thread could not open, and the system's error.
struct FontFileFailure {
  std::string file;
  int error = 0;
};
thread_local FontFileFailure fontFileFailure;

// A cairo face of the resolved font on a FreeType face of its own; null
// when the font cannot be opened.
cairo_font_face_t* OwnFace(const FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  auto freeType = std::make_unique<FreeTypeFace>();
  if (FT_Init_FreeType(&freeType->library) != 0) return nullptr;
  errno = 0;
  const FT_Error opened =
      FT_New_Face(freeType->library, reinterpret_cast<const char*>(file), index, &freeType->face);
  if (opened != 0) {
    // The file would not open or read (the system said why): remembered to
    // be named, since cairo's own try at it then says only "out of memory".
    if (errno != 0 && opened == FT_Err_Cannot_Open_Resource) {
      fontFileFailure = {reinterpret_cast<const char*>(file), errno};
    }
    return nullptr;
  }
  // With the face in the pattern, cairo uses it instead of opening the file
  // into the face that every other thread uses, and renders as the pattern
  // says.
  FcPattern* withFace = FcPatternDuplicate(font);
  if (withFace == nullptr) return nullptr;
  FcPatternAddFTFace(withFace, FC_FT_FACE, freeType->face);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(withFace);
  FcPatternDestroy(withFace);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(face, &FreeTypeKey, freeType.get(), FreeFreeTypeFace) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  // The face's user data owns it now.
  static_cast<void>(freeType.release());
  return face;
}

// This thread's faces by weight; a face that could not be made falls back
// on cairo's own, which then fails or substitutes as it would.
struct ThreadFaces {
  ThreadFaces() = default;
  ThreadFaces(const ThreadFaces&) = delete;
  ThreadFaces& operator=(const ThreadFaces&) = delete;
  ~ThreadFaces() {
    for (cairo_font_face_t* face : faces) cairo_font_face_destroy(face);
  }
  cairo_font_face_t* faces[2] = {nullptr, nullptr};
  bool tried[2] = {false, false};
};

thread_local ThreadFaces threadFaces;

}  // namespace

void SetChartFont(cairo_t* cr, double size, bool bold) {
  if (!threadFaces.tried[bold]) {
    threadFaces.tried[bold] = true;
    if (const FcPattern* font = ResolvedFont(cr, size, bold))
      threadFaces.faces[bold] = OwnFace(font);
  }
  if (threadFaces.faces[bold] != nullptr) {
    cairo_set_font_face(cr, threadFaces.faces[bold]);
  } else {
    cairo_select_font_face(cr, FontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_set_font_size(cr, size);
}

void ThrowFontFileFailure() {
  if (fontFileFailure.error != 0) ThrowFileError(fontFileFailure.error, fontFileFailure.file);
}

}  // namespace vazivirire1::chart
