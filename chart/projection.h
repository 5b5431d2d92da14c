#pragma once
// Map projections of the sphere onto a plane. Angles in radians; plane x
// grows toward the east (increasing right ascension), y toward the north.

#include <cmath>

namespace vazivirire1::chart {

struct PlanePoint {
  double x;
  double y;
};

// Longitude lambda wrapped into [-pi, pi).
double WrapLongitude(double lambda);

// Hammer's equal-area projection of the whole sphere into the ellipse with
// half-axes 2*sqrt(2) (x) and sqrt(2) (y); lambda is measured from the
// centre meridian, in [-pi, pi].
PlanePoint Hammer(double lambda, double phi);

// The stereographic projection about the direction (lambda0, phi0), north up,
// conformal, radius 2 * tan(d / 2) at angular distance d from the centre.
// Defined for every direction but the antipode.
PlanePoint Stereographic(double lambda, double phi, double lambda0, double phi0);

// The angular distance between two directions.
double AngularDistance(double lambda1, double phi1, double lambda2, double phi2);

}  // namespace vazivirire1::chart
