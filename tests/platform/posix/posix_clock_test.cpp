// The machine clock's zone as hours behind GMT, from TZ, fractions kept; its UTC reading,
// which no TZ changes.
#include "platform/posix/posix_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace noctaris {
namespace {

// Sets TZ for one test and puts the old value back.
class ZoneSet {
 public:
  explicit ZoneSet(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneSet() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(PosixClock, ZoneHoursBehindGmtFollowTz) {
  struct Case {
    const char* tz;
    double hoursBehind;
  };
  // Zones without daylight saving, so the answer holds whatever the date.
  const Case cases[] = {
      {"UTC0", 0},
      {"EST5", 5},
      {"<-03>3", 3},
      {"<+0530>-5:30", -5.5},
      {"<+0545>-5:45", -5.75},
      {"<+14>-14", -14},
      {"<-0930>9:30", 9.5},
  };
  PosixClock clock;
  for (const Case& c : cases) {
    ZoneSet zone(c.tz);
    EXPECT_EQ(clock.zoneHoursBehindGmt(), c.hoursBehind) << c.tz;
  }
}

// The local texts read as UTC, in seconds since 1970.
long long localTextsAsUtc(const std::string& date, const std::string& time) {
  tm t{};
  std::sscanf(date.c_str(), "%d-%d-%d", &t.tm_mon, &t.tm_mday, &t.tm_year);
  std::sscanf(time.c_str(), "%d:%d:%d", &t.tm_hour, &t.tm_min, &t.tm_sec);
  t.tm_mon -= 1;
  t.tm_year -= 1900;
  return static_cast<long long>(timegm(&t));
}

TEST(PosixClock, UtcSecondsIgnoreTzAndAgreeWithTheLocalTexts) {
  PosixClock clock;
  for (const char* tz :
       {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45", "<+14>-14", "<-0930>9:30"}) {
    ZoneSet zone(tz);
    // Read the texts between two UTC readings of the same second, so all three share it.
    for (int attempt = 0;; ++attempt) {
      ASSERT_LT(attempt, 5) << tz;
      const double before = clock.utcSeconds();
      const std::string date = clock.dateText(), time = clock.timeText();
      const double hoursBehind = clock.zoneHoursBehindGmt();
      const double after = clock.utcSeconds();
      if (std::floor(before) != std::floor(after)) continue;
      // Seconds since 1970 of a system clock that runs now, within a second of time().
      EXPECT_GT(before, 1.5e9) << tz;
      EXPECT_LE(std::fabs(before - static_cast<double>(std::time(nullptr))), 1.0) << tz;
      EXPECT_LE(before, after) << tz;
      const long long expected = localTextsAsUtc(date, time) + std::llround(hoursBehind * 3600);
      EXPECT_EQ(static_cast<long long>(std::floor(before)), expected)
          << tz << " " << date << " " << time;
      break;
    }
  }
}

TEST(PosixClock, UtcSecondsKeepTheFraction) {
  // Two readings 30 ms apart differ by about that: the fraction is there, in seconds.
  PosixClock clock;
  const double before = clock.utcSeconds();
  clock.sleepMillis(30);
  const double elapsed = clock.utcSeconds() - before;
  EXPECT_GE(elapsed, 0.029);
  EXPECT_LT(elapsed, 1.0);
}

}  // namespace
}  // namespace noctaris
