#pragma once
// The site and clock an INDI mount holds, in the program's own terms: longitude west positive,
// local date and time texts and hours behind GMT, so they compare directly with the home file
// and the program's clock. The mount's are only read: writing them can undo a mount's
// alignment, and a wrong one is the user's to mend in the mount's own settings.
#include <string>
#include <string_view>

#include "mount/indi_mount.h"

namespace noctaris {

// INDI's TIME_UTC text, "2026-12-22T11:28:45" (fractions of a second and a final "Z" are
// allowed), as seconds since 1970-01-01 00:00:00 UTC. False for any other form or a date that
// does not exist.
bool parseIndiUtc(std::string_view text, long long& seconds);

// INDI's longitude, 0 to 360 east, as degrees west positive, -180 (exclusive) to 180.
double indiLongitudeWest(double longitudeEastDegrees);

struct IndiLocalClock {
  std::string dateText;       // "MM-DD-YYYY", the mount's local date
  std::string timeText;       // "HH:MM:SS", the mount's local time
  double hoursBehindGmt = 0;  // minus the mount's UTC offset
};

// The mount's clock as local texts (UTC plus its offset, whole seconds); false when the mount
// reports no clock, or one that cannot be read.
bool indiLocalClock(const IndiSiteClock& mount, IndiLocalClock& clock);

}  // namespace noctaris
