#include "precession/frame_of_date.h"

#include <erfa.h>

namespace vazivirire1 {

FrameOfDate::FrameOfDate(double julianEpoch) { eraLtpb(julianEpoch, matrix_); }

Vector3 FrameOfDate::FromCatalogue(const Vector3& v) const {
  double p[3] = {v[0], v[1], v[2]};
  double r[3];
  eraRxp(matrix_, p, r);
  return {r[0], r[1], r[2]};
}

Vector3 FrameOfDate::ToCatalogue(const Vector3& v) const {
  double p[3] = {v[0], v[1], v[2]};
  double r[3];
  eraTrxp(matrix_, p, r);
  return {r[0], r[1], r[2]};
}

void FrameOfDate::Rotate(double& ra, double& de) const {
  AnglesOf(FromCatalogue(DirectionOf(ra, de)), ra, de);
}

Vector3 PoleOfDate(double julianEpoch) { return FrameOfDate(julianEpoch).ToCatalogue({0, 0, 1}); }

Vector3 EclipticPoleOfDate(double julianEpoch) {
  // ERFA gives it on the mean axes of J2000; the precession matrix without
  // the bias takes it to the axes of date, and those are the catalogue's
  // rotated by the matrix with it.
  double pole[3];
  eraLtpecl(julianEpoch, pole);
  double precession[3][3];
  eraLtp(julianEpoch, precession);
  double ofDate[3];
  eraRxp(precession, pole, ofDate);
  return FrameOfDate(julianEpoch).ToCatalogue({ofDate[0], ofDate[1], ofDate[2]});
}

Vector3 DirectionOf(double ra, double de) {
  double c[3];
  eraS2c(ra, de, c);
  return {c[0], c[1], c[2]};
}

void AnglesOf(const Vector3& v, double& ra, double& de) {
  double p[3] = {v[0], v[1], v[2]};
  eraC2s(p, &ra, &de);
  ra = eraAnp(ra);
}

}  // namespace vazivirire1
