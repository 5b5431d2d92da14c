#pragma once
// The propagation's steps, each rounded as the propagation rounds it, with
// the sines, cosines and arctangents from MPFR correctly rounded to the
// 80-bit format: the ideal that the propagation must give bit for bit.

namespace vazivirire1::testing {

void ReferencePropagateProperMotion(double& ra, double& de, double t, double pmra, double pmde,
                                    double parallax, double rv);

}  // namespace vazivirire1::testing
