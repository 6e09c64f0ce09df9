#pragma once
// A body from the precise ephemeris in the form the program holds it: the position type and
// the phase and elongation texts, for a clock reading in double precision.
#include "sky/clock_arithmetic.h"
#include "sky/solar_system_body.h"

namespace noctaris {

// clockJulianDayUt
//   The clock's moment as a Julian day (UT), in double precision: the local calendar date,
//   the GMT hour (which may carry a fraction of an hour), the minute and second, and the
//   next/previous-day flags. Exact to the double's rounding (about 40 microseconds), unlike
//   the single-precision daysSinceEpoch.
double clockJulianDayUt(const ClockReading& clock);

// preciseSolarSystemBodyPlace
//   Accuracy and span: those of precisePlace (precise_ephemeris.h), within 0.3' of ERFA
//   for the Sun, the Moon, Mercury and Venus and within 1.6' (eraPlan94's own error) for the
//   other planets from 1950 to 2199; Pluto within 0.35' of PyEphem, 1885-2099 only.
//   body: 0 Sun .. 9 Pluto; the moment from clockJulianDayUt; the site's latitude (north
//   positive) and longitude (west positive), radians (the Moon is topocentric).
//   Writes the apparent place of date through skyPositionOf, the elongation text from the
//   precise ecliptic longitudes of the body and the Sun, and for the Moon the phase name,
//   exactly as the basic model forms them. Returns false and leaves place alone where
//   precisePlace has no place (Pluto outside 1885-2099, a moment that is not finite).
bool preciseSolarSystemBodyPlace(int body, double julianDayUt, double latitudeRadians,
                                 double longitudeRadiansWest, SolarBodyPlace& place);

}  // namespace noctaris
