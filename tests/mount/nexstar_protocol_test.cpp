#include "mount/nexstar_protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace noctaris {
namespace {

using namespace std::string_literals;

// ---- counts of a place ----

// A second route to the counts, in integers only: the angle in tenths of a minute (of time
// for RA, of arc for Dec), times 2^32 over the tenths in a turn, rounded to nearest with
// halves to even; south as the complement.
uint32_t countOfTenths(int64_t tenths, int64_t tenthsPerTurn) {
  const uint64_t magnitude = static_cast<uint64_t>(tenths < 0 ? -tenths : tenths);
  const uint64_t numerator = magnitude << 32;
  uint64_t quotient = numerator / static_cast<uint64_t>(tenthsPerTurn);
  const uint64_t remainder = numerator % static_cast<uint64_t>(tenthsPerTurn);
  const uint64_t twice = 2 * remainder;
  if (twice > static_cast<uint64_t>(tenthsPerTurn) ||
      (twice == static_cast<uint64_t>(tenthsPerTurn) && quotient % 2 == 1)) {
    ++quotient;
  }
  const uint32_t count = static_cast<uint32_t>(quotient);  // a full turn folds to 0
  return tenths < 0 ? static_cast<uint32_t>(0u - count) : count;
}

struct PlaceCase {
  const char* name;
  double raHours, decDegrees;
  int64_t raTenthsOfMinute, decTenthsOfArcminute;  // the same place for the integer route
  const char* pair;  // worked out in exact rational arithmetic (Python's fractions)
};

const std::vector<PlaceCase> PLACES = {
    {"M31 0h 42.7m +41 16'", 42.7 / 60.0, 41.0 + 16.0 / 60.0, 427, 24760, "0797530F,1D585E0E"},
    {"0h 0m +0 0'", 0.0, 0.0, 0, 0, "00000000,00000000"},
    {"23h 59.9m -89 0'", 23.0 + 59.9 / 60.0, -89.0, 14399, -53400, "FFFB72EA,C0B60B61"},
    {"0h +89 0'", 0.0, 89.0, 0, 53400, "00000000,3F49F49F"},
    {"12h -0 30'", 12.0, -0.5, 7200, -300, "80000000,FFA4FA50"},
    {"24h folds to 0h", 24.0, 0.0, 14400, 0, "00000000,00000000"},
    {"23h 59.99m", 23.0 + 59.99 / 60.0, 0.0, -1, 0, "FFFF8B7E,00000000"},
    {"6h +90", 6.0, 90.0, 3600, 54000, "40000000,40000000"},
    {"18h -90", 18.0, -90.0, 10800, -54000, "C0000000,C0000000"},
    {"5h 35.2m -5 23.4'", 5.0 + 35.2 / 60.0, -(5.0 + 23.4 / 60.0), 3352, -3234,
     "3B97530F,FC2AC7CB"},
};

TEST(NexStarCounts, MatchRationalArithmeticAndAnIntegerRoute) {
  for (const PlaceCase& c : PLACES) {
    SCOPED_TRACE(c.name);
    const NexStarCounts place = nexStarCountsOf(c.raHours, c.decDegrees);
    EXPECT_EQ(nexStarPair(place), c.pair);
    // 23h 59.99m is a hundredth of a minute: no tenths; its count stands on the literal.
    if (c.raTenthsOfMinute >= 0) {
      EXPECT_EQ(place.ra, countOfTenths(c.raTenthsOfMinute, 24 * 60 * 10));
    }
    EXPECT_EQ(place.dec, countOfTenths(c.decTenthsOfArcminute, 360 * 60 * 10));
  }
}

TEST(NexStarCounts, DecodeBackToThePlace) {
  // One count is 360 / 2^32 degrees; decoding is within half of one.
  const double halfCountDegrees = 0.5 * 360.0 / 4294967296.0;
  for (const PlaceCase& c : PLACES) {
    SCOPED_TRACE(c.name);
    const NexStarCounts place = nexStarCountsOf(c.raHours, c.decDegrees);
    const double ra = c.raHours >= 24.0 ? c.raHours - 24.0 : c.raHours;
    EXPECT_NEAR(nexStarRaHours(place.ra), ra, halfCountDegrees / 15.0 + 1e-12);
    EXPECT_NEAR(nexStarDecDegrees(place.dec), c.decDegrees, halfCountDegrees + 1e-12);
  }
  // A declination axis reported past the pole reads as the sky's declination.
  EXPECT_NEAR(nexStarDecDegrees(0x471C71C7), 80.0, 1e-6);  // 100 degrees
  EXPECT_NEAR(nexStarDecDegrees(0xC0000000), -90.0, 1e-12);
}

TEST(NexStarCounts, OfAStoredPosition) {
  // Values a float holds exactly, so the counts are those of the decimal place.
  SkyPosition p;
  p.raHours = 5;
  p.raMinutes = 35.25f;
  p.decDegrees = -5;
  p.decMinutes = 23.5f;
  p.decSign = 1;
  EXPECT_EQ(nexStarPair(nexStarCountsOf(p)), "3B99999A,FC2A7A1F");
  // "-0 30'": south by its sign flag, not north.
  p.raHours = 12;
  p.raMinutes = 0;
  p.decDegrees = 0;
  p.decMinutes = 30;
  p.decSign = -1;
  EXPECT_EQ(nexStarPair(nexStarCountsOf(p)), "80000000,FFA4FA50");
  p.decSign = 1;
  EXPECT_EQ(nexStarPair(nexStarCountsOf(p)), "80000000,005B05B0");
}

TEST(NexStarCounts, AreZeroForNoPlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(nexStarCountsOf(nan, inf), (NexStarCounts{0, 0}));
}

TEST(NexStarCommands, GoToAndSyncCarryThePair) {
  const NexStarCounts m31 = nexStarCountsOf(42.7 / 60.0, 41.0 + 16.0 / 60.0);
  EXPECT_EQ(nexStarGoToCommand(m31), "r0797530F,1D585E0E");
  EXPECT_EQ(nexStarSyncCommand(m31), "s0797530F,1D585E0E");
}

// ---- replies ----

TEST(NexStarReplies, EndAtTheirLengthOrATextsHash) {
  struct Case {
    std::string command, soFar;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"Kx", "x", false},
      {"Kx", "x#", true},
      {"Kx", "#", true},  // the wrong answer, but the end of one
      {"V", "\x04\x15", false},
      {"V", "\x04\x15#", true},
      // Binary replies are read whole: here minute and second are 35, the code of "#".
      {"h", "\x15##\x0c\x16\x1a", false},
      {"h", "\x15##\x0c\x16\x1a\xfc\x01#", true},
      {"w", "(\x00\x00\x00", false},
      {"J", "#", false},
      {"e", "0797530F,1D585E0E", false},
      {"e", "0797530F,1D585E0E#", true},
      {"e", "GARB#", true},
      {"L", "1", false},
      {"L", "1#", true},
      {"r0797530F,1D585E0E", "#", true},
      {"M", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " / " + c.soFar);
    EXPECT_EQ(replyComplete(nexStarReplyForm(c.command), c.soFar), c.complete);
  }
}

