#include "sky/minor_body_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/sky_track.h"
#include "sky/two_body.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
constexpr double kArcsecPerRad = 180 / 3.14159265358979323846 * 3600;
constexpr double kGaussianDegrees = 0.9856076686;  // PyEphem's k, degrees a day

struct ReferenceRow {
  std::string kind;
  OrbitalElements elements;
  double latitude, longitudeEast, moment;
  double raHours, decDegrees, magnitude, distance;
  double integratedSunDistance;  // by Runge-Kutta at the moment
  bool pyEphemWrong;             // PyEphem's own distance from the Sun is off the integrated one
};

// A row of tests/sky/orbit_reference.csv (make_orbit_reference.py) as the elements PyEphem
// was given: an elliptic minor planet by its mean anomaly at the epoch, every comet by q, e
// and its perihelion.
ReferenceRow rowOf(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) f.push_back(cell);
  ReferenceRow r;
  r.kind = f[0];
  OrbitalElements& e = r.elements;
  e.format = f[1] == "m" ? OrbitFormat::MinorPlanet : OrbitFormat::Comet;
  e.perihelionDistance = std::stod(f[2]);
  e.eccentricity = std::stod(f[3]);
  e.inclination = std::stod(f[4]);
  e.ascendingNode = std::stod(f[5]);
  e.argumentOfPerihelion = std::stod(f[6]);
  e.semimajorAxis = std::stod(f[7]);
  e.meanAnomaly = std::stod(f[8]);
  e.epoch = std::stod(f[9]);
  e.perihelionTime = e.format == OrbitFormat::Comet ? std::stod(f[10]) : 0;
  if (e.format == OrbitFormat::MinorPlanet)
    e.meanMotion = kGaussianDegrees / (e.semimajorAxis * std::sqrt(e.semimajorAxis));
  e.hasMagnitude = true;
  e.absoluteMagnitude = std::stod(f[11]);
  e.slope = std::stod(f[12]);
  r.latitude = std::stod(f[13]);
  r.longitudeEast = std::stod(f[14]);
  r.moment = std::stod(f[15]);
  r.raHours = std::stod(f[16]);
  r.decDegrees = std::stod(f[17]);
  r.magnitude = std::stod(f[18]);
  r.distance = std::stod(f[19]);
  r.integratedSunDistance = std::stod(f[20]);
  r.pyEphemWrong = f[21] == "1";
  // A parabola's place from PyEphem's hyperbolic form at e = 1 + 1e-7: its parabolic form
  // is off its own hyperbolic one by about an annual aberration.
  if (f.size() > 23 && !f[22].empty()) {
    r.raHours = std::stod(f[22]);
    r.decDegrees = std::stod(f[23]);
  }
  return r;
}

double separationArcsec(double ra1, double dec1, double ra2, double dec2) {
  const double a1 = ra1 * 15 * kRadPerDeg, d1 = dec1 * kRadPerDeg;
  const double a2 = ra2 * 15 * kRadPerDeg, d2 = dec2 * kRadPerDeg;
  const double x = std::cos(d1) * std::cos(a1) - std::cos(d2) * std::cos(a2);
  const double y = std::cos(d1) * std::sin(a1) - std::cos(d2) * std::sin(a2);
  const double z = std::sin(d1) - std::sin(d2);
  return 2 * std::asin(std::sqrt(x * x + y * y + z * z) / 2) * kArcsecPerRad;
}

// 60 orbits, 20 elliptic (minor planets and comets, e 0 to 0.999), 20 parabolic and 20
// hyperbolic (e to 1.2), inclinations to 170 degrees, at sites north and south, east and
// west, within 5 years of their epochs. Every row's distance from the Sun is the one a
// numerical integration of the orbit gives; the place and magnitude are PyEphem's where
// PyEphem's own distance agrees with that integration (two rows it solves wrongly).
TEST(MinorBodyAgainstPyEphem, PlaceAndMagnitudeOfSixtyOrbits) {
  std::ifstream in(NOCTARIS_SKY_FIXTURES "/orbit_reference.csv");
  ASSERT_TRUE(in) << "orbit_reference.csv";
  int rows = 0, compared = 0;
  double worstExcess = -1e9, worst = 0, total = 0;
  for (std::string line; std::getline(in, line);) {
    const ReferenceRow r = rowOf(line);
    ++rows;
    const double sunDistance = heliocentricPositionAt(r.elements, r.moment).distance;
    EXPECT_NEAR(sunDistance, r.integratedSunDistance, 1e-8 * sunDistance) << line;
    if (r.pyEphemWrong) continue;
    ++compared;
    const ApparentFrame frame = apparentFrameAt(r.moment);
    const MinorBodyPlace p =
        minorBodyPlace(r.elements, frame, r.latitude * kRadPerDeg, -r.longitudeEast * kRadPerDeg);
    ASSERT_TRUE(p.valid) << line;
    const double off = separationArcsec(p.raHours, p.decDegrees, r.raHours, r.decDegrees);
    const double allowed = 1 + 0.5 / r.distance;
    worstExcess = std::fmax(worstExcess, off - allowed);
    worst = std::fmax(worst, off);
    total += off;
    EXPECT_LE(off, allowed) << "row " << rows << " (" << r.kind << ", e " << r.elements.eccentricity
                            << "): " << line;
    ASSERT_TRUE(p.hasMagnitude);
    // PyEphem keeps the magnitude in hundredths.
    EXPECT_NEAR(p.magnitude, r.magnitude, 0.05) << line;
  }
  EXPECT_EQ(rows, 60);
  EXPECT_GE(compared, 58);
  RecordProperty("worst_excess_arcsec", std::to_string(worstExcess));
  RecordProperty("worst_arcsec", std::to_string(worst));
  RecordProperty("mean_arcsec", std::to_string(total / compared));
}

