// PropagateProperMotionPair: two stars carried over the same t years, each
// step taken for the first star and then for the second, so that the
// processor works on two independent chains side by side. The operations,
// and their order for each star, are those of PropagateProperMotion
// (propagate_proper_motion.cpp), so the doubles are the same.

#include "astrometry/propagation.h"
#include "astrometry/propagation_steps.h"

namespace vazivirire1 {

using namespace propagation_steps;

// Each step for a, then the same step for b. The two stars share no value,
// so each ends exactly as PropagateProperMotion alone leaves it.
void PropagateProperMotionPair(StarPosition& a, const SpaceMotion& ma, StarPosition& b,
                               const SpaceMotion& mb, double t) {
  const PositionTrig sa = TrigOf(a.ra, a.de);
  const PositionTrig sb = TrigOf(b.ra, b.de);
  const coordvector pa = MovedPoint(sa, ma, t);
  const coordvector pb = MovedPoint(sb, mb, t);
  const double rA = AxisDistanceSquared(pa);
  const double rB = AxisDistanceSquared(pb);
  const double raA = RightAscensionOf(pa, rA);
  const double raB = RightAscensionOf(pb, rB);
  a.de = DeclinationOf(pa, rA);
  b.de = DeclinationOf(pb, rB);
  a.ra = FullTurnRightAscension(raA);
  b.ra = FullTurnRightAscension(raB);
}

}  // namespace vazivirire1
