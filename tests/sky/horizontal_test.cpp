#include "sky/horizontal.h"

#include <gtest/gtest.h>

#include "base/constants.h"
#include "panel/sky_update.h"
#include "sky/angle_text.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

struct Position {
  float raHours, raMinutes, decDegrees, decMinutes;
  float decSign = 1;
};

// The object at the position, seen from the latitude at the sidereal time.
const CurrentObject& convert(TestRig& rig, float latitudeDegrees, double sidereal,
                             const Position& p) {
  rig.n.observerSite.latitudeRadians = static_cast<float>(latitudeDegrees / DEG_PER_RAD);
  rig.n.skyClock.siderealTime = sidereal;
  CurrentObject& o = rig.n.currentObject;
  o.kind = ObjectKind::Typed;
  o.position.raHours = p.raHours;
  o.position.raMinutes = p.raMinutes;
  o.position.decDegrees = p.decDegrees;
  o.position.decMinutes = p.decMinutes;
  o.position.decSign = p.decSign;
  updateAltAz(rig.n);
  return o;
}

TEST(UpdateAltAz, WorkedExamplesAtLatitude40AndSidereal12) {
  struct Case {
    Position position;
    double altitude;
    const char* degreesText;
    const char* minutesText;
    double azimuth;
    double azimuthMinutes;
  };
  const Case cases[] = {
      {{12, 0, 0, 0}, 50.0142, " 50", " 0", 180.00, 0.0},
      {{6, 0, 20, 0}, 12.7720, " 12", " 46", 285.58, 34.8},
      {{18, 0, 20, 0}, 12.7720, " 12", " 46", 74.42, 25.2},
  };
  for (const auto& c : cases) {
    TestRig rig;
    const CurrentObject& o = convert(rig, 40, 12, c.position);
    SCOPED_TRACE(c.position.raHours);
    EXPECT_NEAR(o.altitude, c.altitude, 0.00005);
    EXPECT_EQ(o.altitudeDegreesText, c.degreesText);
    EXPECT_EQ(o.altitudeMinutesText, c.minutesText);
    EXPECT_NEAR(o.azimuthDegrees, c.azimuth, 0.005);
    EXPECT_NEAR(o.azimuthMinutes, c.azimuthMinutes, 0.05);
  }
}

// On the meridian the single-precision arccosine is good only to its rounding: about an
// arcminute in general, up to a degree within a degree of the zenith.
TEST(UpdateAltAz, MeridianZenithAndLowerCulmination) {
  struct Case {
    float latitude;
    double sidereal;
    Position position;
    double altitude;
    const char* degreesText;
    const char* minutesText;
    double azimuth;
    double azimuthTolerance;
  };
  const Case cases[] = {
      // Culminating south and north of the zenith.
      {40, 12, {12, 0, -30, 0}, 20.0457, " 20", " 2", 180, 0.02},
      {40, 12, {12, 0, 60, 0}, 70.0061, " 70", " 0", 0, 0.02},
      {-33, 5.5, {5, 30, -80, 0}, 43.0181, " 43", " 1", 180, 0.02},
      // A degree either side of the zenith.
      {40, 12, {12, 0, 39, 0}, 89.0003, " 89", " 0", 180, 1},
      {40, 12, {12, 0, 41, 0}, 89.0003, " 89", " 0", 0, 1},
      // At the zenith the refraction is slightly negative: 89 59'. A position just west
      // of the meridian is reflected to 360, which is brought back to 0.
      {40, 12, {12, 0, 40, 0}, 89.99997, " 89", " 59", 0, 0.001},
      {40, 12, {11, 59.9999f, 40, 0}, 89.99997, " 89", " 59", 0, 0.001},
      // deltaH of exactly +12 stays +12: the lower culmination, north and south.
      {40, 0, {12, 0, 60, 0}, 10.0901, " 10", " 5", 0, 0.001},
      {40, 0, {12, 0, -70, 0}, -60.0, "-59", " 59", 180, 0.001},
      // Below -0.57333 true degrees no refraction lifts it: "-0" from the conversion.
      {40, 12, {12, 0, -50, 48}, -0.8, "-0", " 48", 180, 0.02},
  };
  for (const auto& c : cases) {
    TestRig rig;
    const CurrentObject& o = convert(rig, c.latitude, c.sidereal, c.position);
    SCOPED_TRACE(::testing::Message() << c.latitude << " " << c.position.decDegrees);
    EXPECT_NEAR(o.altitude, c.altitude, 0.0001);
    EXPECT_EQ(o.altitudeDegreesText, c.degreesText);
    EXPECT_EQ(o.altitudeMinutesText, c.minutesText);
    EXPECT_NEAR(o.azimuthDegrees, c.azimuth, c.azimuthTolerance);
    EXPECT_GE(o.azimuthDegrees, 0);
    EXPECT_LT(o.azimuthDegrees, 360);
  }
}

