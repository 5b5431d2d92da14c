#pragma once
// The sky of date: the rotation from the catalogue's axes (the ICRS, the
// equator of about J2000) to the mean equator and equinox of an epoch, and
// the poles of that epoch, by ERFA's long-term precession model (valid over
// +-200000 years). The epoch's number is taken as a Julian epoch: 2000 is
// J2000.0.

#include <array>

namespace vazivirire1 {

using Vector3 = std::array<double, 3>;

// The epochs the model is made for; beyond them its series give nonsense.
inline constexpr double EarliestEpochOfDate = -200000;
inline constexpr double LatestEpochOfDate = 200000;

class FrameOfDate {
 public:
  explicit FrameOfDate(double julianEpoch);

  // A direction on the catalogue's axes, on those of date, and back.
  Vector3 FromCatalogue(const Vector3& v) const;
  Vector3 ToCatalogue(const Vector3& v) const;

  // Right ascension and declination (radians) on the catalogue's axes,
  // replaced by those of date; ra in [0, 2 pi).
  void Rotate(double& ra, double& de) const;

 private:
  // Catalogue to date, with the frame bias; ERFA takes it unqualified and
  // only reads it.
  mutable double matrix_[3][3];
};

// The celestial pole of date, on the catalogue's axes.
Vector3 PoleOfDate(double julianEpoch);

// The pole of the ecliptic of date, on the catalogue's axes.
Vector3 EclipticPoleOfDate(double julianEpoch);

// Right ascension and declination (radians) as a unit vector, and a
// direction's angles, ra in [0, 2 pi).
Vector3 DirectionOf(double ra, double de);
void AnglesOf(const Vector3& v, double& ra, double& de);

}  // namespace vazivirire1
