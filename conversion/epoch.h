#pragma once
// The epoch typed by the user, as the time elapsed since the catalogue epoch.

#include <string>

namespace vazivirire1 {

// t = epoch - CatalogueEpoch in years. The epoch text, trimmed of bytes 0 to
// 32, is read by the decimal rule into the 80-bit format; the subtraction is
// done there too, and only t is rounded to double.
// Throws "\"<text as typed>\" is an invalid float" for text that does not
// read, and "Floating point overflow" when the epoch or t overflows.
double ElapsedYears(const std::string& epochText);

// The epoch's number itself, read as ElapsedYears reads it and rounded to
// double: the Julian epoch of the frame of date. Throws as ElapsedYears.
double EpochYears(const std::string& epochText);

// "epoch TEXT: the frame of date is known from -200000 to 200000 only" for
// an epoch whose number lies beyond the model's range; empty when it lies
// within or does not read (that failure, and an overflow of the 80-bit
// format, are told where the epoch is read).
std::string EpochOfDateFailure(const std::string& epochText);

}  // namespace vazivirire1
