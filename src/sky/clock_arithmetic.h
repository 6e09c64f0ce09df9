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

// readClock
//   The calendar fields, GMT, the day number, the local sidereal time and the epoch of date
//   of a local date and time at a site.
//   Given:
//     dateText          text   "MM-DD-YYYY", local date; fields read as leading numbers, so a
//                              short text gives 0s
//     timeText          text   "HH:MM:SS", local time of day, read the same way
//     hoursBehindGmt    float  hours added to local time to give GMT, positive in the west
//     longitudeDegrees  float  whole degrees, with the longitude's sign, west positive
//     longitudeMinutes  float  minutes, with the same sign (the split of the longitude by
//                              degreesMinutesOf, the minutes signed by signedMinutes)
//   Returned (function value):
//                       ClockReading  as its fields say
//   Notes:
//     1) The day number is exact from 1980 to 2199.
//     2) The sidereal time is double, from the single-precision fields, with the mean rate of
//        1980: SIDEREAL_AT_1980 + SIDEREAL_GAIN_PER_DAY x (dayNumber + GMT / 24) + GMT, less
//        the west longitude in hours, brought into 0 to under 24 (GMT in hours with its
//        minutes and seconds).
//     3) Accuracy of the sidereal time against eraGmst06 (IAU 2006, UT1 = UT): within 1.74 s
//        from 1980 to 2199.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 12
//     (sidereal time at Greenwich, its mean rate).
ClockReading readClock(const std::string& dateText, const std::string& timeText,
                       float hoursBehindGmt, float longitudeDegrees, float longitudeMinutes);

// The site's local date and time texts of siteTextsOf.
struct LocalTexts {
  std::string dateText, timeText;
};

// siteTextsOf
//   The site's local date and time at a moment in UTC.
//   Given:
//     utcSeconds      double  seconds since 1970 (POSIX time); the fraction is dropped
//     hoursBehindGmt  double  hours the site is behind GMT; fractions kept, to the nearest
//                             second
//   Returned (function value):
//                     LocalTexts  "MM-DD-YYYY" and "HH:MM:SS"; empty texts when the moment or
//                                 the hours are not finite or the local year falls outside
//                                 1 to 9999
LocalTexts siteTextsOf(double utcSeconds, double hoursBehindGmt);

}  // namespace noctaris
