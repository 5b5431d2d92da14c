#include "conversion/angle_units.h"

namespace vazivirire1 {

double RadiansToHours(double ra) {
  return static_cast<double>((static_cast<long double>(ra) * RadToDegL) / 15.0L);
}

double RadiansToDegrees(double de) {
  return static_cast<double>(static_cast<long double>(de) * RadToDegL);
}

}  // namespace vazivirire1
