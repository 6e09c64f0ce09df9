#include "platform/posix/posix_clock.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace noctaris {
namespace {

// The same clock as millisToNextSecond: time() may read a coarser clock that lags behind
// by a tick, and the panel would then show the old second for one more idle pass.
tm localNow() {
  timespec precise{};
  clock_gettime(CLOCK_REALTIME, &precise);
  time_t now = precise.tv_sec;
  tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string PosixClock::dateText() {
  tm t = localNow();
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

std::string PosixClock::timeText() {
  tm t = localNow();
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

int PosixClock::millisToNextSecond() {
  // Local seconds change with the UTC seconds (zones differ by whole seconds).
  const double utc = utcSeconds();
  const int millis = 1000 - static_cast<int>((utc - std::floor(utc)) * 1000);
  return std::clamp(millis, 1, 1000);
}

void PosixClock::sleepMillis(int millis) {
  // A signal ends the sleep early (the caller looks at the clock again).
  timespec wait{millis / 1000, static_cast<long>(millis % 1000) * 1000000};
  nanosleep(&wait, nullptr);
}

double PosixClock::zoneHoursBehindGmt() {
  return -static_cast<double>(localNow().tm_gmtoff) / 3600.0;
}

double PosixClock::utcSeconds() {
  // CLOCK_REALTIME counts from 1970 in UTC; TZ only changes how localtime_r reads it.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace noctaris