TEST(MinorBodyPlace, MomentsOutsideTheYearsServedHaveNoPlace) {
  OrbitalElements e;
  e.format = OrbitFormat::Comet;
  e.perihelionDistance = 1;
  e.eccentricity = 1;
  e.perihelionTime = 2451545;
  ApparentFrame frame = apparentFrameAt(2451545);
  EXPECT_TRUE(minorBodyPlace(e, frame, 0.5, 0.5).valid);
  frame.julianDayUt = NAN;
  EXPECT_FALSE(minorBodyPlace(e, frame, 0.5, 0.5).valid);
  EXPECT_FALSE(minorBodyPlace(e, apparentFrameAt(1000000), 0.5, 0.5).valid);
}

// A minor planet's hourly track is its place between the nodes too, with its distance:
// an Earth-crossing orbit (2004 MN4's of 2004) in 2029.
TEST(MinorBodyPlace, OrbitTrackFollowsThePlace) {
  OrbitalElements e;
  e.format = OrbitFormat::MinorPlanet;
  e.semimajorAxis = 0.9223359;
  e.eccentricity = 0.1911235;
  e.perihelionDistance = e.semimajorAxis * (1 - e.eccentricity);
  e.argumentOfPerihelion = 126.42030;
  e.ascendingNode = 204.44130;
  e.inclination = 3.33124;
  e.meanMotion = 1.11320110;
  e.meanAnomaly = 4.36218;
  e.epoch = 2453006.5;
  const double start = 2462239.5;  // 2029 April 13, 0h UT
  const SkyTrack track = SkyTrack::orbit(e, start, start + 0.5);
  ASSERT_TRUE(track.valid());
  for (double hours : {0.0, 0.37, 5.5, 11.9}) {
    const double jd = start + hours / 24;
    const MinorBodyPlace p = minorBodyGeocentricPlace(e, apparentFrameAt(jd));
    const SkyPlace t = track.at(jd);
    EXPECT_LT(
        separationArcsec(t.ra / (15 * kRadPerDeg), t.dec / kRadPerDeg, p.raHours, p.decDegrees),
        0.5)
        << hours;
    EXPECT_NEAR(t.distanceKm / 1.495978707e8, p.earthDistance, 1e-6) << hours;
  }
}

// Magnitudes at known geometry: at opposition with r = 2, Delta = 1 and phase 0, a body of
// H 3.34 shows 3.34 + 5 log 2; the phase dims it as the H-G system's functions say.
TEST(MinorBodyMagnitude, HGSystemAndCometLaw) {
  EXPECT_NEAR(minorPlanetMagnitude(3.34, 0.12, 2, 1, 0), 3.34 + 5 * std::log10(2.0), 1e-12);
  const double t = std::tan(20 * kRadPerDeg / 2);
  const double phi1 = std::exp(-3.33 * std::pow(t, 0.63)),
               phi2 = std::exp(-1.87 * std::pow(t, 1.22));
  EXPECT_NEAR(minorPlanetMagnitude(7, 0.25, 2.5, 1.8, 20),
              7 + 5 * std::log10(4.5) - 2.5 * std::log10(0.75 * phi1 + 0.25 * phi2), 1e-12);
  EXPECT_NEAR(cometMagnitude(5, 4, 1, 1), 5, 1e-12);
  EXPECT_NEAR(cometMagnitude(6, 4, 0.5, 2), 6 + 5 * std::log10(2.0) + 10 * std::log10(0.5), 1e-12);
}

}  // namespace
}  // namespace noctaris
