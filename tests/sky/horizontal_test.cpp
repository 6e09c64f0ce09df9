/*
 * Checks the altitude code on three levels: SiteAltitude against horizontalOf over random skies,
 * the two refraction formulas against known values and their cut-offs, and the helpers that write
 * signed degrees and compute the arccosine. The random part has a fixed generator seed, and
 * horizontalOf serves as its reference, so a change to the altitude arithmetic must be made in
 * both.
 */
#include "sky/horizontal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>

#include "base/constants.h"
#include "sky/angle_text.h"

namespace noctaris {
namespace {

TEST(SiteAltitude, AsHorizontalOfAndBelowOnlyWhereItIs) {
  // Positions all over the sky and, for each minimum, a band of declinations that culminate
  // within two degrees of it (where refraction decides), at sites north, south, on the
  // equator and at the poles.
  std::mt19937 random(17);
  std::uniform_real_distribution<float> unit(0, 1);
  const float latitudes[] = {0.6981317f, -0.5934119f, 0, 1.5707964f, -1.5707964f};
  const float minimums[] = {0, 0.5f, 10, 45, 89, -90};
  long decidedEarly = 0;
  for (const float latitude : latitudes) {
    const double sidereal = 24 * double(unit(random));
    for (const float minimum : minimums) {
      const SiteAltitude site(latitude, sidereal, minimum);
      // Upper culmination is at 90 - |latitude - declination|, so latitude -34 and minimum 10 give
      // declination 46, which culminates at 10. A negative minimum uses the declination that
      // passes overhead.
      const float culmination = latitude * 57.29578f + (minimum < 0 ? 0 : 90 - minimum);
      for (int i = 0; i < 4000; ++i) {
        const float ra = 24 * unit(random);
        float dec = 180 * unit(random) - 90;
        // The sum can pass a pole (latitude 90, minimum 0 gives about 180), hence the clamp.
        if (i % 2 == 0) dec = std::clamp(culmination + 4 * unit(random) - 2, -90.0f, 90.0f);
        const SkyPosition p = skyPositionOf(ra, dec);
        const float altitude = site.of(p);
        // Comparing bits also tells 0 from -0, which == would not.
        ASSERT_EQ(std::bit_cast<uint32_t>(altitude),
                  std::bit_cast<uint32_t>(horizontalOf(p, latitude, sidereal).altitude))
            << ra << " " << dec;
        // The limit itself is not below: an altitude equal to the minimum must give false.
        ASSERT_EQ(site.below(p), altitude < minimum) << minimum << " " << ra << " " << dec;
        decidedEarly += altitude < minimum - 2;
      }
    }
  }
  // Of 120000 positions, this many must lie over 2 degrees under their minimum; the -90 minimum
  // can add none.
  EXPECT_GT(decidedEarly, 20000);
}

TEST(Refraction, TrueAndApparentAltitudes) {
  struct Case {
    float altitude;
    double trueRefraction;
    double apparentRefraction;
  };
  const Case cases[] = {
      {0, 29.0, 34.5},
      {10, 5.41, 5.39},
      {45, 1.01, 0.995},
  };
  for (const auto& c : cases) {
    // Refraction is in arcminutes. At 0 the two differ because a body truly at 0 already appears
    // about half a degree up, where refraction is weaker.
    EXPECT_NEAR(refractionForTrueAltitude(c.altitude), c.trueRefraction, 0.05) << c.altitude;
    EXPECT_NEAR(refractionForApparentAltitude(c.altitude), c.apparentRefraction, 0.05)
        << c.altitude;
  }
  // A true altitude of -0.5733 degrees is lifted to the horizon; just below -0.57333 none.
  EXPECT_NEAR(refractionForTrueAltitude(-0.5733f), 34.4, 0.05);
  // 34.4 / 60 = 0.5733, which cancels the true altitude.
  EXPECT_NEAR(-0.5733 + refractionForTrueAltitude(-0.5733f) / 60, 0, 0.001);
  EXPECT_GT(refractionForTrueAltitude(-0.57333f), 34);
  EXPECT_EQ(refractionForTrueAltitude(-0.57334f), 0);
  EXPECT_EQ(refractionForTrueAltitude(-30), 0);
  // The apparent formula gives nothing below the horizon.
  EXPECT_GT(refractionForApparentAltitude(0), 34);
  EXPECT_EQ(refractionForApparentAltitude(-0.0001f), 0);
  // The zenith: slightly negative.
  EXPECT_LT(refractionForTrueAltitude(90), 0);
  EXPECT_GT(refractionForTrueAltitude(90), -0.01);
}

TEST(AltitudeTexts, DegreesTruncatedAndMinutesNeverNegative) {
  struct Case {
    float altitude;
    const char* degrees;
    const char* minutes;
  };
  const Case cases[] = {
      {-0.5f, "-0", " 30"}, {-1.5f, "-1", " 30"},   {0.5f, " 0", " 30"},
      {0, " 0", " 0"},      {45.75f, " 45", " 45"}, {-89.99f, "-89", " 59"},
  };
  for (const auto& c : cases) {
    const AltitudeTexts texts = altitudeTexts(c.altitude);
    // Truncating -0.5 leaves 0 degrees, so the text must carry the sign itself: "-0" and " 30".
    EXPECT_EQ(texts.degrees, c.degrees) << c.altitude;
    EXPECT_EQ(texts.minutes, c.minutes) << c.altitude;
  }
}

TEST(SignedDegreesText, MinusZeroOnlyForNegativeZeroDegrees) {
  EXPECT_EQ(signedDegreesText(0, true), "-0");
  // The flag decides the sign of a zero, not the float's own sign bit.
  EXPECT_EQ(signedDegreesText(-0.0f, true), "-0");
  EXPECT_EQ(signedDegreesText(0, false), " 0");
  EXPECT_EQ(signedDegreesText(-0.0f, false), " 0");
  EXPECT_EQ(signedDegreesText(-16, true), "-16");
  EXPECT_EQ(signedDegreesText(12, false), " 12");
}

TEST(ArcCosine, BuiltFromTheArctangent) {
  // 0 and 1 must come out exact, while the other arguments are allowed rounding.
  EXPECT_EQ(arcCosine(0), PI / 2);
  EXPECT_EQ(arcCosine(1), 0);
  EXPECT_FLOAT_EQ(arcCosine(-1), PI);
  EXPECT_NEAR(arcCosine(0.5f), 1.0471976, 1e-6);
  EXPECT_NEAR(arcCosine(-0.5f), 2.0943951, 1e-6);
}

}  // namespace
}  // namespace noctaris
