#pragma once

namespace vazivirire1 {

// A direction in the equatorial rectangular frame: x toward ra 0, dec 0;
// y toward ra pi/2, dec 0; z toward the north celestial pole.
struct coordvector {
  double x;
  double y;
  double z;
};

}  // namespace vazivirire1
