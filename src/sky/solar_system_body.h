#pragma once
// One solar-system body for a moment: the day count from 1975, ecliptic to equatorial, and
// the body's place of date with its phase and elongation texts.
#include <string>

#include "sky/body_numbers.h"
#include "sky/clock_arithmetic.h"
#include "sky/position.h"

namespace noctaris {

// daysSinceEpoch
//   Days since 1975 January 0.0 GMT (1974 December 31, 0h GMT; Julian day 2442412.5).
//   Given:
//     clock  ClockReading  the local date, the GMT hour and minute and the next/previous-day
//                          flags; seconds unused
//   Returned (function value):
//            float  days, Gregorian calendar (1980 January 1, 0h GMT is 1827)
//   Notes:
//     1) Single precision by design: around 2000 the moment it carries is rounded to 84 s.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 7.
float daysSinceEpoch(const ClockReading& clock);

// eclipticToEquatorial
//   Ecliptic longitude and latitude to right ascension and declination.
//   Given:
//     lambda  float  ecliptic longitude, degrees, 0 to 360
//     beta    float  ecliptic latitude, degrees, -90 to 90
//   Returned (function value):
//             SkyPosition  through skyPositionOf; the right ascension brought into 0 to
//                          under 24 hours
//   Notes:
//     1) The obliquity is the constant 23.45229 degrees: Newcomb's mean obliquity of 1900
//        (23 deg 27' 8.26"). That of 1975 is 23.4425, 0.6' less; the positions of the
//        basic model are fitted with the constant as it stands.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 13,
//     eq. (13.3) and (13.4).
//     Newcomb, S., A Compendium of Spherical Astronomy, Macmillan, New York, 1906,
//     pp. 226-227 (the obliquity).
SkyPosition eclipticToEquatorial(float lambda, float beta);

struct SolarBodyPlace {
  SkyPosition position;
  std::string phaseName;       // the Moon's phase, 8 characters; 8 blanks for other bodies
  std::string elongationName;  // 8 characters ("145° EVE"); 8 blanks for the Sun
};

// solarSystemBodyPlace
//   A body's place of date from the basic model, with its names.
//   Given:
//     body  int    0 to 9 (body_numbers.h)
//     days  float  daysSinceEpoch of the moment
//   Returned (function value):
//           SolarBodyPlace  geocentric, of the equinox of 1975, from the fixed mean elements
//                           of sun_moon.h and planets.h
//   Notes:
//     1) Accuracy: as sun_moon.h and planets.h state, from tens of arcminutes to degrees,
//        growing after 2050; for pointing a telescope use the precise ephemeris
//        (precise_body.h).
SolarBodyPlace solarSystemBodyPlace(int body, float days);

// namedBodyPlace
//   The place of a body at a position, with its names. Both ephemerides name their bodies
//   through this.
//   Given:
//     body          int          0 to 9
//     position      SkyPosition  the body's place of date
//     lambda        float        the body's ecliptic longitude, degrees
//     sunLongitude  float        the Sun's ecliptic longitude, degrees
//   Returned (function value):
//                   SolarBodyPlace  the elongation text from the two longitudes, and for the
//                                   Moon the phase from it; the Sun gets blanks for both
SolarBodyPlace namedBodyPlace(int body, const SkyPosition& position, float lambda,
                              float sunLongitude);

}  // namespace noctaris
