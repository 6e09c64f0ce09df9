#pragma once
// What ranking a night's objects needs, computed once for the night: the Sun's dark
// stretches (astronomical, or nautical where the night has none), the frame of the places
// of date at the night's middle, and the Moon as the site sees it through the night. Then,
// per object, the dark hours above the limit, the highest moment and the Moon's distance
// then: a fixed object by formula, a solar-system body by the night search.
#include <array>
#include <string>
#include <vector>

#include "sky/apparent_place.h"
#include "sky/dark_hours.h"
#include "sky/night_events.h"

namespace noctaris {

inline constexpr float BEST_DEFAULT_ALTITUDE = 30;
inline constexpr float NO_MAGNITUDE_LIMIT = 100;
// The list's filters, kept for the run.
struct BestFilters {
  std::string typeLetters;                        // G C N P D S; empty: every type
  float limitingMagnitude = NO_MAGNITUDE_LIMIT;   // NO_MAGNITUDE_LIMIT: none
  float minimumAltitude = BEST_DEFAULT_ALTITUDE;  // degrees
  float minimumMoonDistance = 0;                  // degrees; 0: none
};

enum class Darkness {
  Astronomical,  // the Sun's centre below -18 degrees
  Nautical,      // no astronomical darkness: below -12
  None,          // neither
};

struct BestNight {
  Tonight night;  // the Sun, twilight and the Moon (no object)
  Darkness darkness = Darkness::None;
  DarkSky sky;          // the dark stretches of that level
  ApparentFrame frame;  // for the places of date, at the middle of the night
  // The Moon's direction as the site sees it, every MOON_STEP_DAYS from the window's start.
  std::vector<std::array<double, 3>> moonDirections;
};
inline constexpr double MOON_STEP_DAYS = 10.0 / 1440;

// bestNightOf
//   Given:
//     site    GroundSite   latitude north positive, longitude west positive, radians
//     window  NightWindow  from nightContaining
//   Returned (function value):
//             BestNight  night.valid false outside the ephemeris's years
BestNight bestNightOf(const GroundSite& site, const NightWindow& window);

// moonDistanceDegrees
//   Given:
//     night    BestNight  from bestNightOf
//     jd       double     a moment of the night, Julian day (UT)
//     ra, dec  double     a place of date, radians
//   Returned (function value):
//              double  degrees from the Moon as the site sees it, its direction straight
//                      between the ten-minute samples (within 0.01 degree)
double moonDistanceDegrees(const BestNight& night, double jd, double ra, double dec);

// A solar-system body's night, from the night search with its hourly track.
struct BodyNight {
  bool known = false;  // the ephemeris has the body for the night
  FixedObjectNight best;
  double moonDistance = 0;    // degrees, at the best moment (0 for the Moon)
  EventSearch events;         // rise, transit and set over its own horizon
  double moonLitPercent = 0;  // the Moon's, at the middle of the night
};

// bodyNightOf
//   Given:
//     night            BestNight        from bestNightOf
//     body             int              0 Sun .. 9 Pluto (body_numbers.h)
//     minimumAltitude  double           degrees
//     profile          HorizonProfile*  null or the observer's horizon
//   Returned (function value):
//                      BodyNight  the highest moment from samples two minutes apart
BodyNight bodyNightOf(const BestNight& night, int body, double minimumAltitude,
                      const HorizonProfile* profile);

}  // namespace noctaris