TEST(UpdateAltAz, MinusZeroDeclinationIsNegative) {
  TestRig south;
  TestRig north;
  const float southAltitude = convert(south, 40, 12, {12, 0, 0, 30, -1}).altitude;
  const float northAltitude = convert(north, 40, 12, {12, 0, 0, 30, 1}).altitude;
  // On the meridian at latitude 40: 49.5 and 50.5 true degrees, plus refraction.
  EXPECT_NEAR(southAltitude, 49.5 + refractionForTrueAltitude(49.5f) / 60, 0.0002);
  EXPECT_NEAR(northAltitude, 50.5 + refractionForTrueAltitude(50.5f) / 60, 0.0002);
}

TEST(UpdateAltAz, AzimuthsStayWithin0To360AllRoundTheSky) {
  TestRig rig;
  for (int hour = 0; hour < 24; ++hour) {
    for (int dec = -85; dec <= 85; dec += 17) {
      const CurrentObject& o = convert(rig, 52, 7.25, {float(hour), 17.5f, float(dec), 12.0f});
      EXPECT_GE(o.azimuthDegrees, 0) << hour << " " << dec;
      EXPECT_LT(o.azimuthDegrees, 360) << hour << " " << dec;
      EXPECT_GE(o.altitude, -90);
      EXPECT_LE(o.altitude, 90);
      EXPECT_GE(o.azimuthMinutes, 0);
      EXPECT_LT(o.azimuthMinutes, 60);
    }
  }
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
    EXPECT_NEAR(refractionForTrueAltitude(c.altitude), c.trueRefraction, 0.05) << c.altitude;
    EXPECT_NEAR(refractionForApparentAltitude(c.altitude), c.apparentRefraction, 0.05)
        << c.altitude;
  }
  // A true altitude of -0.5733 degrees is lifted to the horizon; just below -0.57333 none.
  EXPECT_NEAR(refractionForTrueAltitude(-0.5733f), 34.4, 0.05);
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
    EXPECT_EQ(texts.degrees, c.degrees) << c.altitude;
    EXPECT_EQ(texts.minutes, c.minutes) << c.altitude;
  }
}

TEST(SignedDegreesText, MinusZeroOnlyForNegativeZeroDegrees) {
  EXPECT_EQ(signedDegreesText(0, true), "-0");
  EXPECT_EQ(signedDegreesText(-0.0f, true), "-0");
  EXPECT_EQ(signedDegreesText(0, false), " 0");
  EXPECT_EQ(signedDegreesText(-0.0f, false), " 0");
  EXPECT_EQ(signedDegreesText(-16, true), "-16");
  EXPECT_EQ(signedDegreesText(12, false), " 12");
}

TEST(ArcCosine, BuiltFromTheArctangent) {
  EXPECT_EQ(arcCosine(0), PI / 2);
  EXPECT_EQ(arcCosine(1), 0);
  EXPECT_FLOAT_EQ(arcCosine(-1), PI);
  EXPECT_NEAR(arcCosine(0.5f), 1.0471976, 1e-6);
  EXPECT_NEAR(arcCosine(-0.5f), 2.0943951, 1e-6);
}

}  // namespace
}  // namespace noctaris
