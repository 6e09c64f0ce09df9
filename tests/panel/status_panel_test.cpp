/*
 * Checks the text the status panel puts on the screen for the current object and the fields around
 * it, mostly column by column. A test takes a fresh TestRig and gives it a known site, sidereal
 * time and object, because the altitude and azimuth shown follow from all three. drawScreen then
 * draws the whole screen, while refreshStatus redraws the panel over the text already there, so
 * the tests for leftovers call first one and then the other. Drawing also writes values back into
 * the rig's CurrentObject, and several tests read them there.
 */
#include "panel/status_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/constants.h"
#include "screen/screen_refresh.h"
#include "support/fake_platform.h"
#include "support/position_checks.h"

namespace noctaris {
namespace {

using testing::siteAtSidereal12;
using testing::TestRig;

// An 80-column row with the texts placed at their columns.
std::string rowWith(std::initializer_list<std::pair<int, std::string>> fields) {
  // Columns count from 1, as on the screen, so column 32 is index 31. Columns given no text stay
  // blank, so comparing a whole row also catches a stray character between two fields.
  std::string row(80, ' ');
  for (const auto& [column, text] : fields) row.replace(column - 1, text.size(), text);
  return row;
}

// A single byte takes a single column, which keeps the column counts right.
const std::string DEG(1, DEGREE_SIGN);

// RA 6h 0m, Dec +20 0': at siteAtSidereal12 it stands 12 46' up in the west-north-west.
void typedObject(CurrentObject& o) {
  o.kind = ObjectKind::Typed;
  // Sixteen characters here and nine in name3, both longer than the eight that the panel shows.
  o.name1 = "ANDROMEDA GALAXY";
  o.name2 = "        ";
  o.name3 = "NGC224XYZ";
  // Set although a typed object's magnitude is not shown, so that a blank after "MAG =" comes from
  // the kind and not from a missing value.
  o.magnitude = 3.4f;
  o.position = testing::typedPosition(6, 0, " 20", 0);
}

TEST(StatusPanelObject, TypedObjectRows8To11) {
  TestRig rig;
  siteAtSidereal12(rig);
  typedObject(rig.n.currentObject);
  drawScreen(rig.n);
  EXPECT_EQ(rig.row(8), rowWith({{32, "OBJECT NAME = ANDROMED"}, {59, "NAME2 =         "}}));
  EXPECT_EQ(rig.row(9), rowWith({{32, "NAME3 = NGC224XY"}, {59, "MAG = "}}));
  EXPECT_EQ(rig.row(10),
            rowWith({{31, " 2000  R.A. =  6h  0.0m"}, {59, "DEC =  20" + DEG + "  0.0'"}}));
  // The true elevation is 12.70 degrees: at latitude 40 and six hours past the meridian its sine
  // is sin 40 times sin 20, or 0.2198. Refraction lifts it to the 12 46' shown.
  EXPECT_EQ(rig.row(11), rowWith({{32, "ALTITUDE =   12" + DEG + "  46'  "},
                                  {59, "AZIMUTH = 285" + DEG + " 34'"}}));
  // Cut on the panel only.
  EXPECT_EQ(rig.n.currentObject.name1, "ANDROMEDA GALAXY");
}

// A position that is not finite shows dashes, never NaN or the zenith that NaN gives.
TEST(StatusPanelObject, APositionThatIsNotFiniteShowsDashes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float SkyPosition::*field :
       {&SkyPosition::raHours, &SkyPosition::raMinutes, &SkyPosition::decMinutes}) {
    TestRig rig;
    siteAtSidereal12(rig);
    typedObject(rig.n.currentObject);
    // One bad field at a time is enough to turn both coordinates, the altitude and the azimuth
    // into dashes.
    rig.n.currentObject.position.*field = nan;
    drawScreen(rig.n);
    EXPECT_EQ(rig.row(10),
              rowWith({{31, " 2000  R.A. = --h --.-m"}, {59, "DEC = ---" + DEG + " --.-'"}}));
    EXPECT_EQ(rig.row(11), rowWith({{32, "ALTITUDE =  ---" + DEG + "  --'  "},
                                    {59, "AZIMUTH = ---" + DEG + " --'"}}));
    // The dashes are only text: the altitude kept in the object stays NaN.
    EXPECT_TRUE(std::isnan(rig.n.currentObject.altitude));
  }
}

TEST(StatusPanelObject, MagnitudeOnlyForCatalogObjects) {
  for (ObjectKind kind :
       {ObjectKind::Typed, ObjectKind::WhereAmI, ObjectKind::SolarSystem, ObjectKind::Catalog}) {
    TestRig rig;
    siteAtSidereal12(rig);
    typedObject(rig.n.currentObject);
    // Must follow typedObject, which sets the kind to Typed.
    rig.n.currentObject.kind = kind;
    drawScreen(rig.n);
    EXPECT_EQ(rig.at(9, 59), kind == ObjectKind::Catalog ? "MAG =  3.40" : "MAG =")
        << static_cast<int>(kind);
  }
}

// 99 is the catalogue's mark of a magnitude not known: shown blank; 98.99 and 99.01 are shown.
TEST(StatusPanelObject, MagnitudeOf99IsShownBlank) {
  // The first entry names std::pair so that the bare braces after it can take its type.
  for (const auto& [magnitude, shown] :
       {std::pair{99.0f, "MAG ="}, {98.99f, "MAG = 98.99"}, {99.01f, "MAG = 99.01"}}) {
    TestRig rig;
    siteAtSidereal12(rig);
    typedObject(rig.n.currentObject);
    rig.n.currentObject.kind = ObjectKind::Catalog;
    rig.n.currentObject.magnitude = magnitude;
    drawScreen(rig.n);
    EXPECT_EQ(rig.at(9, 59), shown) << magnitude;
  }
}

TEST(StatusPanelObject, MinutesAbove59Point9AreLoweredInTheObject) {
  TestRig rig;
  siteAtSidereal12(rig);
  CurrentObject& o = rig.n.currentObject;
  typedObject(o);
  // Written to one decimal, 59.95 would round up to 60.0 minutes.
  o.position.raMinutes = 59.95f;
  o.position.decMinutes = 59.95f;
  // Zero degrees cannot show a minus by themselves, so decSign and the text carry it; the three
  // fields have to agree.
  o.position.decDegrees = 0;
  o.position.decSign = -1;
  o.position.decDegreesText = "-0";
  drawScreen(rig.n);
  EXPECT_EQ(rig.at(10, 31, 28), " 2000  R.A. =  6h 59.9m");
  EXPECT_EQ(rig.at(10, 59), "DEC = -0" + DEG + " 59.9'");
  EXPECT_EQ(o.position.raMinutes, 59.9f);
  EXPECT_EQ(o.position.decMinutes, 59.9f);
  // 59.9 itself is not above 59.9, and is left alone.
  o.position.raMinutes = 59.9f;
  refreshStatus(rig.n);
  EXPECT_EQ(o.position.raMinutes, 59.9f);
}

TEST(StatusPanelObject, AzimuthWholeDegreesAndFlooredMinutes) {
  TestRig rig;
  siteAtSidereal12(rig);
  CurrentObject& o = rig.n.currentObject;
  typedObject(o);
  o.position.raHours = 18;  // the mirror image in the east: 74.42 degrees, 74 25.2'
  drawScreen(rig.n);
  // 25.24 reads 25 whether floored or rounded. The western twin in the first test tells them
  // apart: 360 degrees less 74 25.24' is 285 34.76', shown as 34'.
  EXPECT_EQ(rig.at(11, 59), "AZIMUTH =  74" + DEG + " 25'");
  EXPECT_NEAR(o.azimuthMinutes, 25.24, 0.01);
}

TEST(StatusPanelObject, ShorterAltitudeTextLeavesNoTrail) {
  TestRig rig;
  siteAtSidereal12(rig);
  CurrentObject& o = rig.n.currentObject;
  typedObject(o);
  drawScreen(rig.n);
  // Dec -50 48' on the meridian: below the horizon, "-0 48'", one character shorter than
  // " 12 46'"; nothing of the longer text may be left.
  o.position.raHours = 12;
  // On the meridian at latitude 40 the altitude is 90 - 40 - 50.8 = -0.8 degrees, which is -0 48'.
  // The -50 carries its own sign, so decSign is not touched.
  o.position.decDegrees = -50;
  o.position.decMinutes = 48;
  o.position.decDegreesText = "-50";
  refreshStatus(rig.n);
  // Columns 32 to 58 reach up to the azimuth at 59, so a leftover character would show at the end
  // of this string.
  EXPECT_EQ(rig.at(11, 32, 27), "ALTITUDE =  -0" + DEG + "  48'");
}

TEST(StatusPanelObject, IdleRefreshKeepsAltitudeAndAzimuthRunning) {
  TestRig rig;
  siteAtSidereal12(rig);
  // Lets the refresh follow the rig's clock, without which advanceMillis would change nothing on
  // the panel.
  rig.n.skyClock.realTime = true;
  rig.clock.set("01-01-2000", "12:00:00");
  typedObject(rig.n.currentObject);
  drawScreen(rig.n);
  const std::string before = rig.row(11);
  // Copied now because the refresh overwrites the altitude in the object. It falls from 12 46' to
  // 10 56', about 1.8 degrees, which clears the margin of 1.5.
  const float altitude = rig.n.currentObject.altitude;
  rig.clock.advanceMillis(10 * 60 * 1000);
  refreshStatus(rig.n);
  EXPECT_EQ(rig.at(5, 59), "TIME = 12:10:00");
  // Setting in the west: ten minutes later it is about two degrees lower.
  EXPECT_LT(rig.n.currentObject.altitude, altitude - 1.5f);
  EXPECT_NE(rig.row(11), before);
  EXPECT_EQ(rig.at(11, 32, 27), "ALTITUDE =   10" + DEG + "  56'");
}

// Each field drawn in place over a longer earlier text (as the result prompt's refresh does
// when "N" brings the next object) leaves the panel exactly as a fresh screen shows it.
TEST(StatusPanelObject, EachFieldDrawnInPlaceOverALongerTextLeavesNothingOfIt) {
  struct Case {
    const char* field;
    // Run on one rig only, so whatever it changes must be set again by shorter or not show on the
    // panel afterwards.
    void (*longer)(Noctaris&);
    void (*shorter)(Noctaris&);
  };
  const Case cases[] = {
      {"name1", [](Noctaris& n) { n.currentObject.name1 = "NGC7000"; },
       [](Noctaris& n) { n.currentObject.name1 = "M1"; }},
      {"name2", [](Noctaris& n) { n.currentObject.name2 = "NGC1952"; },
       [](Noctaris& n) { n.currentObject.name2 = "M"; }},
      {"name3", [](Noctaris& n) { n.currentObject.name3 = "CRAB NEB"; },
       [](Noctaris& n) { n.currentObject.name3 = ""; }},
      {"magnitude",
       [](Noctaris& n) {
         // shorter resets only the kind. The two rigs then differ in magnitude, 8.4 against 3.4,
         // but neither is shown for a typed object.
         n.currentObject.kind = ObjectKind::Catalog;
         n.currentObject.magnitude = 8.4f;
       },
       [](Noctaris& n) { n.currentObject.kind = ObjectKind::Typed; }},
      {"dec degrees", [](Noctaris& n) { n.currentObject.position.decDegreesText = " 22"; },
       [](Noctaris& n) {
         n.currentObject.position.decDegrees = 1;
         n.currentObject.position.decDegreesText = " 1";
       }},
      {"dec minus zero", [](Noctaris& n) { n.currentObject.position.decDegreesText = "-10"; },
       [](Noctaris& n) {
         n.currentObject.position.decDegrees = 0;
         n.currentObject.position.decSign = -1;
         n.currentObject.position.decDegreesText = "-0";
       }},
      {"altitude", [](Noctaris&) {},
       [](Noctaris& n) {
         n.currentObject.position.raHours = 12;
         n.currentObject.position.decDegrees = -50;
         n.currentObject.position.decMinutes = 48;
         n.currentObject.position.decDegreesText = "-50";
       }},
      {"scope type and port",
       [](Noctaris& n) {
         n.settings.scopeType = -1000;
         n.settings.comPort = 12345;
       },
       [](Noctaris& n) {
         n.settings.scopeType = 1;
         n.settings.comPort = 2;
       }},
      {"catalogue name", [](Noctaris& n) { n.settings.catalogName = "MY_LONG_LIST.CAT"; },
       [](Noctaris& n) { n.settings.catalogName = "A"; }},
      {"catalogue epoch", [](Noctaris& n) { n.settings.catalogEpoch = 1950.5f; },
       [](Noctaris& n) { n.settings.catalogEpoch = 2000; }},
      {"clock, GMT and sidereal time", [](Noctaris& n) { n.skyClock.timeText = "23:59:59"; },
       [](Noctaris& n) { n.skyClock.timeText = "01:00:00"; }},
      {"site minutes",
       [](Noctaris& n) {
         n.observerSite.latitude = angleOf({-33, 59.9f});
       },
       [](Noctaris& n) {
         n.observerSite.latitude = angleOf({5, 1});
       }},
  };
  for (const Case& c : cases) {
    TestRig drawnOver, fresh;
    for (TestRig* rig : {&drawnOver, &fresh}) {
      siteAtSidereal12(*rig);
      typedObject(rig->n.currentObject);
      rig->n.settings.scopeType = 3;
      rig->n.settings.comPort = 1;
    }
    // The longer text has to be on the screen before shorter changes the values, or the refresh
    // would have nothing to cover.
    c.longer(drawnOver.n);
    drawScreen(drawnOver.n);
    c.shorter(drawnOver.n);
    refreshStatus(drawnOver.n);
    c.shorter(fresh.n);
    drawScreen(fresh.n);
    for (int row = 3; row <= 11; ++row) {
      EXPECT_EQ(drawnOver.row(row), fresh.row(row)) << c.field << ", row " << row;
    }
  }
}

}  // namespace
}  // namespace noctaris