TEST(NexStarReplies, EchoAcknowledgementAlignmentAndSlewing) {
  EXPECT_TRUE(nexStarEchoed("x#"));
  for (const char* wrong : {"X#", "x", "#", "xx#", ""}) EXPECT_FALSE(nexStarEchoed(wrong)) << wrong;
  EXPECT_TRUE(nexStarAcknowledged("#"));
  EXPECT_FALSE(nexStarAcknowledged("0#"));
  EXPECT_FALSE(nexStarAcknowledged(""));

  struct Flag {
    std::string reply;
    std::optional<bool> aligned, slewing;
  };
  const std::vector<Flag> flags = {
      {"\x01#"s, true, std::nullopt},      {"1#", true, true},
      {"\x00#"s, false, std::nullopt},     {"0#", false, false},
      {"2#", std::nullopt, std::nullopt},  {"1", std::nullopt, std::nullopt},
      {"11#", std::nullopt, std::nullopt}, {"GA", std::nullopt, std::nullopt},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.reply);
    EXPECT_EQ(parseNexStarAligned(f.reply), f.aligned);
    EXPECT_EQ(parseNexStarSlewing(f.reply), f.slewing);
  }
}

TEST(NexStarReplies, VersionAndWhetherItSyncs) {
  EXPECT_EQ(parseNexStarVersion("\x04\x15#"), (NexStarVersion{4, 21}));
  EXPECT_EQ(parseNexStarVersion("\x05\x1c#"), (NexStarVersion{5, 28}));
  EXPECT_EQ(parseNexStarVersion("\x04\x15"), std::nullopt);
  EXPECT_EQ(parseNexStarVersion("GAR"), std::nullopt);
  struct Case {
    NexStarVersion version;
    bool syncs;
  };
  for (const Case& c : {Case{{4, 10}, true}, Case{{4, 9}, false}, Case{{4, 21}, true},
                        Case{{3, 99}, false}, Case{{5, 0}, true}, Case{{1, 19}, false}}) {
    EXPECT_EQ(nexStarCanSync(c.version), c.syncs) << c.version.major << "." << c.version.minor;
  }
}

