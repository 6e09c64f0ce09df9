#pragma once
// How the site and clock an INDI mount holds compare with the program's. The mount's are
// only read: writing them can undo a mount's alignment, and a wrong one is the user's to
// mend in the mount's own settings.
#include <string_view>

#include "scope/indi_mount.h"

namespace noctaris {

// INDI's TIME_UTC text, "2026-12-22T11:28:45" (fractions of a second and a final "Z" are
// allowed), as seconds since 1970-01-01 00:00:00 UTC. False for any other form or a date that
// does not exist.
bool parseIndiUtc(std::string_view text, long long& seconds);

struct SiteClockDifference {
  bool site = false;   // latitude or longitude more than 1' apart
  bool clock = false;  // more than 2 minutes apart
  bool zone = false;   // the mount's hours ahead of UTC are not minus the home file's behind
  double latitudeArcmin = 0, longitudeArcmin = 0;  // mount minus program, east positive
  long long clockSeconds = 0;                      // mount minus program
};

// latitudeDegrees north positive; longitudeWestDegrees west positive, as the home file holds
// it; hoursBehindGmt as the home file holds it; programUtcSeconds the program's moment as
// parseIndiUtc counts. What the mount does not report is not compared.
SiteClockDifference compareSiteClock(const IndiSiteClock& mount, double latitudeDegrees,
                                     double longitudeWestDegrees, double hoursBehindGmt,
                                     long long programUtcSeconds);

}  // namespace noctaris
