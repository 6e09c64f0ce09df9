#include "catalog/catalog_change.h"

#include <gtest/gtest.h>

#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_record.h"
#include "support/fake_platform.h"
#include "support/position_checks.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::TestRig;

// ---- "C" ----

TEST(ChangeCatalog, ShortNamesSelectTheDefault) {
  for (const char* answer : {"", "a"}) {
    TestRig rig;
    rig.n.settings.catalogName = "OTHER.CAT";
    rig.n.settings.catalogEpoch = 1950;
    rig.keys.typeLine(answer);
    changeCatalog(rig.n);
    EXPECT_EQ(rig.n.settings.catalogName, "FULL.CAT") << answer;
    EXPECT_EQ(rig.n.settings.catalogEpoch, 0) << answer;
    EXPECT_EQ(rig.at(15, 10),
              std::string("ENTER NAME OF NEW CATALOG?") + (*answer ? " " : "") + answer);
  }
}

TEST(ChangeCatalog, ExistingFileIsSelectedWithoutAMessage) {
  TestRig rig;
  rig.files.files["MINE.CAT"] = "";
  rig.n.settings.catalogEpoch = 1950;
  rig.keys.typeLine("mine.cat");
  changeCatalog(rig.n);
  EXPECT_EQ(rig.n.settings.catalogName, "MINE.CAT");
  EXPECT_EQ(rig.n.settings.catalogEpoch, 1950);
  EXPECT_EQ(rig.at(19, 1), "");
  EXPECT_EQ(rig.screen.beeps(), 0);
}

TEST(ChangeCatalog, NewNameAsksWhetherToCreateIt) {
  const struct {
    const char* answer;
    const char* name;
    float epoch;
  } cases[] = {{"y", "NEW.CAT", 1950},
               {"YES", "NEW.CAT", 1950},
               {"n", "FULL.CAT", 2000},
               {"", "FULL.CAT", 2000}};
  for (const auto& c : cases) {
    TestRig rig;
    rig.n.settings.catalogEpoch = 1950;
    rig.keys.typeLine("new.cat");
    rig.keys.typeLine(c.answer);
    changeCatalog(rig.n);
    EXPECT_EQ(rig.at(19, 10), "UNABLE TO FIND FILE NEW.CAT");
    EXPECT_EQ(rig.at(21, 10), std::string("CREATE  'NEW.CAT' AS NEW CATALOG? (Y/N)?") +
                                  (*c.answer ? " " : "") + c.answer);
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(rig.n.settings.catalogName, c.name) << c.answer;
    EXPECT_EQ(rig.n.settings.catalogEpoch, c.epoch) << c.answer;
    EXPECT_EQ(rig.files.files.count("NEW.CAT"), 0u);
  }
}

// ---- "A" ----

// A rig at 01-01-2000 (epoch of date 2000) with a typed object.
struct AddRig : TestRig {
  AddRig() {
    CurrentObject& o = n.currentObject;
    testing::setTypedObject(o, "MYSTAR", testing::typedPosition(5, 35.5f, "-5", 30));
    o.name2 = o.name3 = "        ";
  }
  std::string written() const {
    auto found = files.files.find("FULL.CAT");
    return found == files.files.end() ? "" : found->second;
  }
};

TEST(AddToCatalog, ObjectsThatCannotBeAdded) {
  const struct {
    ObjectKind kind;
    const char* message;
  } cases[] = {{ObjectKind::None, "YOU HAVE NO OBJECT NOW"},
               {ObjectKind::SolarSystem, "CANNOT ADD SOLAR SYSTEM OBJECT TO CATALOG"}};
  for (const auto& c : cases) {
    AddRig rig;
    rig.n.currentObject.kind = c.kind;
    addToCatalog(rig.n);
    EXPECT_EQ(rig.at(15, 10), c.message);
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(rig.written(), "");
    EXPECT_GE(rig.clock.elapsedMillis(), 4000);
  }
}

TEST(AddToCatalog, TypedObjectAsksForNamesAndMagnitude) {
  AddRig rig;
  rig.keys.typeLine("y");
  rig.keys.typeLine("second");
  rig.keys.typeLine("third one");
  rig.keys.typeLine("3.456");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.at(15, 10), "ADD  'MYSTAR' TO FULL.CAT (Y/N) ? y");
  EXPECT_EQ(rig.at(17, 10), "ENTER SECOND NAME OF OBJECT, IF ANY ? second");
  EXPECT_EQ(rig.at(19, 10), "ENTER THIRD NAME OF OBJECT, IF ANY ? third one");
  EXPECT_EQ(rig.at(21, 10), "ENTER OBJECT'S MAGNITUDE, IF KNOWN ? 3.456");
  const std::string line = catalogLine("MYSTAR", "SECOND", "THIRD ON", " 5.59166", "-5.5", " 3.45");
  EXPECT_EQ(rig.written(), line + "\r\n");
  const CurrentObject& o = rig.n.currentObject;
  EXPECT_EQ(o.kind, ObjectKind::Catalog);
  EXPECT_EQ(o.sourceLine, line);
  EXPECT_FLOAT_EQ(o.magnitude, 3.45f);
  EXPECT_EQ(o.name3, "THIRD ONE");
  EXPECT_EQ(o.position.raHours, 5);
  EXPECT_NEAR(o.position.raMinutes, 35.5f, 1e-4);
}

