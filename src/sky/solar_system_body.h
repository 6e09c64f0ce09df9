#pragma once
// One solar-system body for a moment: the day count from 1975, ecliptic to equatorial, and
// the body's place of date with its phase and elongation texts.
#include <string>

#include "sky/clock_arithmetic.h"
#include "sky/position.h"

namespace noctaris {

inline constexpr int SOLAR_SYSTEM_BODY_COUNT = 10;  // 0 Sun, 1 Mercury, ..., 3 Moon, ..., 9 Pluto

// Days since 1975 January 0.0 GMT (1974 December 31, 0h GMT) from a clock reading's local
// date, GMT hour and minute and next/previous-day flags; Gregorian calendar, seconds unused.
// Single precision by design: around 2000 the moment it carries is rounded to 84 s.
float daysSinceEpoch(const ClockReading& clock);

// Ecliptic longitude lambda and latitude beta (degrees) to right ascension and declination,
// with the obliquity of 1975 (23.45229 degrees). The right ascension is brought into 0 to
// under 24 hours.
SkyPosition eclipticToEquatorial(float lambda, float beta);

struct SolarBodyPlace {
  SkyPosition position;
  std::string phaseName;       // the Moon's phase, 8 characters; 8 blanks for other bodies
  std::string elongationName;  // 8 characters ("145° EVE"); 8 blanks for the Sun
};

// body: 0 to 9 as above; days: daysSinceEpoch of the moment. Geocentric, of the equinox of
// 1975, from the fixed mean elements of sun_moon.h and planets.h.
// Accuracy: as sun_moon.h and planets.h state, from tens of arcminutes to degrees, growing
// after 2050; for pointing a telescope use the precise ephemeris (precise_body.h).
SolarBodyPlace solarSystemBodyPlace(int body, float days);

// The place of a body at the position, with its names: the elongation text from the body's
// and the Sun's ecliptic longitudes (degrees), and for the Moon the phase from it; the Sun
// gets blanks for both. Both ephemerides name their bodies through this.
SolarBodyPlace namedBodyPlace(int body, const SkyPosition& position, float lambda,
                              float sunLongitude);

}  // namespace noctaris
