#include "sky/sky_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sky/body_numbers.h"
#include "sky/precise_ephemeris.h"

namespace noctaris {
namespace {

// A planet's track with nodes 12 hours apart against hourly nodes, over a night, for every
// planet at a fast moment (Mercury near inferior conjunction in 2026 October, Venus too):
// within 0.1".
TEST(SkyTrack, PlanetsFromNodesTwelveHoursApart) {
  const double first = 2461329.0, last = first + 1;
  for (int body = 1; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
    if (body == MOON_BODY) continue;
    const SkyTrack hourly = SkyTrack::body(body, first, last, 1);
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

double arcsecondsBetween(const SkyPlace& a, double raHours, double decDegrees) {
  const double ra = raHours * 3.14159265358979323846 / 12,
               dec = decDegrees * 3.14159265358979323846 / 180;
  const double c =
      std::sin(a.dec) * std::sin(dec) + std::cos(a.dec) * std::cos(dec) * std::cos(a.ra - ra);
  return std::acos(std::fmin(1.0, c)) * 206264.8;
}

// The Sun's and the planets' tracks, from the short series lifted by a few precise places,
// against the precise ephemeris itself across the stretch: nights with Mercury and Venus near
// inferior conjunction, Mars at opposition, the ends of Pluto's span, of the centuries the
// program is used in and of the ephemeris (1001, 2999), and stretches of a few days (lifted
// every day). Within 0.02", two
// precise places a night.
TEST(SkyTrack, ShortSeriesTracksHoldTheEphemeris) {
  struct Stretch {
    double first, days;
  };
  const Stretch stretches[] = {{2433282.7, 1}, {2446000.1, 1},   {2456432.4, 1},  {2461329.0, 1},
                               {2461329.5, 1}, {2488068.4, 1},   {2086732.9, 1},  {2816516.2, 1},
                               {2360383.6, 1}, {2461327.3, 3.3}, {2446000.1, 0.1}};
  double worst = 0;
  for (const Stretch& s : stretches) {
    for (int body = 0; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
      if (body == MOON_BODY) continue;
      const long before = precisePlacesComputed();
      const SkyTrack track = SkyTrack::body(body, s.first, s.first + s.days);
      const long places = precisePlacesComputed() - before;
      if (!preciseGeocentricPlace(body, s.first).valid) {  // Pluto outside 1885-2099
        EXPECT_FALSE(track.valid()) << "body " << body << " from " << s.first;
        continue;
      }
      ASSERT_TRUE(track.valid()) << "body " << body << " from " << s.first;
      EXPECT_EQ(places, s.days <= 1 ? 2 : 5) << "body " << body << " from " << s.first;
      for (double jd = s.first; jd <= s.first + s.days; jd += 0.0731) {
        // libnova keeps its nutation for a tenth of a day: a place a day away first.
        preciseGeocentricPlace(body, jd - 1);
        const PreciseGeocentricPlace p = preciseGeocentricPlace(body, jd);
        const SkyPlace q = track.at(jd);
        const double arcseconds = arcsecondsBetween(q, p.raHours, p.decDegrees);
        worst = std::max(worst, arcseconds);
        EXPECT_LT(arcseconds, 0.02) << "body " << body << " at " << jd;
        EXPECT_NEAR(q.distanceKm / p.distanceKm, 1, 1e-7) << "body " << body << " at " << jd;
      }
    }
  }
  std::printf("short-series tracks: worst %.4f\"\n", worst);
}

}  // namespace
}  // namespace noctaris
