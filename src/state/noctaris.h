#pragma once
// The program-wide state: the four shared records and the few other program-wide values,
// with the platform they are shown on. A test builds a fresh one on a fake platform.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sky/clock_arithmetic.h"
#include "sky/position.h"
#include "state/ephemeris.h"

namespace noctaris {

enum class ObjectKind : int { None = 0, Typed = 1, Catalog = 2, WhereAmI = 3, SolarSystem = 4 };

struct ObserverSite {
  float latitudeRadians = 0;   // north positive
  float longitudeRadians = 0;  // west positive, east negative
  // The same angles as degrees + minutes / 60, minutes counted upward (33 52' S is -34 8').
  float latitudeDegrees = 0;
  float latitudeMinutes = 0;
  float longitudeDegrees = 0;
  float longitudeMinutes = 0;
  float hoursBehindGmt = 0;  // added to local time to give GMT; positive in the west
};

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
  float altitude = 0;    // apparent, degrees
  std::string altitudeDegreesText;
  std::string altitudeMinutesText;
  float azimuthDegrees = 0;  // from north through east, 0 to under 360
  float azimuthMinutes = 0;
};

struct Settings {
  float backgroundColor = 4;  // 0 black, 4 red
  int16_t scopeType = 0;      // 0 none, 1 to 3 the serial families, 5 an INDI server
  int16_t comPort = 0;        // 1 to 4
  float spareValue = 0;
  std::string homeFileName = "NX.HOM";
  std::string catalogName = "FULL.CAT";
  std::string defaultCatalogName = "FULL.CAT";
  float catalogEpoch = 0;  // 0: none known
  float defaultCatalogEpoch = 2000;
  std::string logFileName = "NXLOG.TXT";
};

// The cells a question and its answer (or a message printed in their place) cover, from
// the first to the one after the last, rows and columns from 1.
struct ScreenSpan {
  int row = 0, column = 0;
  int endRow = 0, endColumn = 0;
};

// The INDI server of scope type 5 and the device on it, from the command line or the
// environment (the home file keeps its seven numbers).
struct IndiChoice {
  std::string server = "localhost:7624";  // "HOST", "HOST:PORT" or "[IPv6]:PORT"
  std::string device;                     // empty: the first telescope the server names
};

struct Noctaris {
  explicit Noctaris(Platform& p) : platform(p) {}

  Platform& platform;
  ObserverSite observerSite;
  SkyClock skyClock;
  CurrentObject currentObject;
  Settings settings;
  EphemerisMode ephemeris = EphemerisMode::Default;  // chosen on the command line
  IndiChoice indi;                                   // chosen on the command line
  // What went wrong on the last link that failed to open or to do what it was told, for a
  // family whose failure text depends on it (an INDI server's many ways to fail).
  std::string mountFailure;

  std::string lastLoggedName;  // first name of the object last described in the log
  // Questions and answers on the screen since it was last cleared: a later question printed
  // where one stands blanks what it left.
  std::vector<ScreenSpan> questionsOnScreen;
};

}  // namespace noctaris
