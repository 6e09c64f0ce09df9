/*
 * Builds a geocentric vector in AU for a body, turns it to the true equator and equinox of date,
 * and reads right ascension and declination from it. Both place functions start from that vector;
 * the one for a site subtracts the observer's position, in the same frame, before the angles are
 * taken. The ecliptic conversion starts instead from a finished place, so it must be given the
 * same moment and delta T as that place.
 */
#include "support/erfa_reference.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>

namespace noctaris {
namespace {

// Light time for one AU in days, about 0.00578; distances in AU times this give days, the unit
// ERFA's dates and velocities use.
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;

// Geocentric direction of date (true equator and equinox), AU; false for an unknown body.
bool apparentOfDate(int body, double tt, double out[3]) {
  if (body < 0 || body > 8) return false;
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt, 0, pvh, pvb);
  double p[3];
  // The Moon is handled before the planets because 3 means the Earth-Moon barycentre to eraPlan94;
  // the other numbers agree with its own.
  if (body == 3) {
    // Geocentric Moon at the moment light left it; the Earth's own displacement over that
    // light time cancels its annual aberration, so none is applied.
    double pv[2][3];
    eraMoon98(tt, 0, pv);
    const double tau = eraPm(pv[0]) * kLightDaysPerAu;
    double motion[3];
    eraSxp(tau, pv[1], motion);
    eraPmp(pv[0], motion, p);
  } else {
    if (body == 0) {
      // The Sun seen from the Earth is the heliocentric Earth vector reversed.
      eraSxp(-1, pvh[0], p);  // the Sun's motion over 8 minutes is a few km
    } else {
      double tau = 0, pv[2][3];
      // The distance gives the light time and the light time moves the planet, so the two are
      // iterated from zero. Only the planet is taken back in time; the Earth stays at tt, the
      // moment of observation.
      for (int i = 0; i < 4; ++i) {
        eraPlan94(tt - tau, 0, body, pv);
        eraPmp(pv[0], pvh[0], p);
        tau = eraPm(p) * kLightDaysPerAu;
      }
    }
    double v[3], n[3], apparent[3], r;
    eraSxp(kLightDaysPerAu, pvb[1], v);  // the Earth's barycentric velocity in units of c
    const double bm1 = std::sqrt(1 - eraPdp(v, v));
    // eraAb works on a unit direction, so the distance is set aside in r and put back afterwards;
    // the parallax for a site needs it.
    eraPn(p, &r, n);
    eraAb(n, v, eraPm(pvh[0]), bm1, apparent);
    eraSxp(r, apparent, p);
  }
  double rnpb[3][3];
  eraPnm06a(tt, 0, rnpb);
  eraRxp(rnpb, p, out);
  return true;
}

ReferencePlace fromVector(double p[3]) {
  double ra, dec;
  eraC2s(p, &ra, &dec);
  double raHours = eraAnp(ra) * ERFA_DR2D / 15;
  // An angle just under a full turn can round to 24 in the conversion, which would break the range
  // promised to callers.
  if (raHours >= 24) raHours = 0;
  return {raHours, dec * ERFA_DR2D};
}

constexpr ReferencePlace kNoPlace{std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::quiet_NaN()};

}  // namespace

ReferencePlace erfaPlace(int bodyNumber, double julianDayUt, double deltaTSeconds) {
  double p[3];
  if (!apparentOfDate(bodyNumber, julianDayUt + deltaTSeconds / ERFA_DAYSEC, p)) return kNoPlace;
  return fromVector(p);
}

ReferencePlace erfaPlaceFromSite(int bodyNumber, double julianDayUt, double deltaTSeconds,
                                 double latitudeRadians, double longitudeRadiansWest) {
  const double tt = julianDayUt + deltaTSeconds / ERFA_DAYSEC;
  double p[3];
  if (!apparentOfDate(bodyNumber, tt, p)) return kNoPlace;
  {
    double itrs[3];
    // ERFA counts longitude east positive, hence the sign change; the result is in metres, fixed
    // to the turning Earth.
    eraGd2gc(ERFA_WGS84, -longitudeRadiansWest, latitudeRadians, 0, itrs);
    const double gast = eraGst06a(julianDayUt, 0, tt, 0);
    const double c = std::cos(gast), s = std::sin(gast);
    // Turning by the apparent sidereal time brings the site into the frame of p, and the division
    // brings it to AU. Only then may the two be subtracted.
    const double site[3] = {(c * itrs[0] - s * itrs[1]) / ERFA_DAU,
                            (s * itrs[0] + c * itrs[1]) / ERFA_DAU, itrs[2] / ERFA_DAU};
    double topocentric[3];
    eraPmp(p, const_cast<double*>(site), topocentric);
    return fromVector(topocentric);
  }
  return fromVector(p);
}

ReferenceEcliptic erfaEclipticOfDate(ReferencePlace place, double julianDayUt,
                                     double deltaTSeconds) {
  const double tt = julianDayUt + deltaTSeconds / ERFA_DAYSEC;
  double dpsi, deps;
  eraNut06a(tt, 0, &dpsi, &deps);
  // Mean obliquity plus nutation, to match a place that is already referred to the true equator.
  const double obliquity = eraObl06(tt, 0) + deps;
  double p[3];
  eraS2c(place.raHours * 15 / ERFA_DR2D, place.decDegrees / ERFA_DR2D, p);
  // Equator to ecliptic: rotation about the x axis by the obliquity.
  const double c = std::cos(obliquity), s = std::sin(obliquity);
  // A point at 6 h with declination equal to the obliquity has y = c and z = s, which gives
  // latitude 0, as it should on the ecliptic.
  double e[3] = {p[0], c * p[1] + s * p[2], -s * p[1] + c * p[2]};
  double lon, lat;
  eraC2s(e, &lon, &lat);
  double longitude = eraAnp(lon) * ERFA_DR2D;
  if (longitude >= 360) longitude = 0;
  return {longitude, lat * ERFA_DR2D};
}

// One hour of right ascension on the equator is 15 degrees, so 900 arcminutes. eraSeps stays
// accurate for very small angles, where an arccosine would lose digits.
double separationArcmin(double raHours1, double decDegrees1, double raHours2, double decDegrees2) {
  return eraSeps(raHours1 * 15 / ERFA_DR2D, decDegrees1 / ERFA_DR2D, raHours2 * 15 / ERFA_DR2D,
                 decDegrees2 / ERFA_DR2D) *
         ERFA_DR2D * 60;
}

}  // namespace noctaris
