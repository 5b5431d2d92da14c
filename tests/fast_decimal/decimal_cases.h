#pragma once
// Generated decimal texts for the differential test, each family from its own
// fixed seed, so that every run reads the same texts.

#include <functional>
#include <string>

namespace vazivirire1::testing {

using TextSink = std::function<void(const std::string&)>;

// Fields as the catalogue writes them: right ascension and declination with 8
// decimals, parallax and proper motions with 2, radial velocity with 1.
void CatalogueFields(long count, const TextSink& sink);

// Every digit count 1..25, with the point at every place or absent, signs and
// leading zeros.
void DigitCounts(long countPerLength, const TextSink& sink);

// Mantissas with exponents, mostly near the exact range 10^-27..10^27.
void Exponents(long count, const TextSink& sink);

// Values near the limits of double and of the 80-bit format, on both sides.
void Limits(long count, const TextSink& sink);

// Texts that must take the full conversion: more than 64 bits of digits,
// long texts, huge exponents, and the edges of the exact path.
void FallbackCases(long count, const TextSink& sink);

// Fixed edge texts, valid and not, and random one-byte edits of valid texts.
void SyntaxCases(long count, const TextSink& sink);

}  // namespace vazivirire1::testing