TEST(NexStarReplies, Place) {
  EXPECT_EQ(parseNexStarPlace("0797530F,1D585E0E#"), (NexStarCounts{0x0797530F, 0x1D585E0E}));
  EXPECT_EQ(parseNexStarPlace("ffa4fa50,c0b60b61#"), (NexStarCounts{0xFFA4FA50, 0xC0B60B61}));
  for (const char* wrong : {"0797530F,1D585E0E", "0797530F;1D585E0E#", "0797530G,1D585E0E#",
                            "GARBAGE!GARBAGE!GA", "0797,1D58#", "+797530F,1D585E0E#", "#"}) {
    EXPECT_EQ(parseNexStarPlace(wrong), std::nullopt) << wrong;
  }
}

TEST(NexStarReplies, Clock) {
  // 21:35:35 on 22 December 2026, 4 hours behind GMT with daylight saving: two of its
  // bytes are 35, the code of "#".
  const std::string reply = "\x15\x23\x23\x0c\x16\x1a\xfc\x01#"s;
  const std::optional<NexStarClock> clock = parseNexStarClock(reply);
  ASSERT_TRUE(clock);
  EXPECT_EQ(*clock, (NexStarClock{21, 35, 35, 12, 22, 2026, -4, true}));
  EXPECT_EQ(nexStarHoursAhead(*clock), -3);
  // The same moment as UTC: 00:35:35 the next day.
  EXPECT_EQ(nexStarUtcSeconds(*clock), civilSeconds(2026, 12, 23, 0, 35, 35));

  const std::vector<std::string> wrong = {
      "\x18\x00\x00\x0c\x16\x1a\x00\x00#"s,  // hour 24
      "\x00\x3c\x00\x0c\x16\x1a\x00\x00#"s,  // minute 60
      "\x00\x00\x00\x04\x1f\x1a\x00\x00#"s,  // 31 April
      "\x00\x00\x00\x02\x1d\x1b\x00\x00#"s,  // 29 February 2027
      "\x00\x00\x00\x0d\x01\x1a\x00\x00#"s,  // month 13
      "\x00\x00\x00\x0c\x00\x1a\x00\x00#"s,  // day 0
      "\x00\x00\x00\x0c\x16\x1a\x14\x00#"s,  // zone +20
      "\x00\x00\x00\x0c\x16\x1a\x00\x02#"s,  // flag 2
      "\x00\x00\x00\x0c\x16\x1a\x00\x00"s,   // no "#"
      "\x00\x00\x00\x0c\x16\x1a\x00\x00\x00"s, "GARBAGE!GARBAGE!GARBAGE#",
  };
  for (const std::string& w : wrong) EXPECT_EQ(parseNexStarClock(w), std::nullopt);
  // 29 February of a leap year is a date.
  EXPECT_TRUE(parseNexStarClock("\x00\x00\x00\x02\x1d\x1c\x00\x00#"s));
}

