#pragma once
// The propagation's steps, each rounded as the propagation rounds it, with
// the sines, cosines and arctangents from MPFR correctly rounded to the
// 80-bit format: the ideal that the propagation must give bit for bit. The
// overflow of each step is found from its operands and its result (an
// infinite result of finite operands), not from the hardware's flags.

namespace vazivirire1::testing {

struct ReferenceOutcome {
  double ra, de;
  bool overflowed;  // some step overflowed: ra and de mean nothing then
};

ReferenceOutcome ReferencePropagateProperMotion(double ra, double de, double t, double pmra,
                                                double pmde, double parallax, double rv);

}  // namespace vazivirire1::testing
