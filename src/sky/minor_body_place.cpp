#include "sky/minor_body_place.h"

#include <erfam.h>

#include <cmath>

#include "sky/precise_ephemeris.h"
#include "sky/two_body.h"

namespace noctaris {
namespace {

constexpr double kRadPerHour = ERFA_D2PI / 24;
// The obliquity of J2000 the MPC's and VSOP87's ecliptic is referred to (84381.448").
constexpr double kObliquityJ2000 = 84381.448 * ERFA_DAS2R;
// The IAU 1976 ellipsoid, as the Moon's place uses it: equatorial radius (m), flattening.
constexpr double kEquatorialRadius = 6378140;
constexpr double kFlattening = 1 / 298.257;
// The earliest and latest moments served, as for the planets: the years 1000 to 3000.
constexpr double kFirstDay = 2086302.5;
constexpr double kLastDay = 2817152.5;

struct Vec {
  double x, y, z;
};
Vec minus(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double length(Vec v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Ecliptic of J2000 to the mean equator of J2000.
Vec equatorial(Vec v) {
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

// The site's geocentric position (AU) in the frame's celestial system: terrestrial, turned
// by the Earth rotation angle into the intermediate system, and by the transposed
// bias-precession-nutation matrix back to the celestial one.
Vec siteCelestial(const ApparentFrame& frame, double latitude, double longitudeWest) {
  double terrestrial[3];
  eraGd2gce(kEquatorialRadius, kFlattening, -longitudeWest, latitude, 0, terrestrial);
  const double era = eraEra00(frame.julianDayUt, 0);
  const double c = std::cos(era), s = std::sin(era);
  double intermediate[3] = {c * terrestrial[0] - s * terrestrial[1],
                            s * terrestrial[0] + c * terrestrial[1], terrestrial[2]};
  double celestial[3];
  eraTrxp(const_cast<double(*)[3]>(frame.astrom.bpn), intermediate, celestial);
  return {celestial[0] / ERFA_DAU, celestial[1] / ERFA_DAU, celestial[2] / ERFA_DAU};
}

Vec heliocentricAt(const OrbitalElements& elements, double jdTt) {
  const HeliocentricPosition h = heliocentricPositionAt(elements, jdTt);
  return {h.x, h.y, h.z};
}

}  // namespace

double minorPlanetMagnitude(double h, double g, double r, double delta, double phaseDegrees) {
  const double t = std::tan(phaseDegrees * ERFA_DD2R / 2);
  const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
  return h + 5 * std::log10(r * delta) - 2.5 * std::log10((1 - g) * phi1 + g * phi2);
}

double cometMagnitude(double g, double k, double r, double delta) {
  return g + 5 * std::log10(delta) + 2.5 * k * std::log10(r);
}

namespace {

// The place seen from the viewpoint's site.
MinorBodyPlace placeFrom(const OrbitalElements& elements, const ApparentFrame& frame,
                         const MinorBodyViewpoint& from) {
  MinorBodyPlace place;
  const double jdTt = from.julianDayTt;
  const Vec earth{from.earth[0], from.earth[1], from.earth[2]};
  const Vec site{from.site[0], from.site[1], from.site[2]};
  Vec body = heliocentricAt(elements, jdTt);
  Vec seen{};
  // Three passes bring the light time to well under a millisecond.
  for (int i = 0; i < 3; ++i) {
    seen = minus(equatorial(minus(body, earth)), site);
    body = heliocentricAt(elements, jdTt - length(seen) / ERFA_CMPS * ERFA_DAU / ERFA_DAYSEC);
  }
  seen = minus(equatorial(minus(body, earth)), site);

  const double v[3] = {seen.x, seen.y, seen.z};
  double ra, dec, ri, di;
  eraC2s(const_cast<double*>(v), &ra, &dec);
  eraAtciqz(ra, dec, const_cast<eraASTROM*>(&frame.astrom), &ri, &di);
  const double raHours = eraAnp(ri - frame.equationOfOrigins) / kRadPerHour;

  place.valid = true;
  place.raHours = raHours >= 24 ? 0 : raHours;
  place.decDegrees = di / ERFA_DD2R;
  place.earthDistance = length(seen);
  place.sunDistance = length(body);
  const double sunEarth = length(earth);
  const double r = place.sunDistance, d = place.earthDistance;
  const double cosPhase = (r * r + d * d - sunEarth * sunEarth) / (2 * r * d);
  place.phaseAngle = std::acos(std::fmax(-1.0, std::fmin(1.0, cosPhase))) / ERFA_DD2R;
  if (elements.hasMagnitude) {
    place.hasMagnitude = true;
    place.magnitude = elements.format == OrbitFormat::Comet
                          ? cometMagnitude(elements.absoluteMagnitude, elements.slope, r, d)
                          : minorPlanetMagnitude(elements.absoluteMagnitude, elements.slope, r, d,
                                                 place.phaseAngle);
  }
  return place;
}

bool servable(double jdUt) {
  return jdUt >= kFirstDay && jdUt < kLastDay;
}

// The viewpoint of a site's geocentric position (AU), or of the Earth's centre.
MinorBodyViewpoint viewpointAt(const ApparentFrame& frame, Vec site) {
  MinorBodyViewpoint from;
  from.valid = true;
  from.julianDayTt = frame.julianDayUt + deltaTSeconds(frame.julianDayUt) / ERFA_DAYSEC;
  const EclipticPosition e = earthHeliocentric(from.julianDayTt);
  from.earth[0] = e.x;
  from.earth[1] = e.y;
  from.earth[2] = e.z;
  from.site[0] = site.x;
  from.site[1] = site.y;
  from.site[2] = site.z;
  return from;
}

}  // namespace

MinorBodyViewpoint minorBodyViewpoint(const ApparentFrame& frame, double latitude,
                                      double longitudeWest) {
  if (!servable(frame.julianDayUt) || !std::isfinite(latitude) || !std::isfinite(longitudeWest))
    return {};
  return viewpointAt(frame, siteCelestial(frame, latitude, longitudeWest));
}

MinorBodyPlace minorBodyPlace(const OrbitalElements& elements, const ApparentFrame& frame,
                              const MinorBodyViewpoint& from) {
  if (!from.valid) return {};
  return placeFrom(elements, frame, from);
}

MinorBodyPlace minorBodyPlace(const OrbitalElements& elements, const ApparentFrame& frame,
                              double latitude, double longitudeWest) {
  return minorBodyPlace(elements, frame, minorBodyViewpoint(frame, latitude, longitudeWest));
}

MinorBodyPlace minorBodyGeocentricPlace(const OrbitalElements& elements,
                                        const ApparentFrame& frame) {
  if (!servable(frame.julianDayUt)) return {};
  return placeFrom(elements, frame, viewpointAt(frame, Vec{0, 0, 0}));
}

}  // namespace noctaris
