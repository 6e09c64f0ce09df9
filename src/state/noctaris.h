#pragma once
// The program-wide state: the four shared records and the few other program-wide values,
// with the platform they are shown on. A test builds a fresh one on a fake platform.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sky/apparent_place.h"
#include "sky/clock_arithmetic.h"
#include "sky/degrees_minutes.h"
#include "sky/position.h"
#include "state/ephemeris.h"

namespace noctaris {

enum class ObjectKind : int { None = 0, Typed = 1, Catalog = 2, WhereAmI = 3, SolarSystem = 4 };

struct ObserverSite {
  float latitudeRadians = 0;   // north positive
  float longitudeRadians = 0;  // west positive, east negative
  // The same angles as whole degrees that carry the sign and minutes of the magnitude
  // (33 52' S is -33 52'); the flag carries the sign of an angle under a degree ("-0" 30').
  // The minutes are held unrounded; only a display carries 59.96' into the next degree.
  float latitudeDegrees = 0;
  float latitudeMinutes = 0;
  bool latitudeNegative = false;
  float longitudeDegrees = 0;
  float longitudeMinutes = 0;
  bool longitudeNegative = false;
  float hoursBehindGmt = 0;  // added to local time to give GMT; positive in the west
};

inline DegreesMinutes latitudeOf(const ObserverSite& s) {
  return {s.latitudeDegrees, s.latitudeMinutes, s.latitudeNegative};
}
inline DegreesMinutes longitudeOf(const ObserverSite& s) {
  return {s.longitudeDegrees, s.longitudeMinutes, s.longitudeNegative};
}
inline void setLatitude(ObserverSite& s, const DegreesMinutes& a) {
  s.latitudeDegrees = a.degrees;
  s.latitudeMinutes = a.minutes;
  s.latitudeNegative = isNegative(a);
}
inline void setLongitude(ObserverSite& s, const DegreesMinutes& a) {
  s.longitudeDegrees = a.degrees;
  s.longitudeMinutes = a.minutes;
  s.longitudeNegative = isNegative(a);
}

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
  // The moment (Julian day, UT) the position was last computed for, for those whose place
  // follows the clock (a solar-system body; in the precise mode a place from its source).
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
  EphemerisMode ephemeris = EphemerisMode::Precise;  // chosen on the command line
  bool nightForced = false;  // --night: the night palette for this run, whatever is stored
  // The precise mode's apparent-place frame, kept for the moment it was made for.
  ApparentFrame apparentFrame;
  IndiChoice indi;  // chosen on the command line
  // What went wrong on the last link that failed to open or to do what it was told, for a
  // family whose failure text depends on it (an INDI server's many ways to fail).
  std::string mountFailure;

  // The observing log in this run, since start-up or the last home file loaded: whether its
  // header block is written, and the first name of the object last described (none yet:
  // the next object gets its line whatever its name).
  bool logHeaderWritten = false;
  std::optional<std::string> lastLoggedName;
  // A home file that is there but failed to load: its bytes are kept as <name>.OLD before
  // the first save over it. Empty when there is none.
  std::string homeFileToKeep;
  // Questions and answers on the screen since it was last cleared: a later question printed
  // where one stands blanks what it left.
  std::vector<ScreenSpan> questionsOnScreen;
  // Whether Esc on an empty answer leaves the dialog that asks (set by LeaveOnEscape).
  bool escapeLeaves = false;
  // Run about once a second while a question waits for a key, when set: keeps the panel's
  // clock running under the question.
  void (*whileQuestionWaits)(Noctaris&) = nullptr;
  // The background the screen was last cleared with (the panel's), and the one the
  // questions print on now (the options dialog asks on black).
  int screenBackground = 4;
  int questionBackground = 4;
  // The sky chart's field-of-view circle, degrees across (0: none), typed once for the run.
  double chartFieldOfView = 0;
};

// A background value as it is kept: black, night, or red for anything else.
inline float knownBackground(float value) {
  return value == BACKGROUND_BLACK || value == BACKGROUND_NIGHT ? value : BACKGROUND_RED;
}

inline bool nightPalette(const Noctaris& n) {
  return n.nightForced || n.settings.backgroundColor == BACKGROUND_NIGHT;
}

}  // namespace noctaris
