#include <gtest/gtest.h>

#include "state/sky_update.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

struct Case {
  float raHours, raMinutes, decDegrees, decMinutes, decSign;
  float from, to;
  float newRaHours;
  double newRaMinutes;
  float newDecDegrees;
  double newDecMinutes;
  const char* newDecText;
  float newDecSign;
};

void expectPrecession(const Case& c, double tolerance) {
  TestRig rig;
  CurrentObject& o = rig.n.currentObject;
  o.position.raHours = c.raHours;
  o.position.raMinutes = c.raMinutes;
  o.position.decDegrees = c.decDegrees;
  o.position.decMinutes = c.decMinutes;
  o.position.decSign = c.decSign;
  o.position.decDegreesText = "junk";
  precessCurrentObject(rig.n, c.from, c.to);
  SCOPED_TRACE(::testing::Message()
               << c.raHours << "h " << c.raMinutes << "m " << c.from << " to " << c.to);
  EXPECT_EQ(o.position.raHours, c.newRaHours);
  EXPECT_NEAR(o.position.raMinutes, c.newRaMinutes, tolerance);
  EXPECT_EQ(o.position.decDegrees, c.newDecDegrees);
  EXPECT_NEAR(o.position.decMinutes, c.newDecMinutes, tolerance);
  EXPECT_EQ(o.position.decDegreesText, c.newDecText);
  EXPECT_EQ(o.position.decSign, c.newDecSign);
}

TEST(PrecessCurrentObject, WorkedExamples) {
  const Case cases[] = {
      {6, 45.15f, -16, 42.97f, 1, 2000, 2025, 6, 46.28, -16, 44.60, "-16", 1},
      // Forward across 0 h, and backward across it.
      {23, 59.8f, 10, 0, 1, 2000, 2025, 0, 1.09, 10, 8.31, " 10", 1},
      {0, 0.3f, 10, 0, 1, 2025, 2000, 23, 59.01, 9, 51.69, " 9", 1},
      // Past the north pole: reflected.
      {0, 0, 89, 59.9f, 1, 1900, 2200, 0, 15.50, 88, 20.51, " 88", 1},
  };
  for (const auto& c : cases) expectPrecession(c, 0.005);
}

TEST(PrecessCurrentObject, EdgeCases) {
  const Case cases[] = {
      // Past the south pole: reflected back to -88.
      {12, 0, -89, 59.9f, 1, 1900, 2200, 12, 15.52, -88, 20.51, "-88", 1},
      // Equal epochs only re-split; "-0" and its sign are rebuilt.
      {3, 20.5f, 0, 10, -1, 2000, 2000, 3, 20.5, 0, 10, "-0", -1},
      {3, 20.5f, 0, 10, 1, 2000, 2000, 3, 20.5, 0, 10, " 0", 1},
      // Fractional hours and degrees as typed leave as whole ones and minutes.
      {5.5f, 0, 10.25f, 0, 1, 2000, 2000, 5, 30, 10, 15, " 10", 1},
      {5.5f, 0, -0.5f, 0, 1, 2000, 2000, 5, 30, 0, 30, "-0", -1},
      // -0.5 degrees held as 0 degrees 30 minutes with sign -1 stays negative.
      {14, 0, 0, 30, -1, 2000, 2025, 14, 1.29, 0, 37.20, "-0", -1},
      // Just under 24 h in double rounds to 24.0 in single precision: that is 0 h.
      {23, 59.99999f, 20, 0, 1, 2000, 2000, 0, 0, 20, 0, " 20", 1},
  };
  for (const auto& c : cases) expectPrecession(c, 0.01);
}

TEST(PrecessCurrentObject, RightAscensionAlwaysWithinTheDay) {
  for (int minute = 0; minute < 60; ++minute) {
    TestRig rig;
    CurrentObject& o = rig.n.currentObject;
    o.position.raHours = 23;
    o.position.raMinutes = 59.0f + minute / 60.0f;
    o.position.decDegrees = 30;
    o.position.decSign = 1;
    precessCurrentObject(rig.n, 2000, 2000.0f + float(minute % 7));
    EXPECT_GE(o.position.raHours, 0);
    EXPECT_LE(o.position.raHours, 23);
    EXPECT_GE(o.position.raMinutes, 0);
    EXPECT_LT(o.position.raMinutes, 60);
  }
}

}  // namespace
}  // namespace noctaris
