#pragma once
// 128-bit fixed-point arithmetic of the correctly rounded trigonometry, the
// 80-bit format taken apart and put together, and the final rounding with
// its test against the error bound.

#include <cstdint>
#include <cstring>

#include "astrometry/trigonometry_tables.h"

namespace vazivirire1::wide {

using u128 = unsigned __int128;
using i128 = __int128;

inline u128 FromTable(const trigonometry_tables::Wide& w) {
  return (static_cast<u128>(w.hi) << 64) | w.lo;
}

// a * b / 2^128 from three of the four word products, each cut toward zero:
// the result lies in (ab / 2^128 - 3, ab / 2^128].
inline u128 MulHigh(u128 a, u128 b) {
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  return static_cast<u128>(a1) * b1 + ((static_cast<u128>(a1) * b0) >> 64) +
         ((static_cast<u128>(a0) * b1) >> 64);
}

// v / 2^n, cut toward zero; 0 for n >= 128.
inline u128 ShiftRight(u128 v, int n) { return n >= 128 ? 0 : v >> n; }

// v * 2^n modulo 2^128; 0 for n >= 128.
inline u128 ShiftLeft(u128 v, int n) { return n >= 128 ? 0 : v << n; }

// Leading zero bits of v != 0.
inline int LeadingZeros(u128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<std::uint64_t>(v));
}

// Horner's scheme c[0] - z (c[1] - z (c[2] - ...)), each product z * acc by
// MulHigh. Every level stays positive, since the products are small beside
// the coefficients.
template <int Levels>
inline u128 Series(const trigonometry_tables::Wide (&c)[Levels], u128 z) {
  u128 acc = FromTable(c[Levels - 1]);
  for (int i = Levels - 2; i >= 0; --i) acc = FromTable(c[i]) - MulHigh(z, acc);
  return acc;
}

// A finite nonzero 80-bit value as significand * 2^exponent, the
// significand's top bit set for a normal value.
struct ExtendedParts {
  std::uint64_t significand;
  int exponent;
  bool negative;
};

inline ExtendedParts Split(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&signExponent, bytes + 8, sizeof signExponent);
  return {significand, (signExponent & 0x7FFF) - 16383 - 63, (signExponent >> 15) != 0};
}

// significand (top bit set) * 2^exponent, within the normal range.
inline long double Join(std::uint64_t significand, int exponent, bool negative) {
  const auto signExponent =
      static_cast<std::uint16_t>((exponent + 63 + 16383) | (negative ? 0x8000 : 0));
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + 8, &signExponent, sizeof signExponent);
  long double v = 0.0L;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// v cut to its leading 64 bits, as an 80-bit value (v / 2^shift); 0 for v = 0
// (an exact remainder).
inline long double Leading(u128 v, int shift = 0) {
  if (v == 0) return 0.0L;
  const int s = LeadingZeros(v);
  return Join(static_cast<std::uint64_t>((v << s) >> 64), 64 - s - shift, false);
}

// An 80-bit value of magnitude below 2^63 as an integer, cut toward zero.
inline std::int64_t ToInteger(long double v) {
  const ExtendedParts p = Split(v);
  if (v == 0.0L || p.exponent <= -64) return 0;
  const auto magnitude = static_cast<std::int64_t>(p.significand >> -p.exponent);
  return p.negative ? -magnitude : magnitude;
}

// Rounds m * 2^exponent (m != 0, the sign apart), which lies within err
// units of m's last place of the exact value, to the 80-bit format, nearest
// even. The rounding test: after normalising m to 128 bits, the exact value
// rounds as m does unless a midpoint of two 80-bit values (the low 64 bits
// equal to 2^63) lies within err of m; then, or when err is too large to
// tell, it gives false and the caller decides otherwise. Below a power of two
// the next midpoint down is 2^62 units away, beyond any err accepted here.
inline bool RoundToExtended(u128 m, int exponent, u128 err, bool negative, long double& out) {
  const int s = LeadingZeros(m);
  if (s >= 60 || err >= (static_cast<u128>(1) << (60 - s))) return false;
  m <<= s;
  const auto bound = static_cast<std::uint64_t>(err << s);
  auto hi = static_cast<std::uint64_t>(m >> 64);
  const auto lo = static_cast<std::uint64_t>(m);
  constexpr std::uint64_t Half = 1ULL << 63;
  const std::uint64_t distance = lo >= Half ? lo - Half : Half - lo;
  if (distance <= bound) return false;
  int e = exponent - s + 64;
  if (lo > Half && ++hi == 0) {
    hi = Half;  // carried into the next power of two
    ++e;
  }
  out = Join(hi, e, negative);
  return true;
}

}  // namespace vazivirire1::wide
