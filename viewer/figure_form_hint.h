#pragma once
// Whether a figure file read by HR number looks as if it names its stars by
// HIP number instead, so that the viewer can say how to read it.

#include <string>

namespace vazivirire1::viewer {

// True when most of the figure lines of the file read whole in the HIP form
// (an abbreviation, a count and that many pairs of numbers). No file in the
// HR form does: its first star number would be the count, and the line too
// short for it. Read in the HR form, such a file loses most of its stars or
// draws arcs between stars that its columns 6-10 and 13-17 happen to name.
bool LooksLikeHipForm(const std::string& figureName);

}  // namespace vazivirire1::viewer
