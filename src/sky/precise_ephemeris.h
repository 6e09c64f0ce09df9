#pragma once
// The precise ephemeris: the Sun, the Moon and the planets Mercury to Pluto from libnova
// (VSOP87 planets and Earth, ELP 2000-82B Moon, Meeus' Pluto, IAU 1980 nutation, IAU 1976
// precession, annual aberration). Values in, values out: no program state but a count of
// the places computed (precisePlacesComputed).
//
// Body numbers are the program's: 0 Sun, 1 Mercury, 2 Venus, 3 Moon, 4 Mars, 5 Jupiter,
// 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto.
//
// Accuracy, measured against ERFA (eraEpv00, eraMoon98, eraPlan94 with light time and
// aberration, rotated to date with eraPnm06a, TT = UT + deltaTSeconds) every 37.3 days at
// three sites, and against PyEphem for Pluto every 37 days (the PreciseAgainstErfa and
// PreciseAgainstPyEphem tests, tests/sky/precise_ephemeris_test.cpp): the angle between the
// two places, arcminutes, median / worst.
//
//   body      1950-2050      1980-2199
//   Sun       0.002 / 0.009  0.015 / 0.096
//   Moon      0.034 / 0.242  0.041 / 0.180  topocentric; eraMoon98 is itself good to ~10"
//   Mercury   0.004 / 0.032  0.016 / 0.114
//   Venus     0.012 / 0.167  0.023 / 0.250
//   Mars      0.056 / 0.972  0.064 / 1.221
//   Jupiter   0.203 / 0.899  0.231 / 0.902
//   Saturn    0.296 / 1.480  0.303 / 1.487
//   Uranus    0.553 / 1.503  0.609 / 1.468
//   Neptune   0.062 / 0.172  0.067 / 0.199
//   Pluto     0.061 / 0.235  0.199 / 0.345 (1980-2099; none outside 1885-2099)
//
// The larger figures of Mars to Uranus are eraPlan94's own error (its header allows 78" to
// 87" heliocentric for Jupiter to Uranus): against PyEphem the precise place of Mars at its
// 1956 opposition is 2" off (ERFA: 1.05'), Uranus on 2026 December 22 0h UT 0.2" (ERFA:
// 4.1").

#include <array>

#include "sky/delta_t.h"

