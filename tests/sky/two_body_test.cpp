#include "sky/two_body.h"

#include <gtest/gtest.h>

#include <cmath>

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Each anomaly is within 1e-12 of the root: its equation's residual over the slope there.
TEST(TwoBody, KeplerEquationsSolvedToTheirTolerance) {
  const double es[] = {0, 0.1, 0.5, 0.9, 0.97, 0.99, 0.999999};
  const double ms[] = {-3.14159, -1, -1e-6, 0, 1e-9, 0.2, 2.5, 3.14159, 40.0};
  for (double e : es) {
    for (double m : ms) {
      const double big = eccentricAnomaly(m, e);
      const double residual = big - e * std::sin(big) - std::remainder(m, 2 * kPi);
      EXPECT_LE(std::fabs(residual) / (1 - e * std::cos(big)), 1e-12) << e << " " << m;
    }
  }
  const double hyperbolic[] = {1.0001, 1.01, 1.2, 3, 8, 30};
  const double hms[] = {-500, -2, -1e-7, 0, 1e-9, 0.5, 3, 1e4, 1e9};
  for (double e : hyperbolic) {
    for (double m : hms) {
      const double h = hyperbolicAnomaly(m, e);
      const double residual = e * std::sinh(h) - h - m;
      EXPECT_LE(std::fabs(residual) / (e * std::cosh(h) - 1), 1e-12 * std::fmax(1, std::fabs(h)))
          << e << " " << m;
    }
  }
  const double ws[] = {-1e6, -3, -1e-8, 0, 1e-8, 0.7, 4, 1e7};
  for (double w : ws) {
    const double d = parabolicTangent(w);
    EXPECT_NEAR(d * d * d + 3 * d, w, 1e-13 * std::fmax(1, std::fabs(w))) << w;
  }
}

OrbitalElements comet(double q, double e) {
  OrbitalElements el;
  el.format = OrbitFormat::Comet;
  el.perihelionDistance = q;
  el.eccentricity = e;
  el.argumentOfPerihelion = 130;
  el.ascendingNode = 40;
  el.inclination = 150;
  el.perihelionTime = 2460000.5;
  return el;
}

double apart(const HeliocentricPosition& a, const HeliocentricPosition& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Through e = 1 the place runs on smoothly: Barker's parabola, the universal form just
// either side and the ellipse's and hyperbola's own forms at the edges of its band agree as
// far as the change of e moves the body.
TEST(TwoBody, PlacesRunOnSmoothlyThroughTheParabola) {
  for (double days : {-3000.0, -200.0, -5.0, 0.0, 0.3, 60.0, 1500.0}) {
    SCOPED_TRACE(days);
    const double t = 2460000.5 + days;
    const HeliocentricPosition parabola = heliocentricPositionAt(comet(0.6, 1), t);
    const double near = 1e-10 * parabola.distance;
    EXPECT_LT(apart(heliocentricPositionAt(comet(0.6, 1 - 1e-12), t), parabola), near);
    EXPECT_LT(apart(heliocentricPositionAt(comet(0.6, 1 + 1e-12), t), parabola), near);
    for (double edge : {1 - NEAR_PARABOLIC_BAND, 1 + NEAR_PARABOLIC_BAND}) {
      const HeliocentricPosition inside = heliocentricPositionAt(comet(0.6, edge + 1e-13), t);
      const HeliocentricPosition outside = heliocentricPositionAt(comet(0.6, edge - 1e-13), t);
      EXPECT_LT(apart(inside, outside), 1e-9) << edge;
    }
  }
  const HeliocentricPosition atPerihelion = heliocentricPositionAt(comet(0.6, 1), 2460000.5);
  EXPECT_NEAR(atPerihelion.distance, 0.6, 1e-15);
}

// A minor planet by its mean anomaly: at the epoch with M = 0 it stands at perihelion; a
// period later it is back there; the universal form (e within the band) gives the ellipse.
TEST(TwoBody, MinorPlanetByMeanAnomaly) {
  OrbitalElements el;
  el.format = OrbitFormat::MinorPlanet;
  el.semimajorAxis = 2.7660512;
  el.eccentricity = 0.0794013;
  el.perihelionDistance = el.semimajorAxis * (1 - el.eccentricity);
  el.meanMotion = 0.9856076686 / std::pow(el.semimajorAxis, 1.5);
  el.epoch = 2460800.5;
  EXPECT_NEAR(heliocentricPositionAt(el, el.epoch).distance, el.perihelionDistance, 1e-14);
  const double period = 360 / el.meanMotion;
  EXPECT_NEAR(heliocentricPositionAt(el, el.epoch + period).distance, el.perihelionDistance, 1e-12);
  el.meanAnomaly = 180;
  EXPECT_NEAR(heliocentricPositionAt(el, el.epoch).distance,
              el.semimajorAxis * (1 + el.eccentricity), 1e-12);
  // e inside the band: the same ellipse as a comet with its perihelion a quarter period on.
  el.eccentricity = 0.995;
  el.perihelionDistance = el.semimajorAxis * (1 - el.eccentricity);
  el.meanAnomaly = -90;
  OrbitalElements same = comet(el.perihelionDistance, el.eccentricity);
  same.argumentOfPerihelion = same.ascendingNode = same.inclination = 0;
  same.perihelionTime = el.epoch + 90 / el.meanMotion;
  for (double days : {0.0, 100.0, 700.0})
    EXPECT_LT(apart(heliocentricPositionAt(el, el.epoch + days),
                    heliocentricPositionAt(same, el.epoch + days)),
              1e-9)
        << days;
}

}  // namespace
}  // namespace noctaris
