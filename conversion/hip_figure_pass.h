#pragma once
// The pass of a run over a figure file that names its stars by HIP number.

#include <string>

#include "catalogue/hip_stars.h"
#include "conversion/run_controls.h"
#include "conversion/segment_output.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

// Reads every line of figure, processing pending events after each, and
// hands each pair of a figure line, in file order, to output: found when
// both stars are in hipStars, else the first missing one of the pair.
// Throws on a count or star number that does not read and on a line with
// fewer numbers than its count needs, tied to figureName and the line.
void ConvertHipFigure(const RunControls& controls, TextFileReader& figure,
                      const std::string& figureName, SegmentOutput& output,
                      const HipStars& hipStars, double t);

}  // namespace vazivirire1
