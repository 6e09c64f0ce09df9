#pragma once
// Reference places from ERFA, for testing the program's ephemerides against an independent
// library: the apparent right ascension and declination of date (true equator and equinox,
// IAU 2006/2000A) of the Sun, the Moon and Mercury to Neptune.
//
//   Sun      eraEpv00 (Earth, heliocentric and barycentric), light time, aberration (eraAb)
//   Moon     eraMoon98 (Meeus' ELP, about 10" and 0.1 s of arc a century), light time
//   planets  eraPlan94 with light time and aberration; its header allows about 1" to 7"
//            heliocentric for Mercury to Mars and 78" to 87" for Jupiter to Uranus over
//            1800-2050, about 1.5' geocentric, and more after 2050
// all rotated from GCRS to date with eraPnm06a. Time: TT = UT + deltaTSeconds, and UT1 is
// taken as UT (within 0.9 s). Pluto is not in ERFA: see tests/sky/pyephem_reference.csv.

namespace noctaris {

// Right ascension 0 to under 24 hours, declination degrees.
struct ReferencePlace {
  double raHours;
  double decDegrees;
};

// Apparent geocentric place of date of body 0 Sun, 1 Mercury, 2 Venus, 3 Moon, 4 Mars,
// 5 Jupiter, 6 Saturn, 7 Uranus or 8 Neptune; any other body gives NaN for both.
ReferencePlace erfaPlace(int bodyNumber, double julianDayUt, double deltaTSeconds);

// The same seen from a site on the WGS84 ellipsoid at height 0 (latitude north positive,
// longitude west positive, radians): topocentric for every body (Greenwich apparent sidereal
// time eraGst06a, no polar motion).
ReferencePlace erfaPlaceFromSite(int bodyNumber, double julianDayUt, double deltaTSeconds,
                                 double latitudeRadians, double longitudeRadiansWest);

// Ecliptic longitude (0 to under 360) and latitude, degrees, of a place of date, referred
// to the true equinox and the true obliquity of the moment.
struct ReferenceEcliptic {
  double longitude;
  double latitude;
};
ReferenceEcliptic erfaEclipticOfDate(ReferencePlace place, double julianDayUt,
                                     double deltaTSeconds);

// Angle between two places, arcminutes.
double separationArcmin(double raHours1, double decDegrees1, double raHours2, double decDegrees2);

}  // namespace noctaris
