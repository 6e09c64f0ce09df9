#pragma once
// The warning shown when the site's hours behind GMT and the clock's time zone disagree:
// the panel's GMT is the local time plus the site's hours, so it is wrong unless they agree.
#include <string>

#include "state/noctaris.h"

namespace noctaris {

// The message, cut to the 71 columns from column 10 to the end of the row; a long home file
// name is shortened first.
std::string zoneWarningText(const std::string& homeFileName, float siteHoursBehind,
                            double zoneHoursBehind);

// In real-time mode, when the site's hours behind GMT differ from those of the clock's zone
// at this moment: draws the screen, beeps and shows the warning at row 12, column 10 for a
// messagePause. Changes no value. Nothing in set-time mode, where no clock is read.
void warnOfClockZone(Noctaris& n);

}  // namespace noctaris
