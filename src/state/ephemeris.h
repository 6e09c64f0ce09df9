#pragma once
// The ephemerides places can come from, one row each: its name on the command line, where it
// finds the Sun, the Moon and the planets, and how it gives a fixed object (a catalogue line,
// a typed place) its place of date and its mean place for an epoch. Adding one is a row here
// and its functions.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sky/clock_arithmetic.h"
#include "sky/solar_system_body.h"
#include "state/ephemeris_mode.h"
#include "state/sky_model.h"

namespace noctaris {

struct Ephemeris {
  EphemerisMode mode;
  const char* name;  // as given to --ephemeris and NOCTARIS_EPHEMERIS
  // The body (0 Sun .. 9 Pluto) at the clock's moment for the site (radians, north and west
  // positive); false where this ephemeris has no place, and the basic model gives it then.
  bool (*place)(int body, const ClockReading& clock, float latitudeRadians, float longitudeRadians,
                SolarBodyPlace& place);
  // Whether every place of a fixed object is computed from its mean place (its source) for
  // the clock's moment, rather than carried from the place before.
  bool placesFromSource;
  // The place of date of a mean place, numbers only (no degrees text): a catalogue's scan.
  SkyPosition (*placeOfDate)(SkyModel& m, const MeanPlace& source);
  // The current object's place of date once it has a new source, its position holding the
  // source's coordinates.
  void (*placeFromNewSource)(SkyModel& m);
  // The current object's mean place for the epoch (years).
  SkyPosition (*meanPositionForEpoch)(SkyModel& m, float epoch);
};

// Every ephemeris, the basic model first.
std::span<const Ephemeris> ephemerides();

// The row of a mode.
const Ephemeris& ephemerisOf(EphemerisMode mode);

// The mode of a name as typed (exact, lower case); none for an unknown name.
std::optional<EphemerisMode> ephemerisNamed(std::string_view name);

// The names for a message: "basic or precise".
std::string ephemerisNameList();

// The body's place (position of date, phase and elongation names) from the mode's ephemeris,
// or from the basic model where that ephemeris has none; fellBack, when given, says which.
SolarBodyPlace solarSystemBodyPlaceOf(EphemerisMode mode, int body, const ClockReading& clock,
                                      float latitudeRadians, float longitudeRadians,
                                      bool* fellBack = nullptr);

// Whether the current object's place comes from its source: a mode whose places come from
// sources, a catalogue or typed object, a source known.
bool placeComesFromSource(const SkyModel& m);

// The apparent-place frame of the sky clock's moment, made again only when the moment
// changed: a search's pass over a catalogue makes it once.
const ApparentFrame& apparentFrameOf(SkyModel& m);
// The precise mode's place of date of a fixed object in a frame already made: what its
// placeOfDate gives in the frame of the clock's moment.
SkyPosition preciseAppearingIn(const ApparentFrame& frame, const MeanPlace& source);

// The current object's position: the apparent place of its source for the sky clock's
// moment (the precise mode's operation; the source must be known).
void placeFromSource(SkyModel& m);

}  // namespace noctaris
