#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"

namespace vazivirire1 {

// Name of the catalogue file, read from the working directory.
inline constexpr const char* CatalogueFileName = "vlt_xhip_hr.dat";

// Empties table, then fills it from the named file (the window's is
// CatalogueFileName). Throws on a file error,
// on floating overflow, and on a line whose HR number, right ascension or
// declination does not read ("hrn ", "ar " or "de " followed by the line).
// With magnitudes (for the chart), also the visual magnitude of each star
// (the Vmag column, 17-21) by HR number: index HR holds it, NaN where the
// catalogue gives none or the field does not read as a finite double.
// With hipStars (for a figure file by HIP number), also empties it and fills
// it from the same lines. With hipNumbers (for the viewer's star names), also
// the HIP number of each star by HR number: 0 where the line gives none.
void LoadStarCatalogue(StarTable& table, const std::string& fileName = CatalogueFileName,
                       std::vector<double>* magnitudes = nullptr, HipStars* hipStars = nullptr,
                       std::vector<std::int32_t>* hipNumbers = nullptr);

}  // namespace vazivirire1
