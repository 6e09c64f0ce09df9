#pragma once
// The sky clock: two texts, a date and a local time of day, and everything derived from them.
#include "shell/noctaris.h"

namespace noctaris {

inline constexpr double SIDEREAL_AT_1980 = 6.65438028;        // h, Greenwich, 0h GMT 1980 Jan 1
inline constexpr double SIDEREAL_GAIN_PER_DAY = 0.06570983;   // h gained on GMT per day

// In real-time mode, copies the system date and then the system time into the SkyClock.
void readSystemClock(Noctaris& n);

// Derives the calendar fields, GMT hour and text, day number (from 1980 January 1),
// local sidereal time (hours, double) and epoch of date from dateText and timeText.
void updateClock(Noctaris& n);

}  // namespace noctaris
