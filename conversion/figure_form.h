#pragma once

namespace vazivirire1 {

// How a figure file names its stars: by HR number in fixed columns, or by
// HIP number, an abbreviation, a count and pairs (hip_figure_line.h).
enum class FigureForm { Hr, Hip };

}  // namespace vazivirire1
