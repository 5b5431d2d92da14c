/*
 * Maps directions to plane points and measures angles, without state or range checks.
 */
#include "chart/projection.h"

#include <algorithm>

#include "astrometry/constants.h"

namespace vazivirire1::chart {

double WrapLongitude(double lambda) {
  const double turn = 2 * PiDouble;
  // fmod keeps the sign of its first operand, hence the added turn: -3 pi / 2 leaves -pi / 2,
  // becomes 3 pi / 2 and returns pi / 2.
  double wrapped = std::fmod(lambda + PiDouble, turn);
  if (wrapped < 0) wrapped += turn;
  return wrapped - PiDouble;
}

PlanePoint Hammer(double lambda, double phi) {
  const double d = std::sqrt(1 + std::cos(phi) * std::cos(lambda / 2));
  return {2 * std::sqrt(2.0) * std::cos(phi) * std::sin(lambda / 2) / d,
          std::sqrt(2.0) * std::sin(phi) / d};
}

PlanePoint Stereographic(double lambda, double phi, double lambda0, double phi0) {
  const double dl = lambda - lambda0;
  const double cosc =
      std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(dl);
  // At 90 degrees from the centre cosc is 0 and k is 2, the point's radius.
  const double k = 2 / (1 + cosc);
  return {k * std::cos(phi) * std::sin(dl),
          k * (std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(dl))};
}

double AngularDistance(double lambda1, double phi1, double lambda2, double phi2) {
  const double x = std::cos(phi1) * std::cos(lambda1) - std::cos(phi2) * std::cos(lambda2);
  const double y = std::cos(phi1) * std::sin(lambda1) - std::cos(phi2) * std::sin(lambda2);
  const double z = std::sin(phi1) - std::sin(phi2);
  // Half the chord keeps precision for close directions, where an arc cosine loses it; min guards
  // against rounding above 1.
  return 2 * std::asin(std::min(1.0, std::sqrt(x * x + y * y + z * z) / 2));
}

}  // namespace vazivirire1::chart
