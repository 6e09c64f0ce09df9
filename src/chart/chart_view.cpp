/*
 * Turns a sky direction into a chart dot, and a dot into a screen cell and braille bit.
 * planePointOf projects to degrees on a plane, dotPointOf scales and shifts that to dots, and
 * dotOf rounds down and rejects what lies outside. cellOf and brailleBit then split the dot
 * between them by quotient and remainder.
 */
#include "chart/chart_view.h"

#include <cmath>

namespace noctaris {
namespace {

// The horizon's radius in dots: the circle just fits the 92 dots.
constexpr double HORIZON_RADIUS_DOTS = CHART_DOTS_DOWN / 2.0 - 0.5;
constexpr double CENTRE_X = CHART_DOTS_ACROSS / 2.0;
constexpr double CENTRE_Y = CHART_DOTS_DOWN / 2.0;
constexpr double FARTHEST_FROM_CENTRE = 90;

}  // namespace

ChartView wholeSkyView() {
  return ChartView{true, SkyDirection{90, 0}, 180};
}

ChartView zoomedView(const SkyDirection& centre, double fieldDegrees) {
  return ChartView{false, centre, fieldDegrees};
}

double dotsPerDegree(const ChartView& view) {
  // A 30 degree field gives 92 / 30, about 3.07; the whole sky 45.5 / 90, about 0.51. A zoomed
  // view's field must not be 0.
  return view.wholeSky ? HORIZON_RADIUS_DOTS / 90 : CHART_DOTS_DOWN / view.fieldDegrees;
}

PlanePoint planePointOf(const ChartView& view, const SkyDirection& d) {
  return view.wholeSky ? wholeSkyPoint(d) : pointAround(view.centre, d);
}

PlanePoint dotPointOf(const ChartView& view, const SkyDirection& d) {
  const PlanePoint p = planePointOf(view, d);
  const double scale = dotsPerDegree(view);
  // Plane y grows upward but dot rows count downward, hence the minus.
  return {CENTRE_X + p.x * scale, CENTRE_Y - p.y * scale};
}

std::optional<Dot> dotOf(const ChartView& view, const SkyDirection& d) {
  if (view.wholeSky ? d.altitude < 0 : angularSeparation(view.centre, d) > FARTHEST_FROM_CENTRE) {
    return std::nullopt;
  }
  const PlanePoint p = dotPointOf(view, d);
  // Floor, not a bare cast: -0.3 must become -1 and be rejected, where truncation would put it in
  // dot 0.
  const double x = std::floor(p.x), y = std::floor(p.y);
  // Written as a negated test so that a NaN coordinate also gives no dot.
  if (!(x >= 0 && x < CHART_DOTS_ACROSS && y >= 0 && y < CHART_DOTS_DOWN)) return std::nullopt;
  return Dot{static_cast<int>(x), static_cast<int>(y)};
}

ScreenCell cellOf(const Dot& dot) {
  return {CHART_TOP_ROW + dot.y / DOTS_PER_CELL_DOWN,
          CHART_LEFT_COLUMN + dot.x / DOTS_PER_CELL_ACROSS};
}

unsigned char brailleBit(const Dot& dot) {
  static constexpr unsigned char BITS[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  // Dot (3, 5) is column 1, row 1 of its cell: 0x10.
  return BITS[dot.x % DOTS_PER_CELL_ACROSS][dot.y % DOTS_PER_CELL_DOWN];
}

}  // namespace noctaris
