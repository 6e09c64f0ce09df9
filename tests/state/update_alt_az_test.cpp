#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"
#include "sky/horizontal.h"
#include "state/sky_update.h"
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

}  // namespace
}  // namespace noctaris
