#include "sky/sky_track.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky/body_numbers.h"

namespace noctaris {
namespace {

// A planet's track with nodes 12 hours apart against hourly nodes, over a night, for every
// planet at a fast moment (Mercury near inferior conjunction in 2026 October, Venus too):
// within 0.1".
TEST(SkyTrack, PlanetsFromNodesTwelveHoursApart) {
  const double first = 2461329.0, last = first + 1;
  for (int body = 1; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
    if (body == MOON_BODY) continue;
    const SkyTrack hourly = SkyTrack::body(body, first, last);
    const SkyTrack coarse = SkyTrack::body(body, first, last, 12);
    ASSERT_TRUE(coarse.valid());
    for (double jd = first; jd <= last; jd += 0.0137) {
      const SkyPlace a = hourly.at(jd), b = coarse.at(jd);
      const double c = std::sin(a.dec) * std::sin(b.dec) +
                       std::cos(a.dec) * std::cos(b.dec) * std::cos(a.ra - b.ra);
      const double arcseconds = std::acos(std::fmin(1.0, c)) * 206264.8;
      EXPECT_LT(arcseconds, 0.1) << "body " << body << " at " << jd;
      EXPECT_NEAR(a.distanceKm / b.distanceKm, 1, 1e-7);
    }
  }
}

}  // namespace
}  // namespace noctaris
