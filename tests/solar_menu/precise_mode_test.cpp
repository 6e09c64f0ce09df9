/*
 * Checks what choosing a solar system body stores and shows in the precise and the basic ephemeris
 * mode. A PreciseRig fixes the clock, mode and site; choose() must run before ra(), dec() or the
 * screen rows are read, since it makes the selection and draws the result. The stored places are
 * then compared with ERFA, with precisePlace or with the basic model called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "sky/elongation.h"
#include "sky/precise_body.h"
#include "sky/precise_ephemeris.h"
#include "sky/solar_system_body.h"
#include "solar_menu/solar_system.h"
#include "support/erfa_reference.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;

// "P" on the fake screen at Greenwich, 0 h behind GMT, in the given mode.
struct PreciseRig : TestRig {
  PreciseRig(const char* date, const char* time, EphemerisMode mode) {
    clock.set(date, time);
    n.ephemeris = mode;
    // Local time is then GMT, so the tests can pass the same date and time straight to
    // julianDayUt.
    n.observerSite.hoursBehindGmt = 0;
    n.observerSite.latitude = angleOf({51, 28.6f});
    // The latitude is set in both its forms, as nothing here derives one from the other; the
    // radians are also what a test hands to precisePlace.
    n.observerSite.latitudeRadians = static_cast<float>(51.4769 * RAD_PER_DEG);
  }
  void choose(int body) {
    // The answer has to be typed before the selection runs and asks for it.
    keys.type(std::to_string(body) + "\r");
    selectSolarSystemBody(n);
    drawScreen(n);
  }
  // In hours, while dec() is in degrees, the units separationArcmin is given for both of its
  // places.
  double ra() const { return decimalRightAscension(n.currentObject.position); }
  double dec() const { return decimalDeclination(n.currentObject.position); }
};

// Uranus on 2026 December 22, 0h GMT: the precise mode within 1' of ERFA, the panel showing
// that place, the basic model some 20' or more away.
TEST(PreciseMode, UranusOn2026December22IsWithinOneArcminuteOfErfa) {
  PreciseRig rig("12-22-2026", "00:00:00", EphemerisMode::Precise);
  rig.choose(7);
  const double jd = julianDayUt(2026, 12, 22, 0, 0, 0);
  const ReferencePlace r = erfaPlace(7, jd, deltaTSeconds(jd));
  EXPECT_LT(separationArcmin(rig.ra(), rig.dec(), r.raHours, r.decDegrees), 1);
  const SkyPosition& p = rig.n.currentObject.position;
  EXPECT_EQ(rig.n.currentObject.name1, "URANUS  ");
  // Built from the stored position, not from ERFA, so this part tests that the panel agrees with
  // the current object.
  const std::string shown =
      " R.A. = " + pictureForm("##", p.raHours) + "h " + pictureForm("##.#", p.raMinutes) + "m";
  EXPECT_NE(rig.row(10).find(shown), std::string::npos) << rig.row(10) << " / " << shown;
  EXPECT_NE(rig.row(10).find("DEC = " + p.decDegreesText), std::string::npos);

  PreciseRig model("12-22-2026", "00:00:00", EphemerisMode::Basic);
  model.choose(7);
  // Half the expected difference is enough to show that the mode setting matters: with the precise
  // place in both rigs this would fail.
  EXPECT_GT(separationArcmin(model.ra(), model.dec(), r.raHours, r.decDegrees), 10);
}

// Every body: the precise place with the texts formed as the basic model forms them.
TEST(PreciseMode, EveryBodyHasThePrecisePlaceAndTheSameKindOfTexts) {
  const char* const phases[] = {"  NEW   ", "WAX CRES", "1ST  QTR", "WAX GIBB",
                                "  FULL  ", "WAN GIBB", "LAST QTR", "WAN CRES"};
  for (int body = 0; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
    PreciseRig rig("03-14-2031", "21:47:13", EphemerisMode::Precise);
    rig.choose(body);
    const CurrentObject& o = rig.n.currentObject;
    // The 13 seconds count: the Moon moves about 6.5", or 0.11', in that time, more than the 0.01'
    // allowed below.
    const double jd = julianDayUt(2031, 3, 14, 21, 47, 13);
    const PrecisePlace p = precisePlace(body, jd, rig.n.observerSite.latitudeRadians, 0);
    ASSERT_TRUE(p.valid) << body;
    EXPECT_LT(separationArcmin(rig.ra(), rig.dec(), p.raHours, p.decDegrees), 0.01) << body;
    // Both texts keep a width of eight characters even when they have nothing to say, and are then
    // all blanks.
    ASSERT_EQ(o.name2.size(), 8u) << body;
    ASSERT_EQ(o.name3.size(), 8u) << body;
    // The Sun has no elongation from itself.
    if (body == 0) {
      EXPECT_EQ(o.name3, std::string(8, ' '));
    } else {
      EXPECT_EQ(o.name3, elongationText(static_cast<float>(p.eclipticLongitude),
                                        static_cast<float>(p.sunEclipticLongitude))
                             .text)
          << body;
    }
    if (body == 3) {
      // Any of the eight names passes; this checks the form of the text, not which phase it is.
      EXPECT_NE(std::find(std::begin(phases), std::end(phases), o.name2), std::end(phases));
    } else {
      EXPECT_EQ(o.name2, std::string(8, ' ')) << body;
    }
  }
}

// Pluto outside 1885-2099 falls back to the basic model; the seconds of the clock count in
// the precise mode only.
TEST(PreciseMode, PlutoAfter2099FallsBackToTheBasicModel) {
  PreciseRig rig("06-01-2150", "12:00:00", EphemerisMode::Precise);
  rig.choose(9);
  const ClockReading clock = readClock("06-01-2150", "12:00:00", 0, 0, 0);
  const SkyPosition model = solarSystemBodyPlace(9, daysSinceEpoch(clock)).position;
  // Exact equality is meant: the fallback has to give the very numbers of the basic model for the
  // same clock reading.
  EXPECT_EQ(rig.n.currentObject.position.raMinutes, model.raMinutes);
  EXPECT_EQ(rig.n.currentObject.position.decMinutes, model.decMinutes);
  EXPECT_EQ(rig.n.currentObject.position.decDegreesText, model.decDegreesText);

  PreciseRig early("06-01-2030", "12:00:00", EphemerisMode::Precise);
  PreciseRig late("06-01-2030", "12:00:50", EphemerisMode::Precise);
  early.choose(3);
  late.choose(3);
  // The Moon moves about 0.5" a second.
  EXPECT_GT(separationArcmin(early.ra(), early.dec(), late.ra(), late.dec()), 0.1);
}

}  // namespace
}  // namespace noctaris