namespace noctaris {

// julianDayUt
//   Julian day of a Gregorian calendar date and time of day (UT).
//   Given:
//     year                  int     any (proleptic Gregorian before 1582)
//     month                 int     1 to 12
//     day                   int     day of the month
//     hour, minute, second  int, int, double  time of day; counted linearly, so hour 25 is
//                                   1h of the next day and a negative hour falls on the day
//                                   before (the clock's GMT hour with the local date)
//   Returned (function value):
//                           double  the Julian day (2000 January 1, 12h is 2451545.0)
//   Notes:
//     1) Exact to the double's rounding: about 40 microseconds of time.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 7,
//     eq. (7.1).
double julianDayUt(int year, int month, int day, int hour, int minute, double second);

// The apparent place of date of one body. Angles in hours and degrees.
struct PrecisePlace {
  bool valid;                // false: body number unknown, moment outside the span, or not finite
  double raHours;            // right ascension of date (true equator and equinox), 0 to under 24
  double decDegrees;         // declination of date, -90 to +90
  double eclipticLongitude;  // apparent ecliptic longitude of date, 0 to under 360
  double eclipticLatitude;   // apparent ecliptic latitude of date, -90 to +90
  double sunEclipticLongitude;  // the Sun's apparent ecliptic longitude, 0 to under 360
};

// precisePlace
//   Apparent place of date of a body.
//   Given:
//     bodyNumber            int     0 to 9 as above
//     julianDayUt           double  the moment (UT); TT = UT + deltaTSeconds
//     latitudeRadians       double  the site's geodetic latitude, north positive, -pi/2 to
//                                   pi/2
//     longitudeRadiansWest  double  the site's longitude, west positive (east negative)
//   Returned (function value):
//                           PrecisePlace  as its fields say
//   Notes:
//     1) Light time, annual aberration (not for the Moon, whose geocentric light time and
//        aberration cancel but for its own motion, which the light time carries), nutation.
//     2) Every body is topocentric for the site (height 0 on the IAU 1976 ellipsoid, apparent
//        sidereal time): the parallax is the Moon's up to 61', the Sun's 8.8", a planet's
//        8.8" over its distance in AU. The ecliptic coordinates are those of the same place,
//        referred to the true equinox; the Sun's longitude is geocentric.
//     3) Span: the years 1000 to 3000 for the Sun, the Moon and Mercury to Neptune; Pluto
//        from 1885 January 1 to 2099 December 31 only (the span of Meeus' series). Outside
//        its span, for another body number, or for a moment or site that is not finite,
//        valid is false and the other fields are 0.
//     4) Accuracy: the table at the top of this file.
//   References:
//     Bretagnon, P. and Francou, G., "Planetary theories in rectangular and spherical
//     variables: VSOP87 solutions", Astronomy and Astrophysics, vol. 202, 1988, p. 309.
//     Chapront-Touze, M. and Chapront, J., "The lunar ephemeris ELP 2000", Astronomy and
//     Astrophysics, vol. 124, 1983, p. 50.
//     Lieske, J. H., Lederle, T., Fricke, W. and Morando, B., "Expressions for the
//     precession quantities based upon the IAU (1976) system of astronomical constants",
//     Astronomy and Astrophysics, vol. 58, 1977, pp. 1-16.
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 22
//     (IAU 1980 nutation), ch. 23 (aberration), ch. 32 (VSOP87), ch. 33 (light time),
//     ch. 37 (Pluto), ch. 11 and 40 (the site and the parallax), ch. 47 (the Moon).
PrecisePlace precisePlace(int bodyNumber, double julianDayUt, double latitudeRadians,
                          double longitudeRadiansWest);

// The geocentric apparent place of date of one body, with its distance: what rise and set
// are found from (the Moon's horizontal parallax comes from its distance).
struct PreciseGeocentricPlace {
  bool valid;         // false as for precisePlace
  double raHours;     // right ascension of date (true equator and equinox), 0 to under 24
  double decDegrees;  // declination of date, -90 to +90
  double distanceKm;  // from the Earth's centre, km (the planets' and the Sun's from AU)
};

// preciseGeocentricPlace
//   precisePlace seen from the Earth's centre: the Moon too is geocentric.
//   Given:
//     bodyNumber   int     0 to 9 as above
//     julianDayUt  double  the moment (UT)
//   Returned (function value):
//                  PreciseGeocentricPlace  as its fields say
//   Notes:
//     1) Same span as precisePlace; no ecliptic coordinates (and so no second call for the
//        Sun).
//   References: as precisePlace.
PreciseGeocentricPlace preciseGeocentricPlace(int bodyNumber, double julianDayUt);

// precisePlacesComputed
//   Returned (function value):
//     long  how many geocentric apparent places this thread has computed from the series
//           (preciseGeocentricPlace one, precisePlace one more for the Sun's longitude but
//           for the Sun itself): the count by which tests and benchmarks hold a search to
//           its budget of precise places
long precisePlacesComputed();

// What a short series already knows of a moment, to spare the precise ephemeris its
// iterations: the body's distance and the Earth's heliocentric velocity.
struct KnownMotion {
  double distanceKm = 0;  // from the Earth's centre, within 1e-5 of it; 0: unknown
  bool earthVelocityKnown = false;
  std::array<double, 3> earthVelocity{};  // AU a day, J2000 equator, within 1e-5 of it
};

// preciseGeocentricPlaceNear
//   preciseGeocentricPlace with what is known of the moment: the light time from the
//   distance in one pass of the series (not three or four), the annual aberration from the
//   velocity (not two more places of the Earth).
//   Given:
//     bodyNumber, julianDayUt  as preciseGeocentricPlace
//     known        KnownMotion  what is known; an empty one: preciseGeocentricPlace itself
//   Returned (function value):
//                  PreciseGeocentricPlace  within 0.001" of preciseGeocentricPlace's
PreciseGeocentricPlace preciseGeocentricPlaceNear(int bodyNumber, double julianDayUt,
                                                  const KnownMotion& known);

// A heliocentric position, AU, in the ecliptic and equinox of J2000.
struct EclipticPosition {
  double x, y, z;
};

// earthHeliocentric
//   The Earth's heliocentric position from VSOP87, the one every precise place is seen from.
//   Given:
//     julianDayTt  double  the moment, Julian day (TT)
//   Returned (function value):
//                  EclipticPosition  AU, ecliptic and equinox of J2000
EclipticPosition earthHeliocentric(double julianDayTt);

}  // namespace noctaris
