/*
 * Sorts each pair of results, the propagation's and the reference's, into running counts and keeps
 * a few failing cases as text. Overflow is settled first, then equal doubles; only positions that
 * differ go on to the bucket, sky distance and line-file text checks. The counts from those checks
 * feed the one-line summary.
 */
#include "difference_tally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "astrometry/constants.h"
#include "astrometry/ulp_compare.h"
#include "conversion/angle_units.h"
#include "conversion/line_file_format.h"

namespace vazivirire1::testing {

namespace {

constexpr std::size_t MaxFailuresShown = 10;

// The position as the line file shows it ("%8.5f %8.4f", twice).
std::string LineText(Position p) {
  std::string text;
  const double hours = RadiansToHours(p.ra);
  const double degrees = RadiansToDegrees(p.de);
  FormatLineFileLine(text, hours, degrees, hours, degrees);
  return text;
}

// Distances 3 and 4 share bucket 3, and 5 or more give 4. It never returns 5, which Add keeps for
// right ascensions on either side of 0.
int Bucket(std::uint64_t ulps) {
  if (ulps <= 2) return static_cast<int>(ulps);
  return ulps <= 4 ? 3 : 4;
}

}  // namespace

void DifferenceTally::Add(const StarEpoch& star, const Outcome& gotOutcome,
                          const Outcome& wantOutcome) {
  ++count_;
  if (gotOutcome.overflowed || wantOutcome.overflowed) {
    if (gotOutcome.overflowed == wantOutcome.overflowed) {
      ++overflows_;
      ++ra_[0];
      ++de_[0];
    } else {
      // This case enters no bucket, so the buckets can add up to less than count_.
      ++differing_;
      Fail(star, gotOutcome, wantOutcome, "overflow in one only");
    }
    return;
  }
  const Position got = gotOutcome.p;
  const Position want = wantOutcome.p;
  if (got.ra == want.ra && got.de == want.de) {
    ++ra_[0];
    ++de_[0];
    return;  // same doubles, same text
  }
  ++differing_;
  Fail(star, gotOutcome, wantOutcome, "different doubles");

  // Right ascension across 0 = 2pi counts by its distance on the circle.
  double dra = got.ra - want.ra;
  const bool across = std::fabs(dra) > M_PI;
  // With got 1e-15 and want just below 2pi, dra is about -2pi; taking away -2pi leaves the short
  // way round.
  if (across) dra -= std::copysign(TwoPiDouble, dra);
  ++ra_[across ? Buckets - 1 : Bucket(UlpDistance(got.ra, want.ra))];
  ++de_[Bucket(UlpDistance(got.de, want.de))];

  // The cosine turns a step in right ascension into arc length, which shrinks towards the poles.
  const double sky = std::max(std::fabs(got.de - want.de), std::fabs(dra) * std::cos(want.de));
  largestSky_ = std::max(largestSky_, sky);
  // Negated so that a NaN distance counts as beyond the tolerance too.
  if (!(sky <= SkyTolerance)) {
    ++beyondTolerance_;
    Fail(star, gotOutcome, wantOutcome, "beyond the tolerance on the sky");
  }
  if (LineText(got) != LineText(want)) {
    ++textDifferences_;
    Fail(star, gotOutcome, wantOutcome, "different line-file text");
  }
}

void DifferenceTally::Fail(const StarEpoch& s, const Outcome& got, const Outcome& want,
                           const char* what) {
  // One star-epoch can take up to three entries here; the counts in Add go on past the limit.
  if (failures_.size() >= MaxFailuresShown) return;
  char text[512];
  // 17 significant digits identify a double exactly, so a case can be replayed from its text.
  std::snprintf(text, sizeof text,
                "%s: ra %.17g de %.17g t %.17g pmra %.17g pmde %.17g parallax %.17g rv %.17g "
                "gives ra %.17g de %.17g%s, the reference ra %.17g de %.17g%s",
                what, s.ra, s.de, s.t, s.pmra, s.pmde, s.parallax, s.rv, got.p.ra, got.p.de,
                got.overflowed ? " (overflow)" : "", want.p.ra, want.p.de,
                want.overflowed ? " (overflow)" : "");
  failures_.emplace_back(text);
}

std::string DifferenceTally::Summary() const {
  std::ostringstream out;
  out.precision(3);
  out << "star-epochs " << count_ << " text " << textDifferences_ << " sky-max " << largestSky_
      << " ra";
  for (std::uint64_t n : ra_) out << ' ' << n;
  out << " de";
  // The last number is always 0, since Bucket stops at 4.
  for (std::uint64_t n : de_) out << ' ' << n;
  out << " differing " << differing_ << " overflows " << overflows_;
  return out.str();
}

}  // namespace vazivirire1::testing
