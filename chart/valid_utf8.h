#pragma once
// Text for cairo, which draws only valid UTF-8: the bytes of a figure file
// may be anything (an abbreviation cut inside a character, Latin-1).

#include <string>
#include <string_view>

namespace vazivirire1::chart {

// text with every byte that does not begin or continue a well-formed UTF-8
// sequence (overlong forms, surrogates and values above U+10FFFF included)
// replaced by U+FFFD, one for each maximal ill-formed part as Unicode
// recommends; NUL becomes U+FFFD too, since cairo takes C strings.
std::string ValidUtf8(std::string_view text);

}  // namespace vazivirire1::chart