TEST(AddToCatalog, WhereAmIObjectAsksForAllThreeNames) {
  AddRig rig;
  rig.n.currentObject.kind = ObjectKind::WhereAmI;
  rig.keys.typeLine("zenith");
  rig.keys.typeLine("Y");
  rig.keys.typeLine("");
  rig.keys.typeLine("");
  rig.keys.typeLine("");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.n.currentObject.name1, "ZENITH");
  EXPECT_EQ(rig.written().substr(0, 24), "ZENITH" + std::string(18, ' '));
  EXPECT_EQ(rig.written().substr(88, 8), "    0   ");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
}

TEST(AddToCatalog, CatalogueObjectAsksOnlyForConfirmation) {
  AddRig rig;
  const std::string source = catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875",
                                         " 3.44", "2000", "SPIRAL GALAXY AND ANDROMEDA GALAXY") +
                             "EXTRA";
  rig.n.skyClock.epochOfDate = 2000;
  loadCatalogRecord(rig.n, source);
  rig.n.currentObject.kind = ObjectKind::Catalog;
  rig.keys.typeLine("yes");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.keys.left(), 0u);
  const std::string expected = catalogLine("M31", "NGC224", "ANDROMED", " .712313", " 41.2687",
                                           " 3.44", "2000", "SPIRAL GALAXY AND ANDROMEDA GALAXY") +
                               "EXTRA";
  EXPECT_EQ(rig.written(), expected + "\r\n");
  EXPECT_EQ(rig.n.currentObject.sourceLine, expected);
}

TEST(AddToCatalog, AnythingButYesWritesNothing) {
  for (const char* answer : {"n", "", " x"}) {
    AddRig rig;
    rig.keys.typeLine(answer);
    addToCatalog(rig.n);
    EXPECT_EQ(rig.written(), "") << answer;
    EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Typed);
  }
}

TEST(AddToCatalog, FailuresLeaveThePositionAsItWas) {
  for (bool failOpen : {true, false}) {
    AddRig rig;
    rig.clock.set("01-01-2025", "12:00:00");  // epoch of date 2025: the line is precessed to 2000
    if (failOpen) {
      rig.files.failOpenAppend = true;
    } else {
      rig.files.failWriteAfterBytes = 10;
    }
    rig.keys.typeLine("y");
    if (!failOpen) {
      rig.keys.typeLine("");
      rig.keys.typeLine("");
      rig.keys.typeLine("4");
    }
    const CurrentObject before = rig.n.currentObject;
    addToCatalog(rig.n);
    const CurrentObject& o = rig.n.currentObject;
    EXPECT_EQ(rig.at(21, 10).substr(0, 35), "UNABLE TO WRITE TO CATALOG FULL.CAT") << failOpen;
    EXPECT_EQ(o.kind, ObjectKind::Typed);
    EXPECT_EQ(o.position.raHours, before.position.raHours);
    EXPECT_EQ(o.position.raMinutes, before.position.raMinutes);
    EXPECT_EQ(o.position.decDegrees, before.position.decDegrees);
    EXPECT_EQ(o.position.decMinutes, before.position.decMinutes);
    EXPECT_EQ(o.position.decSign, before.position.decSign);
    EXPECT_EQ(o.position.decDegreesText, before.position.decDegreesText);
    EXPECT_GE(rig.screen.beeps(), 1);
  }
}

// The line is written at the catalogue epoch and reads back at that epoch.
TEST(AddToCatalog, LineReadsBackAtTheEpochItWasWrittenAt) {
  for (float catalogEpoch : {0.0f, 1950.0f}) {
    AddRig rig;
    rig.clock.set("01-01-2025", "12:00:00");
    rig.n.settings.catalogEpoch = catalogEpoch;
    rig.keys.typeLine("y");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    addToCatalog(rig.n);
    std::string line = rig.written();
    ASSERT_GE(line.size(), 98u);
    line.resize(line.size() - 2);
    EXPECT_EQ(line.size(), catalogEpoch == 0 ? 96u : 100u);
    // The position on the line is not the one of 2025...
    EXPECT_NE(line.substr(25, 8), " 5.59166");
    // ...but reading it back at the epoch of date gives the object again.
    TestRig reader;
    reader.n.skyClock.epochOfDate = 2025;
    loadCatalogRecord(reader.n, line);
    EXPECT_EQ(reader.n.settings.catalogEpoch, catalogEpoch == 0 ? 2000 : 1950);
    EXPECT_EQ(reader.n.currentObject.position.raHours, 5);
    EXPECT_NEAR(reader.n.currentObject.position.raMinutes, 35.5, 0.002) << catalogEpoch;
    EXPECT_EQ(reader.n.currentObject.position.decDegrees, -5);
    // The first-order formula there and back is not exact (0.4' over 75 years at this right
    // ascension); read at a wrong epoch the error would be 16' or more.
    EXPECT_NEAR(reader.n.currentObject.position.decMinutes, 30, 0.5) << catalogEpoch;
  }
}

}  // namespace
}  // namespace noctaris
