// Where the current object's place of date comes from: its source in the precise mode (no
// step-by-step precession), the clock for a solar-system body, the mean place "A" writes.
#include "state/object_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/catalog_change.h"
#include "catalog/catalog_record.h"
#include "catalog/catalog_search.h"
#include "goto/goto.h"
#include "place_entry/manual_entry.h"
#include "place_entry/where_am_i.h"
#include "screen/screen_refresh.h"
#include "site/time_setting.h"
#include "solar_menu/solar_system.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/position_checks.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;

double raOf(const CurrentObject& o) {
  return decimalRightAscension(o.position);
}
double decOf(const CurrentObject& o) {
  return decimalDeclination(o.position);
}

// Angle between the current objects' places, arcminutes.
double apart(const CurrentObject& a, const CurrentObject& b) {
  const double a1 = raOf(a) * 15 * RAD_PER_DEG, a2 = raOf(b) * 15 * RAD_PER_DEG;
  const double d1 = decOf(a) * RAD_PER_DEG, d2 = decOf(b) * RAD_PER_DEG;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
  return std::acos(std::min(1.0, c)) / RAD_PER_DEG * 60;
}

// Latitude 40 N, longitude 0, 0 hours behind GMT; a set time.
struct PlaceRig : testing::TestRig {
  PlaceRig(EphemerisMode mode, const char* date, const char* time) {
    n.ephemeris = mode;
    n.observerSite.latitudeRadians = static_cast<float>(40 * RAD_PER_DEG);
    n.observerSite.latitude = 40;
    clock.set(date, time);
    n.skyClock.realTime = false;
    n.skyClock.dateText = date;
    n.skyClock.timeText = time;
    updateClock(n);
  }
  void typePosition(const char* h, const char* m, const char* d, const char* dm,
                    const char* epoch) {
    for (const char* answer : {h, m, d, dm, "TYPED", epoch}) keys.typeLine(answer);
    specifyObject(n);
  }
  void setDateTo(const char* year, const char* month, const char* day) {
    for (const char* answer : {year, month, day}) keys.typeLine(answer);
    setDate(n);
  }
};

// Near the pole the first-order rates fail; the rigorous place of 2026 June 15 is PyEphem's
// 12h 05.05m +89 51.46' (pressure 0). The basic mode keeps its first-order place, near 0h.
TEST(PlaceFromSource, APositionNearThePoleIsRigorousInThePreciseMode) {
  PlaceRig precise(EphemerisMode::Precise, "06-15-2026", "00:00:00");
  precise.typePosition("0", "0", "89", "59.99", "2000");
  const CurrentObject& o = precise.n.currentObject;
  const double raError = (raOf(o) - 12.084119) * 15 * std::cos(89.857725 * RAD_PER_DEG) * 60;
  EXPECT_LT(std::hypot(raError, (decOf(o) - 89.857725) * 60), 0.1) << raOf(o) << " " << decOf(o);
  EXPECT_TRUE(o.hasSource);
  EXPECT_EQ(o.source.epoch, 2000);

  PlaceRig basic(EphemerisMode::Basic, "06-15-2026", "00:00:00");
  basic.typePosition("0", "0", "89", "59.99", "2000");
  const SkyPosition& p = basic.n.currentObject.position;
  EXPECT_EQ(p.raHours, 0);
  EXPECT_LT(p.raMinutes, 2);
  EXPECT_GT(apart(basic.n.currentObject, o), 10);
}

// The place is made from the source each time: a date changed and changed back gives the
// place of the first date bit for bit; the basic mode's steps do not come back exactly.
TEST(PlaceFromSource, DateChangesDoNotPileUpInThePreciseMode) {
  for (const EphemerisMode mode : {EphemerisMode::Precise, EphemerisMode::Basic}) {
    PlaceRig rig(mode, "06-15-2026", "00:00:00");
    rig.typePosition("2", "31.8", "89", "15.8", "2000");
    const CurrentObject first = rig.n.currentObject;
    rig.setDateTo("2180", "3", "1");
    EXPECT_GT(apart(first, rig.n.currentObject), 30);
    rig.setDateTo("2026", "6", "15");
    if (mode == EphemerisMode::Precise) {
      testing::expectSamePosition(rig.n.currentObject, first, "precise");
    } else {
      EXPECT_NE(rig.n.currentObject.position.raMinutes, first.position.raMinutes);
    }
  }
}

