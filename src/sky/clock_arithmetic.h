#pragma once
// Clock arithmetic: from a local date and time of day and the site, the calendar fields, GMT,
// the day number from 1980, the local sidereal time and the epoch of date.
#include <string>

namespace noctaris {

inline constexpr double SIDEREAL_AT_1980 = 6.65438028;       // h, Greenwich, 0h GMT 1980 Jan 1
inline constexpr double SIDEREAL_GAIN_PER_DAY = 0.06570983;  // h gained on GMT per day

// What a date and a time of day give; the sky clock holds these beside its two texts.
struct ClockReading {
  float year = 0, month = 0, day = 0;
  float hour = 0, minute = 0, second = 0;
  float gmtHour = 0;  // 0 to under 24
  bool gmtNextDay = false;
  bool gmtPrevDay = false;
  std::string gmtText;      // " H:MM:SS" or "HH:MM:SS"
  double dayNumber = 0;     // whole days from 1980 January 1 to the GMT date
  double siderealTime = 0;  // local sidereal time, hours, 0 to under 24 for a sane site
  float epochOfDate = 0;    // the year, plus 1 from July on
};

// dateText "MM-DD-YYYY" and timeText "HH:MM:SS", local time (fields read as leading numbers,
// so a short text gives 0s); hoursBehindGmt: hours added to local time to give GMT, positive
// in the west; the longitude as whole degrees and minutes, both with its sign, west
// positive. The day number is exact from 1980 to 2199; the sidereal time is double, from the
// single-precision fields, with the mean rate of 1980.
// Accuracy of the sidereal time against eraGmst06 (UT1 = UT): within 1.74 s from 1980 to
// 2199.
ClockReading readClock(const std::string& dateText, const std::string& timeText,
                       float hoursBehindGmt, float longitudeDegrees, float longitudeMinutes);

// The site's local date "MM-DD-YYYY" and time "HH:MM:SS" at a moment in UTC (seconds since
// 1970, POSIX time; the fraction is dropped), hoursBehindGmt hours behind it (fractions kept,
// to the nearest second). Empty texts when the moment or the hours are not finite or the
// local year falls outside 1 to 9999.
struct LocalTexts {
  std::string dateText, timeText;
};
LocalTexts siteTextsOf(double utcSeconds, double hoursBehindGmt);

}  // namespace noctaris
