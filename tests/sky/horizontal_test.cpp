/*
 * Fixes exact or near values for refraction, altitude texts, signed degree texts and the
 * arccosine. The tests share no state and can run in any order. Many inputs sit at an edge, such
 * as the refraction cutoff, a signed zero or an end of the arccosine's range.
 */
#include "sky/horizontal.h"

#include <gtest/gtest.h>

#include "base/constants.h"
#include "sky/angle_text.h"

namespace noctaris {
namespace {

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
    EXPECT_NEAR(refractionForTrueAltitude(c.altitude), c.trueRefraction, 0.05) << c.altitude;
    EXPECT_NEAR(refractionForApparentAltitude(c.altitude), c.apparentRefraction, 0.05)
        << c.altitude;
  }
  // A true altitude of -0.5733 degrees is lifted to the horizon; just below -0.57333 none.
  EXPECT_NEAR(refractionForTrueAltitude(-0.5733f), 34.4, 0.05);
  // Refraction is in arcminutes and altitude in degrees, hence the division by 60: -0.5733 + 34.4
  // / 60 is about 0.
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
  // The degrees text alone carries the sign, even for 0 degrees: -0.5 gives -0 and 30 minutes. For
  // -89.99 the remainder is 59.4 minutes, cut to 59.
  const Case cases[] = {
      {-0.5f, "-0", " 30"}, {-1.5f, "-1", " 30"},   {0.5f, " 0", " 30"},
      {0, " 0", " 0"},      {45.75f, " 45", " 45"}, {-89.99f, "-89", " 59"},
  };
  for (const auto& c : cases) {
    const AltitudeTexts texts = altitudeTexts(c.altitude);
    EXPECT_EQ(texts.degrees, c.degrees) << c.altitude;
    EXPECT_EQ(texts.minutes, c.minutes) << c.altitude;
  }
}

TEST(SignedDegreesText, MinusZeroOnlyForNegativeZeroDegrees) {
  // For a zero the flag alone decides the sign; the sign bit of -0.0f has no effect.
  EXPECT_EQ(signedDegreesText(0, true), "-0");
  EXPECT_EQ(signedDegreesText(-0.0f, true), "-0");
  EXPECT_EQ(signedDegreesText(0, false), " 0");
  EXPECT_EQ(signedDegreesText(-0.0f, false), " 0");
  EXPECT_EQ(signedDegreesText(-16, true), "-16");
  EXPECT_EQ(signedDegreesText(12, false), " 12");
}

TEST(ArcCosine, BuiltFromTheArctangent) {
  EXPECT_EQ(arcCosine(0), PI / 2);
  // An arctangent of a ratio over sqrt(1 - x * x) would divide by zero at 1 and -1, so both ends
  // are checked.
  EXPECT_EQ(arcCosine(1), 0);
  EXPECT_FLOAT_EQ(arcCosine(-1), PI);
  EXPECT_NEAR(arcCosine(0.5f), 1.0471976, 1e-6);
  EXPECT_NEAR(arcCosine(-0.5f), 2.0943951, 1e-6);
}

}  // namespace
}  // namespace noctaris
