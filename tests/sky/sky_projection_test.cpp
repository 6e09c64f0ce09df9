/*
 * Checks how altitude and azimuth in degrees become flat chart coordinates, and the angles between
 * two directions. One projection is centred on the zenith, the other on a chosen direction. The
 * second is also held against angularSeparation, which has its own cases at the end.
 */
#include "sky/sky_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace noctaris {
namespace {

TEST(WholeSkyPoint, ZenithCentreNorthUpEastLeft) {
  struct Case {
    SkyDirection d;
    double x, y;
  } cases[] = {
      {{90, 123}, 0, 0},  {{0, 0}, 0, 90},   {{0, 90}, -90, 0},
      {{0, 180}, 0, -90}, {{0, 270}, 90, 0}, {{30, 45}, -60 * std::sqrt(0.5), 60 * std::sqrt(0.5)},
      {{-10, 0}, 0, 100},
  };
  for (const Case& c : cases) {
    // With r = 90 - altitude the point is (-r sin az, r cos az): altitude 30, azimuth 45 gives r =
    // 60 and about (-42.43, 42.43).
    const PlanePoint p = wholeSkyPoint(c.d);
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.d.altitude << " " << c.d.azimuth;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.d.altitude << " " << c.d.azimuth;
  }
}

TEST(PointAround, ZenithUpAzimuthToTheRightDistanceIsTheAngle) {
  const SkyDirection south{30, 180};
  struct Case {
    SkyDirection d;
    double x, y;  // expected, degrees
    // Wider for the side points: 0.866 is rounded, and a point one degree along at equal altitude
    // also lies about 0.004 above the centre.
    double tolerance;
  } cases[] = {
      {{30, 180}, 0, 0, 1e-12},     {{40, 180}, 0, 10, 1e-9},  // straight up
      {{20, 180}, 0, -10, 1e-9},                               // straight down
      {{30, 181}, 0.866, 0, 0.01},  // to the right (west of south), shortened by cos 30
      {{30, 179}, -0.866, 0, 0.01},
  };
  for (const Case& c : cases) {
    const PlanePoint p = pointAround(south, c.d);
    EXPECT_NEAR(p.x, c.x, c.tolerance) << c.d.altitude << " " << c.d.azimuth;
    EXPECT_NEAR(p.y, c.y, c.tolerance) << c.d.altitude << " " << c.d.azimuth;
  }
  // Any point: its distance from the centre is the angle between them.
  const SkyDirection far{-20, 300};
  const PlanePoint p = pointAround(south, far);
  EXPECT_NEAR(std::hypot(p.x, p.y), angularSeparation(south, far), 1e-9);
  // At the zenith the whole-sky orientation holds.
  const PlanePoint z = pointAround({90, 0}, {80, 90});
  EXPECT_NEAR(z.x, -10, 1e-9);
  EXPECT_NEAR(z.y, 0, 1e-9);
}

TEST(AngularSeparation, SmallAndLargeAngles) {
  // The bound is tight: an arccosine taken one rounding step below 1 would already give nearly
  // 1e-6 degrees.
  EXPECT_NEAR(angularSeparation({10, 20}, {10, 20}), 0, 1e-12);
  EXPECT_NEAR(angularSeparation({0, 0}, {0, 180}), 180, 1e-9);
  EXPECT_NEAR(angularSeparation({90, 0}, {0, 77}), 90, 1e-9);
  EXPECT_NEAR(angularSeparation({45, 10}, {45, 10.001}), 0.001 * std::sqrt(0.5), 1e-9);
  // Bearings run from straight up towards increasing azimuth and are signed, so the other side is
  // -90, not 270.
  EXPECT_NEAR(bearingFrom({0, 0}, {10, 0}), 0, 1e-9);
  EXPECT_NEAR(bearingFrom({0, 0}, {0, 10}), 90, 1e-9);
  EXPECT_NEAR(bearingFrom({0, 10}, {0, 0}), -90, 1e-9);
}

}  // namespace
}  // namespace noctaris