TEST(NexStarReplies, Site) {
  struct Case {
    std::string reply;
    double latitude, longitude;
  };
  const std::vector<Case> sites = {
      {"\x21\x1b\x00\x01\x46\x28\x0c\x01#"s, -33.45, -70.67},  // Santiago: S, W
      // 151 degrees east is the byte 151, not a negative one.
      {"\x28\x00\x00\x00\x97\x0c\x24\x00#"s, 40.0, 151.21},
      {"\x5a\x00\x00\x00\xb4\x00\x00\x01#"s, 90.0, -180.0},
  };
  for (const Case& c : sites) {
    const std::optional<NexStarSite> site = parseNexStarSite(c.reply);
    ASSERT_TRUE(site);
    EXPECT_NEAR(site->latitudeDegrees, c.latitude, 1e-9);
    EXPECT_NEAR(site->longitudeDegrees, c.longitude, 1e-9);
  }
  const std::vector<std::string> wrong = {
      "\x5b\x00\x00\x00\x00\x00\x00\x00#"s,  // 91 degrees
      "\x5a\x1e\x00\x00\x00\x00\x00\x00#"s,  // 90 degrees 30'
      "\x28\x3c\x00\x00\x00\x00\x00\x00#"s,  // 60 minutes
      "\x28\x00\x3c\x00\x00\x00\x00\x00#"s,  // 60 seconds
      "\x28\x00\x00\x02\x00\x00\x00\x00#"s,  // flag 2
      "\x28\x00\x00\x00\xb5\x00\x00\x00#"s,  // 181 degrees
      "\x28\x00\x00\x00\xb4\x00\x01\x00#"s,  // 180 degrees 0' 1"
      "\x28\x00\x00\x00\x00\x00\x00\x00"s,   // no "#"
  };
  for (const std::string& w : wrong) EXPECT_EQ(parseNexStarSite(w), std::nullopt);
}

// ---- the controller against the program ----

TEST(CivilSeconds, CountAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(civilSeconds(2000, 1, 1, 0, 0, 0), 0);
  EXPECT_EQ(civilSeconds(1999, 12, 31, 23, 59, 59), -1);
  EXPECT_EQ(civilSeconds(2000, 3, 1, 0, 0, 0), 60 * 86400);  // 2000 is a leap year
  EXPECT_EQ(civilSeconds(2100, 3, 1, 0, 0, 0) - civilSeconds(2100, 2, 28, 0, 0, 0), 86400);
  EXPECT_EQ(civilSeconds(2026, 12, 22, 0, 0, 0), 9852 * int64_t{86400});
  EXPECT_EQ(civilSeconds(2027, 1, 1, 0, 0, 0) - civilSeconds(2026, 1, 1, 0, 0, 0), 365 * 86400);
}

struct Comparison {
  const char* name;
  NexStarClock clock;
  NexStarSite site;
  ProgramTimeAndSite program;
  bool clockDiffers, siteDiffers, hoursDiffer;
};

// New York on 4 July 2026 at 21:00 EDT (01:00 UTC the next day), 40 43' N 74 0' W.
constexpr double NY_LATITUDE = 40.0 + 43.0 / 60.0;
constexpr double NY_LONGITUDE_WEST = 74.0;
const int64_t NY_UTC = civilSeconds(2026, 7, 5, 1, 0, 0);

