#pragma once
// A comet or minor planet as the current object: its names, and its place and magnitude
// computed from its elements for the sky clock's moment, whatever the ephemeris mode (there
// is no basic model of them).
#include <string>

#include "base/constants.h"
#include "platform/files.h"
#include "sky/minor_body_place.h"
#include "state/sky_model.h"

namespace noctaris {

// Elements this many days or more from their epoch are said to be old.
inline constexpr double OLD_ELEMENTS_DAYS = 100;

// The orbit becomes the current object (kind Orbit) with its names and its place now.
// name1 is the designation as the MPC writes it ("C/2023 A3", "(1)"; without its blanks
// when longer than a name field), name2 the name ("PONS-BRO", "CERES"), both upper case.
void takeOrbitObject(SkyModel& m, const OrbitalElements& elements);

// The name fields an orbit takes as the current object (upper case): the designation,
// without its blanks when longer than a name field, and the name.
std::string orbitFirstName(const OrbitalElements& elements);
std::string orbitSecondName(const OrbitalElements& elements);

// A magnitude as the current object keeps it: in hundredths, as a catalogue line holds one
// and the panel shows it; UNKNOWN_MAGNITUDE for a place without one.
float keptOrbitMagnitude(const MinorBodyPlace& place);

// An orbit's place of date (NaN where there is none) and kept magnitude for the sky clock's
// moment: what placeFromOrbit stores for the current object, for any other orbit.
struct OrbitPlaceNow {
  SkyPosition position;
  float magnitude = UNKNOWN_MAGNITUDE;
};
OrbitPlaceNow orbitPlaceNow(SkyModel& m, const OrbitalElements& elements);

// The current Orbit's place of date and magnitude for the sky clock's moment (topocentric
// apparent place, minor_body_place.h). A moment outside the years 1000 to 3000 gives no
// place (NaN, shown as dashes) and an unknown magnitude.
void placeFromOrbit(SkyModel& m);

// Days from the current Orbit's epoch (a comet's perihelion where the line gives none) to
// the sky clock's moment, always positive; 0 for any other object.
double elementsAgeDays(SkyModel& m);

// "ELEMENTS 230 DAYS FROM THEIR EPOCH - THE PLACE MAY BE OFF" (days rounded).
std::string oldElementsMessage(double days);

// The epoch the log's line carries: "EPOCH=10-09-2024" (MM-DD-YYYY), or for a comet without
// one "PERIHELION=10-28-2024".
std::string elementsEpochText(const OrbitalElements& elements);

// ensureOrbitsRead
//   The elements file read into m.orbits at its first use: false when there is none, or it
//   cannot be read (m.orbits.failure says why), then and at every later use.
bool ensureOrbitsRead(SkyModel& m, FileSystem& files, const OrbitProgress& progress = nullptr);

}  // namespace noctaris
