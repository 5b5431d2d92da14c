#pragma once
// Colours and sizes of a chart: dark ink on a light background, so that it
// reads on screen and prints.

#include <algorithm>
#include <cmath>

namespace vazivirire1::chart {

struct Colour {
  int r;
  int g;
  int b;
};

inline constexpr Colour BackgroundColour{255, 255, 255};
inline constexpr Colour GridColour{201, 207, 219};
inline constexpr Colour GridLabelColour{98, 106, 124};
inline constexpr Colour FigureColour{31, 78, 156};
inline constexpr Colour FaintFigureColour{176, 190, 222};
inline constexpr Colour TrackColour{224, 123, 32};
inline constexpr Colour StarColour{21, 23, 28};
inline constexpr Colour NameColour{139, 30, 30};
inline constexpr Colour TitleColour{40, 44, 52};
// The sky of date: the part that never rises at the observer's latitude,
// the circumpolar limit, the ecliptic, and the celestial pole with its path.
inline constexpr Colour NeverRisesColour{222, 225, 236};
inline constexpr Colour NeverRisesEdgeColour{150, 156, 178};
inline constexpr Colour CircumpolarColour{46, 139, 87};
inline constexpr Colour EclipticColour{200, 150, 20};
inline constexpr Colour PoleColour{150, 40, 150};

// Sizes grow with the picture: 1 for a picture of 900 pixels' height.
inline double SizeFactor(int width, int height) {
  return std::max(0.5, std::min(width, height) / 900.0);
}

// A star's dot radius in pixels for a size factor of 1: brighter is larger;
// a star without a magnitude gets the smallest dot.
inline double DotRadius(double magnitude) {
  constexpr double Smallest = 1.3;
  if (std::isnan(magnitude)) return Smallest;
  return std::clamp(5.4 - 0.72 * (magnitude + 0.5), Smallest, 6.0);
}

}  // namespace vazivirire1::chart
