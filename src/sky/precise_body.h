#pragma once
// A body from the precise ephemeris in the form the program holds it: the position type and
// the phase and elongation texts, for a clock reading in double precision.
#include "sky/clock_arithmetic.h"
#include "sky/solar_system_body.h"

namespace noctaris {

// clockJulianDayUt
//   The clock's moment as a Julian day (UT), in double precision.
//   Given:
//     clock  ClockReading  the local calendar date, the GMT hour (which may carry a fraction
//                          of an hour), the minute and second, and the next/previous-day flags
//   Returned (function value):
//            double  Julian day, UT
//   Notes:
//     1) Exact to the double's rounding (about 40 microseconds), unlike the single-precision
//        daysSinceEpoch.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 7.
double clockJulianDayUt(const ClockReading& clock);

// preciseSolarSystemBodyPlace
//   A body's precise place of date with its phase and elongation texts.
//   Given:
//     body                  int     0 Sun .. 9 Pluto (body_numbers.h)
//     julianDayUt           double  the moment, from clockJulianDayUt
//     latitudeRadians       double  the site's latitude, north positive
//     longitudeRadiansWest  double  the site's longitude, west positive (the Moon is
//                                   topocentric)
//   Returned:
//     place  SolarBodyPlace  the apparent place of date through skyPositionOf, the elongation
//                            text from the precise ecliptic longitudes of the body and the Sun,
//                            and for the Moon the phase name, exactly as the basic model
//                            forms them
//   Returned (function value):
//            bool  false, and place left alone, where precisePlace has no place (Pluto
//                  outside 1885-2099, a moment that is not finite)
//   Notes:
//     1) Accuracy and span: those of precisePlace (precise_ephemeris.h), within 0.3' of ERFA
//        for the Sun, the Moon, Mercury and Venus and within 1.6' (eraPlan94's own error) for
//        the other planets from 1950 to 2199; Pluto within 0.35' of PyEphem, 1885-2099 only.
//   References: as precisePlace.
bool preciseSolarSystemBodyPlace(int body, double julianDayUt, double latitudeRadians,
                                 double longitudeRadiansWest, SolarBodyPlace& place);

}  // namespace noctaris
