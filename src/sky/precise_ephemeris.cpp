#include "sky/precise_ephemeris.h"

#include <libnova/libnova.h>

#include <cmath>

#include "sky/body_numbers.h"

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kJ2000 = 2451545.0;
constexpr double kAuKm = 149597870.7;
constexpr double kLightDaysPerAu = 499.004783836 / 86400;
// The IAU 1976 ellipsoid: equatorial radius (km) and polar axis over equatorial.
constexpr double kEarthRadiusKm = 6378.14;
constexpr double kPolarRatio = 1 - 1 / 298.257;
// Obliquity of J2000, the one libnova's series are referred to (23 26' 21.448").
constexpr double kObliquityJ2000 = 23.4392911 * kRadPerDeg;

struct Vec {
  double x, y, z;
};

Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator*(double k, Vec v) {
  return {k * v.x, k * v.y, k * v.z};
}
double length(Vec v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
// Longitude (-pi to pi) and latitude (-pi/2 to pi/2) of a direction, radians.
double longitudeOf(Vec v) {
  return std::atan2(v.y, v.x);
}
double latitudeOf(Vec v) {
  return std::atan2(v.z, std::hypot(v.x, v.y));
}

// Rotation about the x axis by +angle: ecliptic to equatorial for the obliquity.
Vec eclipticToEquatorial(Vec v, double obliquity) {
  const double c = std::cos(obliquity), s = std::sin(obliquity);
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Vec fromSpherical(double lon, double lat, double r) {
  return {r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat)};
}

double reduceDegrees(double d) {
  d = std::fmod(d, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;  // a tiny negative remainder can round up to 360
}

// heliocentric() of a number that is no planet's gives the Earth.
constexpr int EARTH = -1;

// Heliocentric rectangular position (AU) in the ecliptic and equinox of J2000.
Vec heliocentric(int body, double jde) {
  ln_helio_posn h;
  switch (body) {
    case 1:
      ln_get_mercury_helio_coords(jde, &h);
      break;
    case 2:
      ln_get_venus_helio_coords(jde, &h);
      break;
    case 4:
      ln_get_mars_helio_coords(jde, &h);
      break;
    case 5:
      ln_get_jupiter_helio_coords(jde, &h);
      break;
    case 6:
      ln_get_saturn_helio_coords(jde, &h);
      break;
    case 7:
      ln_get_uranus_helio_coords(jde, &h);
      break;
    case 8:
      ln_get_neptune_helio_coords(jde, &h);
      break;
    case 9:
      ln_get_pluto_helio_coords(jde, &h);
      break;
    default:
      ln_get_earth_helio_coords(jde, &h);
      break;
  }
  return fromSpherical(h.L * kRadPerDeg, h.B * kRadPerDeg, h.R);
}

// The Moon's geocentric position (km), ecliptic and equinox of J2000. The series is cut
// at 1e-7 rad (about 0.3 km): 25 times faster than the full ELP 2000-82B, 0.02" off.
Vec moonGeocentric(double jde) {
  ln_rect_posn m;
  ln_get_lunar_geo_posn(jde, &m, 1e-7);
  return {m.X, m.Y, m.Z};
}

// Geocentric position at the moment light left the body, seen from the Earth at jde:
// J2000 ecliptic, AU for the Sun and planets, km for the Moon. knownAu above 0: the
// body's distance of the moment, already known well enough to give the light time in one
// pass (an error of 1e-5 of it moves the place by under 0.001").
Vec lightTimeCorrected(int body, double jde, double knownAu) {
  if (body == SUN_BODY) return Vec{0, 0, 0} - heliocentric(EARTH, jde);  // the Sun stays put
  if (body == MOON_BODY) {
    if (knownAu > 0) return moonGeocentric(jde - knownAu * kLightDaysPerAu);
    Vec v = moonGeocentric(jde);
    for (int i = 0; i < 2; ++i) v = moonGeocentric(jde - length(v) / kAuKm * kLightDaysPerAu);
    return v;
  }
  const Vec earth = heliocentric(EARTH, jde);
  if (knownAu > 0) return heliocentric(body, jde - knownAu * kLightDaysPerAu) - earth;
  Vec v = heliocentric(body, jde) - earth;
  double tau = 0;
  // Three passes bring the light time to well under a second for every planet.
  for (int i = 0; i < 3; ++i) {
    tau = length(v) * kLightDaysPerAu;
    v = heliocentric(body, jde - tau) - earth;
  }
  return v;
}

// Annual aberration, to first order in v/c (the second order is 0.002"): the direction of
// a geocentric vector shifted by the Earth's heliocentric velocity over c. The velocity
// comes from VSOP87 by a central difference over 0.02 d, or is given (J2000 ecliptic, AU a
// day). (libnova's ln_get_ecl_aber gives a small fraction of the effect, so it is not
// used.)
Vec aberrated(Vec v, double jde, const Vec* knownVelocity) {
  constexpr double h = 0.01;
  const Vec velocity =
      knownVelocity ? *knownVelocity
                    : (1 / (2 * h)) * (heliocentric(EARTH, jde + h) - heliocentric(EARTH, jde - h));
  return (1 / length(v)) * v + kLightDaysPerAu * velocity;
}

// Site position (km) in the true equator and equinox of date, for the apparent sidereal
// time of the moment: the geocentric latitude from the reduced latitude u, at height 0.
// (libnova's ln_get_earth_centre_dist swaps the polar and equatorial parts, so it is not
// used.)
Vec siteOfDate(double jdUt, double latitude, double longitudeWest) {
  const double u = std::atan2(kPolarRatio * std::sin(latitude), std::cos(latitude));
  const double rhoSin = kPolarRatio * std::sin(u), rhoCos = std::cos(u);
  const double lst = ln_get_apparent_sidereal_time(jdUt) * 15 * kRadPerDeg - longitudeWest;
  return {kEarthRadiusKm * rhoCos * std::cos(lst), kEarthRadiusKm * rhoCos * std::sin(lst),
          kEarthRadiusKm * rhoSin};
}

}  // namespace

double julianDayUt(int year, int month, int day, int hour, int minute, double second) {
  // Day number of the civil date (Fliegel and Van Flandern), integers throughout.
  const long a = (14 - month) / 12;
  const long y = static_cast<long>(year) + 4800 - a;
  const long m = month + 12 * a - 3;
  const long dayNumber = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return static_cast<double>(dayNumber) - 0.5 + (hour + minute / 60.0 + second / 3600.0) / 24;
}

namespace {

// The span of the series: the years 1000 to 3000; Pluto's from 1885 to 2099.
bool inSpan(int bodyNumber, double jdUt) {
  if (bodyNumber < 0 || bodyNumber >= SOLAR_SYSTEM_BODY_COUNT) return false;
  if (!std::isfinite(jdUt)) return false;
  if (jdUt < julianDayUt(1000, 1, 1, 0, 0, 0) || jdUt >= julianDayUt(3001, 1, 1, 0, 0, 0))
    return false;
  if (bodyNumber == PLUTO_BODY &&
      (jdUt < julianDayUt(1885, 1, 1, 0, 0, 0) || jdUt >= julianDayUt(2100, 1, 1, 0, 0, 0)))
    return false;
  return true;
}

// The geocentric apparent place of a body in the true equator and equinox of date (a vector
// whose length is the distance: AU, km for the Moon), with the true obliquity and the
// ecliptic longitude and latitude (degrees) of the same place.
struct GeocentricApparent {
  Vec apparent;
  double trueObliquity;
  ln_lnlat_posn lonLat;
};

thread_local long placesComputed = 0;

// knownAu, knownVelocity: as lightTimeCorrected and aberrated; 0 and null when unknown.
GeocentricApparent geocentricApparent(int bodyNumber, double jdUt, double knownAu = 0,
                                      const Vec* knownVelocity = nullptr) {
  ++placesComputed;
  const double jde = jdUt + deltaTSeconds(jdUt) / 86400;

  // Geocentric J2000 direction with aberration (the Moon's light time carries its share),
  // precessed to the mean equator and equinox of date.
  const Vec geometric = lightTimeCorrected(bodyNumber, jde, knownAu);
  const double distance = length(geometric);
  const Vec direction =
      bodyNumber == MOON_BODY ? geometric : aberrated(geometric, jde, knownVelocity);
  const Vec v = eclipticToEquatorial(direction, kObliquityJ2000);
  ln_equ_posn mean2000{longitudeOf(v) / kRadPerDeg, latitudeOf(v) / kRadPerDeg};
  ln_equ_posn meanOfDate;
  ln_get_equ_prec2(&mean2000, kJ2000, jde, &meanOfDate);

  // To the ecliptic of date, nutation in longitude, and back with the true obliquity.
  ln_nutation nutation;
  ln_get_nutation(jde, &nutation);
  const double meanObliquity = nutation.ecliptic * kRadPerDeg;
  const double trueObliquity = (nutation.ecliptic + nutation.obliquity) * kRadPerDeg;
  const Vec meanEq = fromSpherical(meanOfDate.ra * kRadPerDeg, meanOfDate.dec * kRadPerDeg, 1);
  const Vec ecl = eclipticToEquatorial(meanEq, -meanObliquity);
  ln_lnlat_posn lonLat{longitudeOf(ecl) / kRadPerDeg + nutation.longitude,
                       latitudeOf(ecl) / kRadPerDeg};
  const Vec apparent = eclipticToEquatorial(
      fromSpherical(lonLat.lng * kRadPerDeg, lonLat.lat * kRadPerDeg, distance), trueObliquity);
  return {apparent, trueObliquity, lonLat};
}

}  // namespace

PrecisePlace precisePlace(int bodyNumber, double jdUt, double latitude, double longitudeWest) {
  PrecisePlace place{false, 0, 0, 0, 0, 0};
  if (!inSpan(bodyNumber, jdUt) || !std::isfinite(latitude) || !std::isfinite(longitudeWest))
    return place;

  const GeocentricApparent g = geocentricApparent(bodyNumber, jdUt);
  Vec apparent = g.apparent;
  const double trueObliquity = g.trueObliquity;
  ln_lnlat_posn lonLat = g.lonLat;

  // Seen from the site: the Moon's distance is in km, the others' in AU (a parallax of
  // 8.8" over the distance in AU: Mercury's up to 14", Mars's up to 23").
  const Vec site = siteOfDate(jdUt, latitude, longitudeWest);
  apparent = apparent - (bodyNumber == MOON_BODY ? 1.0 : 1.0 / kAuKm) * site;
  const Vec e = eclipticToEquatorial(apparent, -trueObliquity);
  lonLat = {longitudeOf(e) / kRadPerDeg, latitudeOf(e) / kRadPerDeg};

  place.valid = true;
  place.raHours = reduceDegrees(longitudeOf(apparent) / kRadPerDeg) / 15;
  place.decDegrees = latitudeOf(apparent) / kRadPerDeg;
  place.eclipticLongitude = reduceDegrees(lonLat.lng);
  place.eclipticLatitude = lonLat.lat;
  // The elongation is the geocentric one: the Sun's longitude as seen from the Earth's centre.
  const GeocentricApparent sun = bodyNumber == SUN_BODY ? g : geocentricApparent(SUN_BODY, jdUt);
  place.sunEclipticLongitude = reduceDegrees(sun.lonLat.lng);
  return place;
}

PreciseGeocentricPlace preciseGeocentricPlace(int bodyNumber, double jdUt) {
  return preciseGeocentricPlaceNear(bodyNumber, jdUt, KnownMotion{});
}

PreciseGeocentricPlace preciseGeocentricPlaceNear(int bodyNumber, double jdUt,
                                                  const KnownMotion& known) {
  PreciseGeocentricPlace place{false, 0, 0, 0};
  if (!inSpan(bodyNumber, jdUt)) return place;
  const double distanceKm = known.distanceKm;
  const double knownAu = std::isfinite(distanceKm) && distanceKm > 0 ? distanceKm / kAuKm : 0;
  const Vec* velocity = nullptr;
  Vec ecliptic{0, 0, 0};
  const std::array<double, 3>& e = known.earthVelocity;
  if (known.earthVelocityKnown && std::isfinite(e[0] + e[1] + e[2])) {
    ecliptic = eclipticToEquatorial(Vec{e[0], e[1], e[2]}, -kObliquityJ2000);
    velocity = &ecliptic;
  }
  const Vec apparent = geocentricApparent(bodyNumber, jdUt, knownAu, velocity).apparent;
  place.valid = true;
  place.raHours = reduceDegrees(longitudeOf(apparent) / kRadPerDeg) / 15;
  place.decDegrees = latitudeOf(apparent) / kRadPerDeg;
  place.distanceKm = bodyNumber == MOON_BODY ? length(apparent) : length(apparent) * kAuKm;
  return place;
}

long precisePlacesComputed() {
  return placesComputed;
}

EclipticPosition earthHeliocentric(double julianDayTt) {
  const Vec v = heliocentric(EARTH, julianDayTt);
  return {v.x, v.y, v.z};
}

}  // namespace noctaris
