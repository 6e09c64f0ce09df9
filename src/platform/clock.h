#pragma once
// The machine clock: local date and time of day as texts, UTC as a number, and short sleeps.
#include <string>

namespace noctaris {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string dateText() = 0;  // "MM-DD-YYYY"
  virtual std::string timeText() = 0;  // "HH:MM:SS"
  // Milliseconds until the seconds of timeText() change (1 to 1000).
  virtual int millisToNextSecond() = 0;
  // Sleeps that long, or less when a signal arrives.
  virtual void sleepMillis(int millis) = 0;
  // Hours behind GMT of the machine's time zone (TZ, daylight saving included) at this
  // moment, fractions kept: positive west of Greenwich, -5.5 in India.
  virtual double zoneHoursBehindGmt() = 0;
  // Now in UTC: seconds since 1970-01-01 00:00:00 UTC with the fraction (POSIX time, no leap
  // seconds), from the system clock whatever TZ says. The same moment as the local texts:
  // their seconds read as UTC, plus zoneHoursBehindGmt() hours.
  virtual double utcSeconds() = 0;
};

}  // namespace noctaris
