#pragma once
// Where a sky direction lands in the picture, in pixels from its top left
// corner: x to the right, y down. East is to the left, as on a map of the
// sky seen from below.

#include <vector>

#include "astrometry/constants.h"
#include "chart/projection.h"

namespace vazivirire1::chart {

struct Pixel {
  double x;
  double y;
};

// A direction in the line file's units.
struct SkyDirection {
  double hours;
  double degrees;
};

class ChartView {
 public:
  enum class Kind { Sky, Stereographic };

  // The whole sky on Hammer's projection, centred on 12 h, the ellipse as
  // large as fits between the margins.
  static ChartView Sky(int width, int height);

  // A stereographic view centred on the mean direction of points, scaled so
  // that all of them fit between the margins (at least 10 degrees across).
  static ChartView Around(const std::vector<SkyDirection>& points, int width, int height);

  // The observer's hemisphere, stereographic about the zenith: the horizon
  // the largest circle that fits between the margins, north up, east left.
  static ChartView Hemisphere(SkyDirection zenith, int width, int height);

  // This view moved by (dx, dy) pixels and then magnified by zoom about the
  // middle of its frame.
  ChartView Moved(double dx, double dy, double zoom) const;

  // The pixel of a direction; false when the view does not show it (the far
  // side of a stereographic view).
  bool ToPixel(SkyDirection direction, Pixel& pixel) const;

  // The plane point of a direction before scaling; false as for ToPixel.
  bool ToPlane(SkyDirection direction, PlanePoint& point) const;

  Kind kind() const { return kind_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // pixel = (centreX - scale * plane.x, centreY - scale * plane.y)
  double centreX() const { return centreX_; }
  double centreY() const { return centreY_; }
  double scale() const { return scale_; }
  // The centre direction, radians.
  double centreLambda() const { return lambda0_; }
  double centrePhi() const { return phi0_; }
  // The widest angular distance from the centre that is drawn.
  double reach() const { return reach_; }
  // Whether the horizon frames the view: the circle of radius 2 * scale()
  // about the centre.
  bool horizon() const { return horizon_; }

 private:
  Kind kind_ = Kind::Sky;
  int width_ = 0;
  int height_ = 0;
  double centreX_ = 0;
  double centreY_ = 0;
  double scale_ = 1;
  double lambda0_ = 0;
  double phi0_ = 0;
  double reach_ = PiDouble;
  bool horizon_ = false;
};

// Room around the drawing, in pixels: at the sides and bottom, and at the
// top where the title goes.
double SideMargin(int width, int height);
double TopMargin(int width, int height);

}  // namespace vazivirire1::chart
