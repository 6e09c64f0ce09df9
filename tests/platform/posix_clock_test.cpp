// The machine clock's zone as hours behind GMT, from TZ, fractions kept.
#include "platform/posix_clock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace noctaris