const std::vector<Comparison> COMPARISONS = {
    {"all agree",
     {21, 0, 0, 7, 4, 2026, -5, true},
     {NY_LATITUDE, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     false,
     false,
     false},
    // The daylight-saving trap: the wall clock right, the flag off: its UTC is an hour late
    // in coming, so its sky is 15 degrees out.
    {"daylight saving off",
     {21, 0, 0, 7, 4, 2026, -5, false},
     {NY_LATITUDE, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     true,
     false,
     true},
    {"clock 2 minutes fast",
     {21, 2, 0, 7, 4, 2026, -5, true},
     {NY_LATITUDE, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     false,
     false,
     false},
    {"clock 2 minutes 1 second fast",
     {21, 2, 1, 7, 4, 2026, -5, true},
     {NY_LATITUDE, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     true,
     false,
     false},
    {"clock 2 minutes 1 second slow",
     {20, 57, 59, 7, 4, 2026, -5, true},
     {NY_LATITUDE, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     true,
     false,
     false},
    // 40 seconds apart across the new year.
    {"across the new year",
     {0, 0, 30, 1, 1, 2027, 0, false},
     {0, 0},
     {civilSeconds(2026, 12, 31, 23, 59, 50), 0, 0, 0},
     false,
     false,
     false},
    {"latitude 1' off",
     {21, 0, 0, 7, 4, 2026, -5, true},
     {NY_LATITUDE + 1.0 / 60.0, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     false,
     false,
     false},
    {"latitude 1' 1\" off",
     {21, 0, 0, 7, 4, 2026, -5, true},
     {NY_LATITUDE + 61.0 / 3600.0, -74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     false,
     true,
     false},
    {"east for west",
     {21, 0, 0, 7, 4, 2026, -5, true},
     {NY_LATITUDE, 74.0},
     {NY_UTC, NY_LATITUDE, NY_LONGITUDE_WEST, 4.0},
     false,
     true,
     false},
    // 30" east and 40" west of Greenwich are 70" apart.
    {"across Greenwich",
     {12, 0, 0, 1, 1, 2026, 0, false},
     {51.5, 30.0 / 3600.0},
     {civilSeconds(2026, 1, 1, 12, 0, 0), 51.5, 40.0 / 3600.0, 0},
     false,
     true,
     false},
    // 179 59' 50" E and 179 59' 50" W are 20" apart, the short way round.
    {"across the date line",
     {12, 0, 0, 1, 1, 2026, 12, false},
     {-17.0, 179.0 + 3590.0 / 3600.0},
     {civilSeconds(2026, 1, 1, 0, 0, 0), -17.0, 179.0 + 3590.0 / 3600.0, -12.0},
     false,
     false,
     false},
    // India is 5.5 hours ahead; a controller's whole-hour zone never agrees.
    {"half-hour zone",
     {17, 30, 0, 1, 1, 2026, 5, false},
     {28.6, 77.2},
     {civilSeconds(2026, 1, 1, 12, 0, 0), 28.6, -77.2, -5.5},
     true,
     false,
     true},
};

TEST(ControllerComparison, SaysWhichDiffers) {
  for (const Comparison& c : COMPARISONS) {
    SCOPED_TRACE(c.name);
    const NexStarDifferences d = compareWithController(c.clock, c.site, c.program);
    EXPECT_EQ(d.clockDiffers, c.clockDiffers) << d.clockSeconds;
    EXPECT_EQ(d.siteDiffers, c.siteDiffers) << d.latitudeArcminutes << " " << d.longitudeArcminutes;
    EXPECT_EQ(d.hoursDiffer, c.hoursDiffer) << d.controllerHoursAhead << " " << d.programHoursAhead;
    EXPECT_EQ(d.any(), c.clockDiffers || c.siteDiffers || c.hoursDiffer);
  }
}

TEST(ControllerComparison, GivesTheAmounts) {
  const NexStarDifferences trap =
      compareWithController(COMPARISONS[1].clock, COMPARISONS[1].site, COMPARISONS[1].program);
  EXPECT_EQ(trap.clockSeconds, 3600);
  EXPECT_EQ(trap.controllerHoursAhead, -5);
  EXPECT_EQ(trap.programHoursAhead, -4);
  const NexStarDifferences greenwich =
      compareWithController(COMPARISONS[9].clock, COMPARISONS[9].site, COMPARISONS[9].program);
  EXPECT_NEAR(greenwich.longitudeArcminutes, 70.0 / 60.0, 1e-9);
  const NexStarDifferences dateLine =
      compareWithController(COMPARISONS[10].clock, COMPARISONS[10].site, COMPARISONS[10].program);
  EXPECT_NEAR(dateLine.longitudeArcminutes, -20.0 / 60.0, 1e-9);
}

// ---- distances ----

TEST(NexStarSeparation, BetweenPlaces) {
  struct Case {
    const char* name;
    double ra1, dec1, ra2, dec2, degrees;
  };
  const std::vector<Case> cases = {
      {"same place", 0.7, 41.27, 0.7, 41.27, 0.0},
      {"opposite on the equator", 0.0, 0.0, 12.0, 0.0, 180.0},
      {"over the pole", 0.0, 89.0, 12.0, 89.0, 2.0},
      {"across 0h on the equator", 23.0 + 59.9 / 60.0, 0.0, 0.0, 0.0, 1.5 / 60.0},
      {"0.4' in declination", 5.5, -5.39, 5.5, -5.39 + 0.4 / 60.0, 0.4 / 60.0},
      {"pole to equator", 3.0, 90.0, 17.0, 0.0, 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Within a few counts of a turn: the places go through their counts first.
    EXPECT_NEAR(
        nexStarSeparationDegrees(nexStarCountsOf(c.ra1, c.dec1), nexStarCountsOf(c.ra2, c.dec2)),
        c.degrees, 1e-6);
  }
}

}  // namespace
}  // namespace noctaris
