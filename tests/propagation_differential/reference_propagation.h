#pragma once
// The propagation as it was built first, on the C library's sinl, cosl and
// atan2l: the reference that the project's own routines are compared with.

namespace vazivirire1::testing {

void ReferencePropagateProperMotion(double& ra, double& de, double t, double pmra, double pmde,
                                    double parallax, double rv);

}  // namespace vazivirire1::testing
