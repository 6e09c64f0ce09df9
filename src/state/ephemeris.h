#pragma once
// The ephemerides the Sun, the Moon and the planets can come from, one row each: its name on
// the command line and where it finds a body. Adding one is a row here and its function.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sky/clock_arithmetic.h"
#include "sky/solar_system_body.h"

namespace noctaris {

// Precise is the default; Basic is the model of 1975 elements and first-order precession.
enum class EphemerisMode { Basic, Precise };

struct Ephemeris {
  EphemerisMode mode;
  const char* name;  // as given to --ephemeris and NOCTARIS_EPHEMERIS
  // The body (0 Sun .. 9 Pluto) at the clock's moment for the site (radians, north and west
  // positive); false where this ephemeris has no place, and the basic model gives it then.
  bool (*place)(int body, const ClockReading& clock, float latitudeRadians, float longitudeRadians,
                SolarBodyPlace& place);
};

// Every ephemeris, the basic model first.
std::span<const Ephemeris> ephemerides();

// The mode of a name as typed (exact, lower case); none for an unknown name.
std::optional<EphemerisMode> ephemerisNamed(std::string_view name);

// The names for a message: "basic or precise".
std::string ephemerisNameList();

// The body's place (position of date, phase and elongation names) from the mode's ephemeris,
// or from the basic model where that ephemeris has none; fellBack, when given, says which.
SolarBodyPlace solarSystemBodyPlaceOf(EphemerisMode mode, int body, const ClockReading& clock,
                                      float latitudeRadians, float longitudeRadians,
                                      bool* fellBack = nullptr);

}  // namespace noctaris
