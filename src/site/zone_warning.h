#pragma once
// The warning shown when the site's hours behind GMT and the clock's time zone disagree: GMT
// comes from the clock's UTC, and the date and time shown are the site's, not the computer's.
#include <string>

#include "state/noctaris.h"

namespace noctaris {

// An offset from GMT as the warning shows it: 11 hours ahead is "GMT+11:00", 5.5 hours behind
// "GMT-5:30", to the nearest minute.
std::string gmtOffsetText(double hoursBehindGmt);

// The message, in two parts for the menu notice's rows 12 and 13 (80 columns, then 30):
// "SITE TIME IS GMT+11:00, THIS COMPUTER'S ZONE IS GMT+0:00 -", "TIMES SHOWN ARE THE SITE'S".
struct ZoneWarningText {
  std::string first, second;
};
ZoneWarningText zoneWarningText(float siteHoursBehind, double zoneHoursBehind);

// In real-time mode, when the site's hours behind GMT differ from those of the clock's zone
// at this moment: beeps and leaves the warning for the menu to show as its notice, which
// takes no key. Changes no value. Nothing in set-time mode, where no clock is read.
void warnOfClockZone(Noctaris& n);

}  // namespace noctaris
