// Two stars carried together must give, bit for bit, the doubles of each
// carried alone: generated stars of every kind, paired at random, each pair
// over the epoch of its first star.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iomanip>

#include "astrometry/propagation.h"
#include "star_epochs.h"

namespace vazivirire1::testing {
namespace {

std::uint64_t Bits(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

StarPosition Alone(const StarEpoch& s, double t) {
  StarPosition p{s.ra, s.de};
  PropagateProperMotion(p.ra, p.de, t, s.pmra, s.pmde, s.parallax, s.rv);
  return p;
}

TEST(PropagationPair, GivesTheDoublesOfEachStarAlone) {
  StarEpochSource source(20);
  int differing = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const StarEpoch a = source.Next();
    const StarEpoch b = source.Next();
    StarPosition pa{a.ra, a.de};
    StarPosition pb{b.ra, b.de};
    PropagateProperMotionPair(pa, {a.pmra, a.pmde, a.parallax, a.rv}, pb,
                              {b.pmra, b.pmde, b.parallax, b.rv}, a.t);
    const StarPosition wantA = Alone(a, a.t);
    const StarPosition wantB = Alone(b, a.t);
    const bool same = Bits(pa.ra) == Bits(wantA.ra) && Bits(pa.de) == Bits(wantA.de) &&
                      Bits(pb.ra) == Bits(wantB.ra) && Bits(pb.de) == Bits(wantB.de);
    if (!same && ++differing <= 5) {
      ADD_FAILURE() << std::setprecision(17) << "pair " << i << " differs: got " << pa.ra << " "
                    << pa.de << " " << pb.ra << " " << pb.de << ", alone " << wantA.ra << " "
                    << wantA.de << " " << wantB.ra << " " << wantB.de;
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vazivirire1::testing
