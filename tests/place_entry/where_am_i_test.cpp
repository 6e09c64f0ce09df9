#include "place_entry/where_am_i.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "sky/horizontal.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::siteAtSidereal12;
using testing::TestRig;

const CurrentObject& pointAt(TestRig& rig, std::initializer_list<const char*> answers) {
  siteAtSidereal12(rig);
  for (const char* answer : answers) rig.keys.typeLine(answer);
  whereAmI(rig.n);
  return rig.n.currentObject;
}

TEST(WhereAmI, WorkedExamplesInvertTheConversion) {
  struct Case {
    const char* azimuthDegrees;
    const char* azimuthMinutes;
    float raHours;
    double raMinutes;
    const char* panelAltitude;
    const char* panelAzimuth;
  };
  const Case cases[] = {
      {"285", "34.8", 6, 0.00, "ALTITUDE =   12\xF8  46'", "AZIMUTH = 285\xF8 34'"},
      // 59.998 minutes are lowered to 59.9 by the panel, in the object: 1.5' further east.
      {"74", "25.2", 17, 59.998, "ALTITUDE =   12\xF8  47'", "AZIMUTH =  74\xF8 26'"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    const CurrentObject& o = pointAt(rig, {"12", "46.32", c.azimuthDegrees, c.azimuthMinutes});
    SCOPED_TRACE(c.azimuthDegrees);
    EXPECT_EQ(rig.screen.beeps(), 0);
    EXPECT_NEAR(o.altitude, 12.7009, 0.00005);  // the true elevation
    EXPECT_EQ(o.position.raHours, c.raHours);
    EXPECT_NEAR(o.position.raMinutes, c.raMinutes, 0.002);
    EXPECT_EQ(o.position.decDegrees, 20);
    EXPECT_NEAR(o.position.decMinutes, 0.06, 0.005);
    EXPECT_EQ(o.position.decDegreesText, " 20");
    EXPECT_EQ(o.position.decSign, 1);
    EXPECT_EQ(o.kind, ObjectKind::WhereAmI);
    EXPECT_EQ(o.bodyNumber, 99);
    EXPECT_EQ(o.name1, "        ");
    EXPECT_EQ(o.magnitude, 0);
    // Prompts at column 10, no "? ".
    EXPECT_EQ(rig.at(14, 10), "ENTER DEGREES OF ELEVATION 12");
    EXPECT_EQ(rig.at(16, 10), "ENTER MINUTES OF ELEVATION 46.32");
    EXPECT_EQ(rig.at(18, 10), std::string("ENTER DEGREES OF AZIMUTH ") + c.azimuthDegrees);
    EXPECT_EQ(rig.at(20, 10), std::string("ENTER MINUTES OF AZIMUTH ") + c.azimuthMinutes);
    // The next redraw turns it back into nearly the typed direction.
    drawScreen(rig.n);
    EXPECT_EQ(rig.at(11, 32, 27), c.panelAltitude);
    EXPECT_EQ(rig.at(11, 59), c.panelAzimuth);
  }
}

TEST(WhereAmI, OutOfRangeAnswersBeepAndAskAgain) {
  TestRig rig;
  const CurrentObject& o =
      pointAt(rig, {"91", "-1", "90", "60", "30", "0", "360", "-5", "10", "60", "0"});
  // 91, -1, minutes 60, 30 minutes past 90 degrees, 360, -5 and minutes 60.
  EXPECT_EQ(rig.screen.beeps(), 7);
  EXPECT_TRUE(rig.keys.empty());
  // The zenith, whatever the azimuth: declination the latitude, RA the sidereal time.
  EXPECT_NEAR(o.position.decDegrees + o.position.decMinutes / 60, 40, 0.01);
  EXPECT_NEAR(o.position.raHours + o.position.raMinutes / 60, 12, 0.01);
  EXPECT_EQ(o.azimuthDegrees, 10);
  EXPECT_EQ(o.azimuthMinutes, 0);
}

TEST(WhereAmI, EdgeDirections) {
  {
    // The horizon is taken half an arcminute up before the refraction comes off.
    TestRig rig;
    EXPECT_NEAR(pointAt(rig, {"0", "0", "90", "0"}).altitude, -0.5645, 0.0005);
  }
  {
    // 180 0' is taken as west, 179 59' as east; on the meridian the hour angle is below
    // the single-precision arccosine's resolution, so both give the sidereal time. A
    // degree either side gives mirror images.
    TestRig south;
    TestRig west;
    TestRig east;
    const CurrentObject& s = pointAt(south, {"30", "0", "180", "0"});
    const CurrentObject& w = pointAt(west, {"30", "0", "181", "0"});
    const CurrentObject& e = pointAt(east, {"30", "0", "179", "0"});
    const double sidereal = south.n.skyClock.siderealTime;
    EXPECT_NEAR(s.position.raHours + s.position.raMinutes / 60, sidereal, 0.002);
    EXPECT_EQ(w.position.raHours, 11);
    EXPECT_EQ(e.position.raHours, 12);
    const double westOffset = sidereal - (w.position.raHours + w.position.raMinutes / 60);
    const double eastOffset = (e.position.raHours + e.position.raMinutes / 60) - sidereal;
    EXPECT_GT(westOffset, 0.02);
    EXPECT_NEAR(westOffset, eastOffset, 1e-4);
    EXPECT_EQ(w.position.decDegrees, e.position.decDegrees);
    EXPECT_FLOAT_EQ(w.position.decMinutes, e.position.decMinutes);
  }
  {
    // Just south of the equator: due south at 49 31' (49 30.1' true) it is -0 29.85'.
    TestRig rig;
    const CurrentObject& o = pointAt(rig, {"49", "31", "180", "0"});
    EXPECT_EQ(o.position.decDegrees, 0);
    EXPECT_EQ(o.position.decSign, -1);
    EXPECT_EQ(o.position.decDegreesText, "-0");
    EXPECT_NEAR(o.position.decMinutes, 29.85, 0.01);
    drawScreen(rig.n);
    EXPECT_EQ(rig.at(10, 59), "DEC = -0\xF8 29.8'");
  }
  {
    // The celestial pole above the horizon: x rounds to 1 and is clamped.
    TestRig rig;
    const CurrentObject& o = pointAt(rig, {"40", "1.16", "0", "0"});
    EXPECT_FALSE(std::isnan(o.position.decMinutes));
    EXPECT_NEAR(o.position.decDegrees + o.position.decMinutes / 60, 90, 0.02);
    EXPECT_GE(o.position.raHours, 0);
    EXPECT_LT(o.position.raHours, 24);
  }
}

TEST(WhereAmI, RightAscensionOf24HoursIsZero) {
  struct Case {
    double sidereal;
    float hourAngle;
    bool east;
    float raHours;
    double raMinutes;
  };
  const Case cases[] = {
      {23.99999995, 0, true, 0, 0},  // rounds to 24.0 in single precision
      {0, 1e-9f, false, 0, 0},       // just below 0 h, lifted by 24 to 24.0
      {12, 24, true, 12, 0},         // more than 24: brought back
      {1, 2.5f, false, 22, 30},     {22, 1.75f, true, 23, 45},
  };
  for (const auto& c : cases) {
    const SkyPosition p =
        skyPositionOf(rightAscensionAtHourAngle(c.sidereal, c.hourAngle, c.east), 0);
    EXPECT_EQ(p.raHours, c.raHours) << c.sidereal;
    EXPECT_NEAR(p.raMinutes, c.raMinutes, 1e-4) << c.sidereal;
  }
}

}  // namespace
}  // namespace noctaris
