#!/usr/bin/env python3
"""Reference for the rounding tables of propagate_proper_motion_test.cpp: a
developer tool, not run by the tests (needs python3-mpmath).

Repeats every step of PropagateProperMotion in 256-bit arithmetic (mpmath)
and rounds explicitly where the C++ code rounds: to 64 bits for an extended
step, to 53 bits for a double step or a stored value. Sine, cosine,
arctangent and square root are taken to 256 bits and then rounded once.

Input lines:  ra de t pmra pmde parallax rv
Output lines: the input, then ra and de at the epoch (shortest round trip).

  python3 rounding_reference.py < cases.txt
"""
import sys

from mpmath import mp, mpf, sin, cos, atan2, sqrt, floor, ceil

mp.prec = 256


def rounded(x, bits):
    with mp.workprec(bits):
        return +mpf(x)  # nearest, ties to even


def D(x):
    return rounded(x, 53)


def E(x):
    return rounded(x, 64)


K = E(mpf('1.0227121651072226136e-6'))  # pc/yr per km/s, extended
TWO_PI_E = E(2 * mp.pi)
TWO_PI_D = D(2 * mp.pi)


def spherical_to_vector(ra, de):
    sa, ca, sd, cd = E(sin(ra)), E(cos(ra)), E(sin(de)), E(cos(de))
    return D(E(cd * ca)), D(E(cd * sa)), D(sd)


def vector_to_spherical(x, y, z):
    r = D(D(x * x) + D(y * y))
    ra = 0 if r == 0 else D(E(atan2(y, x)))
    de = 0 if z == 0 else D(E(atan2(z, E(sqrt(r)))))
    return ra, de


def reduce_angle(a, b):
    q = D(a / b)
    n = floor(q) if q >= 0 else ceil(q)
    return D(E(a - E(n * b)))


def propagate(ra, de, t, pmra, pmde, parallax, rv):
    sa, ca, sd, cd = E(sin(ra)), E(cos(ra)), E(sin(de)), E(cos(de))
    mu = D(E(pmra / cd))
    ux, uy, uz = spherical_to_vector(ra, de)
    g = E(E(rv * K) * parallax)
    wx = D(E(E(D(-mu * uy) - E(E(pmde * ca) * sd)) + E(ux * g)))
    wy = D(E(E(D(mu * ux) - E(E(pmde * sa) * sd)) + E(uy * g)))
    wz = D(E(E(pmde * cd) + E(uz * g)))
    px, py, pz = D(ux + D(t * wx)), D(uy + D(t * wy)), D(uz + D(t * wz))
    ra, de = vector_to_spherical(px, py, pz)
    return reduce_angle(D(E(ra + TWO_PI_E)), TWO_PI_D), de


if __name__ == '__main__':
    for line in sys.stdin:
        if line.strip():
            values = [mpf(float(s)) for s in line.split()]
            ra, de = propagate(*values)
            print(line.strip(), repr(float(ra)), repr(float(de)))
