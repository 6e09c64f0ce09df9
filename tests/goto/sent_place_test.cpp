// The place "G" sends, decoded from the bytes on the line, against ERFA for random targets:
// the apparent place of date for a Celestron hand controller and an LX200 mount, the mean
// place of J2000 for a SynScan.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "base/constants.h"
#include "goto/goto.h"
#include "state/object_place.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

constexpr double ARCSEC_PER_DEGREE = 3600.0;
// The program's moment: 2026-12-22 04:00 UT, local sidereal time about 3.3 h at the site.
constexpr double JULIAN_DAY_UT = 2461396.666666667;
constexpr double DELTA_T_SECONDS = 69.0;

struct Place {
  double raHours, decDegrees;
};

// A Celestron or SynScan hand controller that lands at once where it is sent.
std::string handControlAnswer(std::string_view c, bool synScan, std::string& at) {
  switch (c[0]) {
    case 'K':
      return std::string(c.substr(1)) + "#";
    case 'V':
      return synScan ? "042705#" : std::string("\x04\x15#", 3);
    case 'h':
      return std::string("\x04\x00\x00\x0c\x16\x1a\x00\x00#", 9);
    case 'w':
      return std::string("\x28\x00\x00\x00\x64\x1b\x2f\x01#", 9);
    case 'J':
      return std::string("\x01#", 2);
    case 'r':
      at = std::string(c.substr(1));
      return "#";
    case 'L':
      return "0#";
    case 'e':
      return at + "#";
    default:
      return "#";
  }
}

// An LX200 mount in high precision that lands at once.
std::string lx200Answer(std::string_view c, std::string& ra, std::string& dec) {
  const std::string command(c);
  if (command == ":GR#") return (ra.empty() ? "00:00:00" : ra) + "#";
  if (command == ":GD#") return (dec.empty() ? "+90*00:00" : dec) + "#";
  if (command.starts_with(":Sr")) return ra = command.substr(3, command.size() - 4), "1";
  if (command.starts_with(":Sd")) return dec = command.substr(3, command.size() - 4), "1";
  if (command == ":MS#") return "0";
  if (command == ":GVP#") return "Autostar#";
  return "0";
}

Place decodedHandControl(const std::string& sent) {
  const size_t at = sent.find('r');
  unsigned long ra = 0, dec = 0;
  EXPECT_EQ(std::sscanf(sent.c_str() + at, "r%8lx,%8lx", &ra, &dec), 2) << sent;
  double d = dec * 360.0 / 4294967296.0;
  if (d >= 180) d -= 360;
  return {ra * 24.0 / 4294967296.0, d};
}

Place decodedLx200(const std::string& sent) {
  int h = 0, m = 0, s = 0, dd = 0, dm = 0, ds = 0;
  char sign = '+';
  const size_t ra = sent.find(":Sr"), dec = sent.find(":Sd");
  EXPECT_EQ(std::sscanf(sent.c_str() + ra, ":Sr%d:%d:%d#", &h, &m, &s), 3) << sent;
  EXPECT_EQ(std::sscanf(sent.c_str() + dec, ":Sd%c%d*%d:%d#", &sign, &dd, &dm, &ds), 4) << sent;
  const double degrees = dd + dm / 60.0 + ds / 3600.0;
  return {h + m / 60.0 + s / 3600.0, sign == '-' ? -degrees : degrees};
}

// ERFA's apparent place of date (equinox-based right ascension) of a J2000 (ICRS) place.
Place erfaApparent(const Place& mean) {
  const double tt = JULIAN_DAY_UT + DELTA_T_SECONDS / 86400.0;
  double ri = 0, di = 0, eo = 0;
  eraAtci13(mean.raHours * 15 * ERFA_DD2R, mean.decDegrees * ERFA_DD2R, 0, 0, 0, 0, 2400000.5,
            tt - 2400000.5, &ri, &di, &eo);
  return {eraAnp(ri - eo) * ERFA_DR2D / 15, di * ERFA_DR2D};
}

// The offsets in RA (arcseconds on the sky) and Dec (arcseconds).
void expectWithin(const Place& sent, const Place& want, double raArcsec, double decArcsec,
                  const std::string& what) {
  const double raGap = std::remainder(sent.raHours - want.raHours, 24.0) * 15 *
                       std::cos(want.decDegrees * ERFA_DD2R) * ARCSEC_PER_DEGREE;
  EXPECT_LE(std::fabs(raGap), raArcsec) << what;
  EXPECT_LE(std::fabs((sent.decDegrees - want.decDegrees) * ARCSEC_PER_DEGREE), decArcsec) << what;
}

struct PlaceRig : TestRig {
  explicit PlaceRig(int scopeType) {
    n.ephemeris = EphemerisMode::Precise;
    n.observerSite.latitude = 40;
    n.observerSite.latitudeRadians = static_cast<float>(40 / DEG_PER_RAD);
    n.observerSite.longitude = 100.4633;
    n.observerSite.longitudeRadians = static_cast<float>(100.4633 / DEG_PER_RAD);
    n.skyClock.realTime = false;
    n.skyClock.dateText = "12-22-2026";
    n.skyClock.timeText = "04:00:00";
    clock.set("12-22-2026", "04:00:00");
    n.settings.scopeType = static_cast<int16_t>(scopeType);
    n.settings.comPort = 1;
    keys.press("\x1b", 3);  // after the arrival: back to the menu
  }
  void goTo(const Place& mean) {
    n.currentObject.kind = ObjectKind::Typed;
    n.currentObject.bodyNumber = 99;  // not the Sun: no filter question
    placeFromNewSource(n, MeanPlace{mean.raHours, mean.decDegrees, 2000});
    gotoCurrentObject(n);
    EXPECT_TRUE(row(14).find("ARRIVED") != std::string::npos) << row(14) << "|" << row(15);
  }
};

TEST(SentPlace, TenRandomTargetsWithinAnArcsecondOfErfa) {
  std::mt19937 random(20261222);
  std::uniform_real_distribution<double> ra(0.3, 6.3), dec(-10.0, 80.0);
  for (int i = 0; i < 10; ++i) {
    const Place mean{ra(random), dec(random)};
    const std::string what = "target " + std::to_string(i) + ": " + std::to_string(mean.raHours) +
                             " h " + std::to_string(mean.decDegrees) + " deg";
    const Place apparent = erfaApparent(mean);
    for (const bool synScan : {false, true}) {
      PlaceRig rig(4);
      std::string at;
      rig.serial.answer = [&](std::string_view c) { return handControlAnswer(c, synScan, at); };
      rig.goTo(mean);
      // Counts of 2^32 a turn: 0.0003", so only the program's own place is measured.
      expectWithin(decodedHandControl(rig.serial.sent), synScan ? mean : apparent, 1.0, 1.0,
                   what + (synScan ? " SynScan" : " Celestron"));
    }
    PlaceRig rig(6);
    std::string lxRa, lxDec;
    rig.serial.answer = [&](std::string_view c) { return lx200Answer(c, lxRa, lxDec); };
    rig.goTo(mean);
    // Whole seconds of time and of arc: within half of each, and 1" more for the place.
    const double halfSecondOfTime = 0.5 * 15 * std::cos(apparent.decDegrees * ERFA_DD2R);
    expectWithin(decodedLx200(rig.serial.sent), apparent, halfSecondOfTime + 1.0, 1.5,
                 what + " LX200");
  }
}

}  // namespace
}  // namespace noctaris
