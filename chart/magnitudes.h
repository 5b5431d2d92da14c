#pragma once
// The visual magnitudes of the catalogue (its Vmag column), by HR number.

#include <string>
#include <vector>

namespace vazivirire1::chart {

// Columns of the visual magnitude, from 1, both inclusive.
inline constexpr int VmagFirstColumn = 17;
inline constexpr int VmagLastColumn = 21;

// Index HR (1..10000) holds the star's magnitude, NaN where the catalogue
// gives none or the field does not read. Reads the file after its header
// line; throws the file layer's message when it cannot be read.
std::vector<double> ReadMagnitudes(const std::string& catalogueName);

}  // namespace vazivirire1::chart