// "A" writes the mean place of the catalogue's epoch; the line read back ("F") shows the
// same apparent place, for a typed object, a catalogue object of another epoch and a
// where-am-I point, into catalogues of epoch 2000 and 1950.
TEST(PlaceFromSource, AnAddedLineReadBackShowsTheSamePlace) {
  const char* const kinds[] = {"typed", "catalog 1950", "where am I"};
  for (float catalogEpoch : {0.0f, 1950.0f}) {
    for (const char* kind : kinds) {
      PlaceRig rig(EphemerisMode::Precise, "11-02-2031", "21:30:00");
      const std::string what = std::string(kind) + " into " + std::to_string(catalogEpoch);
      if (kind[0] == 't') {
        rig.typePosition("5", "35.3", "-5", "23.5", "2025");
      } else if (kind[0] == 'c') {
        loadCatalogRecord(rig.n, std::string("M42") + std::string(22, ' ') + "5.5883" +
                                     std::string(8, ' ') + "-5.3911" + std::string(46, ' ') +
                                     "  4.0" + "1950");
        rig.n.currentObject.kind = ObjectKind::Catalog;
      } else {
        for (const char* answer : {"35", "0", "120", "0"}) rig.keys.typeLine(answer);
        whereAmI(rig.n);
      }
      rig.n.settings.catalogEpoch = catalogEpoch;
      const CurrentObject before = rig.n.currentObject;
      // A where-am-I point is asked its name first; objects not from a catalogue are
      // asked two more names and a magnitude after the confirmation.
      if (kind[0] == 'w') rig.keys.typeLine("POINT");
      rig.keys.typeLine("Y");
      if (kind[0] != 'c') {
        for (const char* answer : {"", "", ""}) rig.keys.typeLine(answer);
      }
      addToCatalog(rig.n);
      ASSERT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog) << what;
      EXPECT_LT(apart(rig.n.currentObject, before), 0.1) << what;

      const std::string line = rig.files.files.at("FULL.CAT");
      PlaceRig reader(EphemerisMode::Precise, "11-02-2031", "21:30:00");
      loadCatalogRecord(reader.n, line.substr(0, line.find('\r')));
      EXPECT_LT(apart(reader.n.currentObject, before), 0.1) << what << ": " << line;
    }
  }
}

// A catalogue number too large for single precision is no place, in either mode: no
// altitude, and "G" refuses it.
TEST(PlaceFromSource, ANumberBeyondSinglePrecisionGivesNoPlace) {
  for (const EphemerisMode mode : {EphemerisMode::Precise, EphemerisMode::Basic}) {
    PlaceRig rig(mode, "06-15-2026", "00:00:00");
    loadCatalogRecord(
        rig.n, std::string("HUGE") + std::string(21, ' ') + "1e39" + std::string(10, ' ') + "45");
    rig.n.currentObject.kind = ObjectKind::Catalog;
    updateSky(rig.n);
    EXPECT_FALSE(isFinitePosition(rig.n.currentObject.position)) << int(mode);
    EXPECT_EQ(rig.n.currentObject.altitudeDegreesText, "---") << int(mode);
  }
}

// While a body is the current object its place follows the clock: once a minute on the
// panel, at the moment itself for "G".
TEST(BodyPlace, FollowsTheClockAndGoToSendsThePlaceOfTheMoment) {
  for (const EphemerisMode mode : {EphemerisMode::Precise, EphemerisMode::Basic}) {
    PlaceRig rig(mode, "03-15-2024", "22:00:00");
    rig.n.skyClock.realTime = true;
    rig.keys.typeLine("3");
    selectSolarSystemBody(rig.n);
    refreshStatus(rig.n);
    const CurrentObject chosen = rig.n.currentObject;
    rig.clock.advanceMillis(3600 * 1000);
    refreshStatus(rig.n);
    // The Moon moves about half a degree an hour, mostly in right ascension.
    const double moved = apart(chosen, rig.n.currentObject);
    EXPECT_GT(moved, 20) << int(mode);
    EXPECT_LT(moved, 45) << int(mode);

    // Half a minute later the panel keeps the place; "G" takes the moment's own.
    const CurrentObject panel = rig.n.currentObject;
    rig.clock.advanceMillis(40 * 1000);
    refreshStatus(rig.n);
    testing::expectSamePosition(rig.n.currentObject, panel, "within the minute");
    rig.n.settings.scopeType = 0;  // no telescope: the place is what "G" would send
    gotoCurrentObject(rig.n);
    PlaceRig exact(mode, "03-15-2024", "23:00:40");
    exact.n.currentObject.kind = ObjectKind::SolarSystem;
    exact.n.currentObject.bodyNumber = 3;
    computeSolarSystemBody(exact.n);
    testing::expectSamePosition(rig.n.currentObject, exact.n.currentObject, "at G");
  }
}

// The precise series of Pluto end with 2099: "P" says so and pauses, then uses the model.
TEST(BodyPlace, PlutoAfter2099SaysTheBasicModelIsUsed) {
  for (const char* date : {"06-01-2150", "06-01-2050"}) {
    PlaceRig rig(EphemerisMode::Precise, date, "12:00:00");
    rig.keys.typeLine("9");
    const long long before = rig.clock.elapsedMillis();
    selectSolarSystemBody(rig.n);
    const bool late = std::string(date) == "06-01-2150";
    EXPECT_EQ(rig.at(24, 10) == "PLUTO AFTER 2099: THE BASIC MODEL IS USED", late) << date;
    EXPECT_EQ(rig.clock.elapsedMillis() - before >= 4000, late) << date;
    EXPECT_EQ(rig.n.currentObject.name1, "PLUTO   ");
  }
}

}  // namespace
}  // namespace noctaris
