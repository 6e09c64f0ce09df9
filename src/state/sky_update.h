#pragma once
// Bringing the program's sky up to date: each operation reads the state, calls the pure
// astronomy and stores what it gives.
#include "state/noctaris.h"

namespace noctaris {

// In real-time mode, copies the system date and then the system time into the SkyClock.
void readSystemClock(Noctaris& n);

// The SkyClock's reading from its date and time texts and the site (readClock).
void updateClock(SkyModel& m);

// The current object's altitude, its texts and the azimuth, from its position, the latitude
// and the sidereal time (horizontalOf). A position that is not finite gives a NaN altitude
// and azimuth and dashes for the altitude texts.
void updateAltAz(SkyModel& m);

// The current object's position moved from fromEpoch to toEpoch (precessed).
void precessCurrentObject(SkyModel& m, float fromEpoch, float toEpoch);

// The body of CurrentObject.bodyNumber (0 Sun .. 9 Pluto) for the sky clock's fields:
// position of date and the phase and elongation names, from the basic model or, in the
// precise mode, from the precise ephemeris at the clock's moment in double precision (the
// basic model where that has no place: Pluto outside 1885-2099), and the moment it is for.
// Any other body number leaves the position alone and blanks the two names. False when the
// precise mode had to take the basic model's place.
bool computeSolarSystemBody(SkyModel& m);

// Whether the number is one of the bodies 0 to 9 exactly.
bool isSolarSystemBodyNumber(float number);

// The place of an object that follows the clock, for the sky clock's moment: a solar-system
// body and a comet or minor planet (both modes), and a place from its source (precise
// mode). Computed again when the
// moment is a minute or more from the one it was computed for, or always when exactly is
// set ("G" and "O" use the place of the moment itself).
void keepPlaceCurrent(SkyModel& m, bool exactly);

// The clock read and the place of an object that follows the clock computed for this very
// moment: what "G" sends and "O" logs.
void placeAtThisMoment(Noctaris& n);

// What the status panel shows, brought up to date: the real-time step, the clock and, when
// there is a current object, its place for the clock (once a minute, keepPlaceCurrent), its
// minutes kept at most 59.9 (so they never show as 60.0) and then its altitude and azimuth
// from those minutes.
void updateSky(Noctaris& n);

// The clock (the real-time step and its reading) and, when there is a current object, its
// altitude and azimuth from the position it has: what may change under a question waiting
// for its answer, the object's place left as it is.
void updateClockAndAltAz(Noctaris& n);

}  // namespace noctaris
