#pragma once
// The sky model: the site, the clock, the current object with its source and place, the
// settings and the ephemeris mode, numbers only. It does no I/O: what reads the machine or
// draws takes the platform or a console beside it.
#include <cstdint>
#include <optional>
#include <string>

#include "sky/apparent_place.h"
#include "sky/best_night.h"
#include "sky/clock_arithmetic.h"
#include "sky/degrees_minutes.h"
#include "sky/horizon_profile.h"
#include "sky/orbital_elements.h"
#include "sky/position.h"
#include "state/ephemeris_mode.h"
#include "state/name_table.h"
#include "state/orbit_file.h"

namespace noctaris {

// Orbit: a comet or minor planet of the elements file, its place computed from its elements.
enum class ObjectKind : int {
  None = 0,
  Typed = 1,
  Catalog = 2,
  WhereAmI = 3,
  SolarSystem = 4,
  Orbit = 5
};

struct ObserverSite {
  // Degrees, north and west positive (east negative), in double precision: joined exactly
  // from the degrees and minutes typed, or taken from the home file's radians.
  double latitude = 0;
  double longitude = 0;
  // The same angles in single-precision radians, as the home file keeps them and the basic
  // arithmetic takes them: made once, where the angle is set.
  float latitudeRadians = 0;
  float longitudeRadians = 0;
  float hoursBehindGmt = 0;  // added to local time to give GMT; positive in the west
};

// The site's angles as whole degrees that carry the sign and minutes of the magnitude
// (33 52' S is -33 52'): the form the panel, the dialog and the log show.
inline DegreesMinutes latitudeOf(const ObserverSite& s) {
  return degreesMinutesOf(s.latitude);
}
inline DegreesMinutes longitudeOf(const ObserverSite& s) {
  return degreesMinutesOf(s.longitude);
}

// The site at the angles a home file keeps (radians, single precision): the angles in
// degrees are made from them (+ 0.0: a -0 is 0).
void setSiteRadians(ObserverSite& s, float latitudeRadians, float longitudeRadians);

// A typed angle, joined from its degrees and minutes; a pair that is the split of the angle
// held changes nothing.
void setLatitude(ObserverSite& s, const DegreesMinutes& typed);
void setLongitude(ObserverSite& s, const DegreesMinutes& typed);

// The radians of typed angles, made from the angles once the site's questions are answered;
// radians that split to the same degrees and minutes as the angle are kept, so that a site
// nobody retyped is saved bit for bit as it was read.
void followAngles(ObserverSite& s);

// The two texts are the only inputs; the reading (calendar fields, GMT, day number,
// sidereal time, epoch of date) is derived from them by updateClock.
struct SkyClock : ClockReading {
  bool realTime = true;
  std::string dateText;  // "MM-DD-YYYY"
  std::string timeText;  // "HH:MM:SS", local time
};

// The body number of everything that is not one of the solar-system bodies 0 to 9.
inline constexpr float NOT_A_SOLAR_SYSTEM_BODY = 99;

struct CurrentObject {
  ObjectKind kind = ObjectKind::None;
  std::string name1, name2, name3;
  float magnitude = 0;
  float bodyNumber = 0;  // 0 Sun .. 9 Pluto, NOT_A_SOLAR_SYSTEM_BODY otherwise
  std::string sourceLine;
  SkyPosition position;  // right ascension and declination of the epoch of date
  // The coordinates and epoch a catalogue or typed object came with. In the precise mode
  // every place shown for it is computed from them, never from an earlier place.
  MeanPlace source;
  bool hasSource = false;
  // An Orbit's elements: every place and magnitude shown for it is computed from them.
  std::optional<OrbitalElements> orbit;
  // The moment (Julian day, UT) the position was last computed for, for those whose place
  // follows the clock (a solar-system body, an orbit; in the precise mode a place from its
  // source).
  double placeMoment = 0;
  float altitude = 0;  // apparent, degrees
  std::string altitudeDegreesText;
  std::string altitudeMinutesText;
  float azimuthDegrees = 0;  // from north through east, 0 to under 360
  float azimuthMinutes = 0;
};

// The home file's background values. Any other non-zero value is read as red.
inline constexpr float BACKGROUND_BLACK = 0;
inline constexpr float BACKGROUND_RED = 4;
inline constexpr float BACKGROUND_NIGHT = 8;  // dim red text on black, nothing bright

struct Settings {
  float backgroundColor = BACKGROUND_RED;  // BACKGROUND_BLACK, _RED or _NIGHT
  int16_t scopeType = 0;                   // 0 none, 1 to 4 serial families, 5 INDI
  int16_t comPort = 0;                     // 1 to 4
  float spareValue = 0;
  std::string homeFileName = "NX.HOM";
  std::string catalogName = "FULL.CAT";
  std::string defaultCatalogName = "FULL.CAT";
  float catalogEpoch = 0;  // 0: none known
  float defaultCatalogEpoch = 2000;
  std::string logFileName = "NXLOG.TXT";
};

// The INDI server of scope type 5 and the device on it, from the command line or the
// environment (the home file keeps its seven numbers).
struct IndiChoice {
  std::string server = "localhost:7624";  // "HOST", "HOST:PORT" or "[IPv6]:PORT"
  std::string device;                     // empty: the first telescope the server names
};

struct SkyModel {
  ObserverSite observerSite;
  SkyClock skyClock;
  CurrentObject currentObject;
  Settings settings;
  EphemerisMode ephemeris = DEFAULT_EPHEMERIS;  // chosen on the command line
  bool nightForced = false;  // --night: the night palette for this run, whatever is stored
  // The precise mode's apparent-place frame, kept for the moment it was made for.
  ApparentFrame apparentFrame;
  IndiChoice indi;  // chosen on the command line
  // Scope type 6's mount on the network, "HOST[:PORT]" (--lx200); empty: on the COM port.
  std::string lx200Address;
  // The observer's horizon from HORIZON.TXT, read at start-up; empty when there is none.
  HorizonProfile horizon;
  // The best-tonight list's filters, kept for the run.
  BestFilters bestFilters;
  // The elements file (--orbits, NOCTARIS_ORBITS, else ORBITS.TXT of the folder) and its
  // name index, read at its first use.
  std::string orbitsFile = DEFAULT_ORBITS_FILE;
  OrbitIndex orbits;
  // The name table "F" looks a typed name up in.
  ObserverNames observerNames;

  // The observing log in this run, since start-up or the last home file loaded: whether its
  // header block is written, and the first name of the object last described (none yet:
  // the next object gets its line whatever its name).
  bool logHeaderWritten = false;
  std::optional<std::string> lastLoggedName;
  // A home file that is there but failed to load: its bytes are kept as <name>.OLD before
  // the first save over it. Empty when there is none.
  std::string homeFileToKeep;
};

// A background value as it is kept: black, night, or red for anything else.
inline float knownBackground(float value) {
  return value == BACKGROUND_BLACK || value == BACKGROUND_NIGHT ? value : BACKGROUND_RED;
}

inline bool nightPalette(const SkyModel& n) {
  return n.nightForced || n.settings.backgroundColor == BACKGROUND_NIGHT;
}

}  // namespace noctaris
