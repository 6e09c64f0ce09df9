// Every heliocentric conjunction and opposition of Mercury to Pluto from 1950 to 2199: found
// from the element rows a day at a time, then the stored place scanned in 5-minute steps
// of the clock for an hour either side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/constants.h"
#include "sky/planets.h"
#include "sky/precise_ephemeris.h"
#include "support/erfa_reference.h"
#include "support/model_clock.h"

namespace noctaris {
namespace {

using testing::modelPlaceAt;

constexpr double EPOCH_JD = 2442412.5;  // 1975 January 0.0, where the day count starts

// sin(l' - L): 0 at a heliocentric conjunction or opposition.
double alignment(int row, double days) {
  const float d = static_cast<float>(days);
  const double apart =
      double(heliocentricPosition(d, row).lProjected) - heliocentricPosition(d, EARTH_ROW).l;
  return std::sin(apart / DEG_PER_RAD);
}

TEST(ConjunctionScan, NoJumpAndNoNanAroundEveryHeliocentricConjunctionAndOpposition) {
  const double first = julianDayUt(1950, 1, 1, 0, 0, 0) - EPOCH_JD;
  const double last = julianDayUt(2200, 1, 1, 0, 0, 0) - EPOCH_JD;
  int events = 0, steps = 0;
  double largestJump = 0;
  for (int body : {1, 2, 4, 5, 6, 7, 8, 9}) {
    double before = alignment(body, first);
    for (double day = first + 1; day <= last; day += 1) {
      const double now = alignment(body, day);
      if ((before < 0) == (now < 0)) {
        before = now;
        continue;
      }
      before = now;
      // Halve the day down to about 20 s.
      double low = day - 1, high = day;
      const bool lowNegative = alignment(body, low) < 0;
      for (int i = 0; i < 12; ++i) {
        const double mid = (low + high) / 2;
        ((alignment(body, mid) < 0) == lowNegative ? low : high) = mid;
      }
      ++events;
      const double centre = std::round((EPOCH_JD + low) * 288) / 288;  // a whole 5 minutes
      SkyPosition previous = modelPlaceAt(body, centre - 12 / 288.0);
      for (int k = -11; k <= 12; ++k) {
        const double jd = centre + k / 288.0;
        const SkyPosition p = modelPlaceAt(body, jd);
        ASSERT_TRUE(isFinitePosition(p)) << "body " << body << " at JD " << jd;
        const double jump =
            separationArcmin(decimalRightAscension(previous), decimalDeclination(previous),
                             decimalRightAscension(p), decimalDeclination(p));
        ASSERT_LT(jump, 5) << "body " << body << " at JD " << jd;
        largestJump = std::fmax(largestJump, jump);
        previous = p;
        ++steps;
      }
    }
  }
  std::printf("%d conjunctions and oppositions, %d steps: largest 5-minute step %.3f'\n", events,
              steps, largestJump);
  EXPECT_GT(events, 4000);
}

}  // namespace
}  // namespace noctaris
