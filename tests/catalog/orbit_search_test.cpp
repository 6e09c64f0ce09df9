#include "catalog/orbit_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "catalog/catalog_change.h"
#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_record.h"
#include "catalog/catalog_search.h"
#include "obslog/observing_log.h"
#include "screen/screen_refresh.h"
#include "site/time_setting.h"
#include "state/orbit_object.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

using testing::TestRig;

constexpr float RAD_PER_DEG = 3.14159265f / 180;

std::string elementsFixture() {
  std::ifstream in(NOCTARIS_FIXTURES "/orbits/ORBITS.TXT", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A site (degrees, north and east positive), the clock at a UT moment (the site on GMT),
// FULL.CAT with one star, ORBITS.TXT the fixture, the precise mode.
struct OrbitRig : TestRig {
  OrbitRig(float north, float east, const std::string& date, const std::string& time) {
    setSiteRadians(n.observerSite, north * RAD_PER_DEG, -east * RAD_PER_DEG);
    clock.set(date, time);
    n.ephemeris = EphemerisMode::Precise;
    files.files["FULL.CAT"] =
        testing::catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875", " 3.44") + "\r\n";
    files.files["ORBITS.TXT"] = elementsFixture();
  }
  void find(const std::string& text) {
    keys.typeLine(text);
    searchCatalog(n, true, testing::RESULT_COMMANDS);
    updateSky(n);
  }
  double ra() const { return decimalRightAscension(n.currentObject.position); }
  double dec() const { return decimalDeclination(n.currentObject.position); }
};

// PyEphem for the fixture's elements (pressure 0): C/2023 A3 from 35 S 150 E on 2024
// October 12, 9h UT, 14h 02m 34.90s -1 21' 01.0", magnitude 4.31; and at 9h 30m
// 14h 03m 02.98s -1 20' 14.7"; Ceres from 40 N 100 W on 2025 January 15, 4h UT,
// 21h 16m 28.98s -23 14' 31.4", magnitude 9.17.
TEST(FindOrbit, CometFromTheSouthEastMovingWithTheClock) {
  OrbitRig rig(-35, 150, "10-12-2024", "09:00:00");
  rig.find("C/2023 A3");
  const CurrentObject& o = rig.n.currentObject;
  ASSERT_EQ(o.kind, ObjectKind::Orbit);
  EXPECT_EQ(o.name1, "C/2023A3");
  EXPECT_EQ(o.name2, "TSUCHINSHAN-ATLAS");
  EXPECT_NEAR(rig.ra(), 14 + 2 / 60.0 + 34.90 / 3600, 0.5 / 3600);
  EXPECT_NEAR(rig.dec(), -(1 + 21 / 60.0 + 1.0 / 3600), 1.0 / 3600);
  EXPECT_NEAR(o.magnitude, 4.31, 0.05);
  EXPECT_EQ(rig.at(9, 59), "MAG =  4.31");
  // The skipped line of the file is said at the first use only.
  EXPECT_NE(rig.row(20).find("1 LINE OF ORBITS.TXT SKIPPED: NOT MPC ELEMENTS OR OUT OF RANGE"),
            std::string::npos);
  // Half an hour on, in real time: the place of the new moment.
  rig.clock.advanceMillis(30 * 60 * 1000 - rig.clock.elapsedMillis());
  updateSky(rig.n);
  EXPECT_NEAR(rig.ra(), 14 + 3 / 60.0 + 2.98 / 3600, 0.5 / 3600);
  EXPECT_NEAR(rig.dec(), -(1 + 20 / 60.0 + 14.7 / 3600), 1.0 / 3600);
  drawScreen(rig.n);
  rig.find("12P");
  EXPECT_EQ(rig.n.currentObject.name2, "PONS-BROOKS");
  EXPECT_EQ(rig.row(20).find("SKIPPED"), std::string::npos);
}

TEST(FindOrbit, OldElementsFromTheNorthWestSaySoAndTheLogCarriesTheEpoch) {
  OrbitRig rig(40, -100, "01-15-2025", "04:00:00");
  rig.find("(1) Ceres");
  ASSERT_EQ(rig.n.currentObject.kind, ObjectKind::Orbit);
  EXPECT_EQ(rig.n.currentObject.name1, "(1)");
  EXPECT_NEAR(rig.ra(), 21 + 16 / 60.0 + 28.98 / 3600, 0.5 / 3600);
  EXPECT_NEAR(rig.dec(), -(23 + 14 / 60.0 + 31.4 / 3600), 1.0 / 3600);
  EXPECT_NEAR(rig.n.currentObject.magnitude, 9.17, 0.05);
  EXPECT_EQ(rig.at(18, 10), "ELEMENTS 110 DAYS FROM THEIR EPOCH - THE PLACE MAY BE OFF");
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  const std::string& log = rig.files.files["NXLOG.TXT"];
  EXPECT_NE(log.find("(1)  CERES"), std::string::npos) << log;
  EXPECT_NE(log.find("MAG= 9.17 "), std::string::npos) << log;
  EXPECT_NE(log.find(" EPOCH=05-05-2025\r\n"), std::string::npos) << log;
}

// "T" sets a time: the place is that of the new moment at once, not a minute later.
TEST(FindOrbit, SetTimeComputesThePlaceAgain) {
  OrbitRig rig(-35, 150, "10-12-2024", "09:00:00");
  rig.find("Tsuchinshan");
  ASSERT_EQ(rig.n.currentObject.kind, ObjectKind::Orbit);
  rig.keys.typeLine("9");
  rig.keys.typeLine("30");
  setTime(rig.n);
  EXPECT_NEAR(rig.ra(), 14 + 3 / 60.0 + 2.98 / 3600, 0.5 / 3600);
}

// The catalogue comes first; a name neither knows is not found in the catalogue, as before.
TEST(FindOrbit, CatalogueFirstThenOrbitsThenNotFound) {
  OrbitRig rig(40, -100, "01-15-2025", "04:00:00");
  rig.files.files["FULL.CAT"] +=
      testing::catalogLine("CERES", "", "", "21.27", "-23.2", " 9.2") + "\r\n";
  rig.find("Ceres");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
  rig.find("Vesta");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::None);
  EXPECT_NE(rig.row(18).find("OBJECT VESTA NOT FOUND IN CATALOG"), std::string::npos);
}

// "A" writes the place of this moment (its mean place of the catalogue's epoch, 2000) and
// the magnitude; the object goes on moving.
TEST(FindOrbit, AddWritesThePlaceOfTheMoment) {
  OrbitRig rig(40, -100, "01-15-2025", "04:00:00");
  rig.find("Ceres");
  rig.keys.typeLine("Y");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Orbit);
  EXPECT_NE(rig.row(17).find("ITS PLACE OF 01-15-2025 04:00"), std::string::npos) << rig.row(17);
  const std::string& cat = rig.files.files["FULL.CAT"];
  const std::string line = cat.substr(cat.rfind("\r\n", cat.size() - 3) + 2);
  EXPECT_EQ(line.substr(0, 16), "(1)     CERES   ") << line;
  const MeanPlace mean = catalogSourceOf(line);
  // The J2000 mean place of that apparent place: 25 years of precession from it.
  EXPECT_NEAR(mean.raHours, 21 + 16 / 60.0 + 28.98 / 3600, 0.05);
  EXPECT_NEAR(mean.decDegrees, -23.24, 0.2);
  EXPECT_EQ(catalogMagnitude(line), 9.17f);
}

// A file named on the command line that is not there is said once; ORBITS.TXT missing is not.
TEST(FindOrbit, MissingFiles) {
  OrbitRig rig(40, -100, "01-15-2025", "04:00:00");
  rig.files.files.erase("ORBITS.TXT");
  rig.find("Ceres");
  EXPECT_EQ(rig.row(20).find("ELEMENTS FILE"), std::string::npos);
  OrbitRig named(40, -100, "01-15-2025", "04:00:00");
  named.n.orbitsFile = "comets/CometEls.txt";
  std::string said;
  named.clock.whileSleeping = [&] {
    if (said.empty()) said = named.row(20);
  };
  named.find("12P");
  EXPECT_EQ(named.n.currentObject.kind, ObjectKind::None);
  EXPECT_NE(said.find("NO ELEMENTS FILE comets/CometEls.txt"), std::string::npos) << said;
  EXPECT_NE(named.row(18).find("OBJECT 12P NOT FOUND IN CATALOG"), std::string::npos);
}

}  // namespace
}  // namespace noctaris
