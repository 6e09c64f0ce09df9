/*
 * Checks how fixed-column orbit lines are read, and the packed forms such lines contain. One table
 * takes whole sample lines through readMpcLine and compares the resulting elements with values
 * written out by hand. A second damages those same samples, by cutting them or overwriting
 * columns, and checks only the kind of line reported. The last test calls the unpacking functions
 * directly, including on input they must refuse. The samples are shared, so changing a column in
 * one also moves the cuts and overwrites made on it.
 */
#include "sky/mpc_line.h"

#include <gtest/gtest.h>

#include <string>

#include "sky/mpc_packed.h"

namespace noctaris {
namespace {

// Lines in the MPC's columns: MPCORB.DAT's minor planets (a number above 99,999 packed as
// A1955, a provisional designation packed as K04M04N in a short line without the readable
// columns) and CometEls.txt's comets (a numbered one, a provisional one, a fragment, one
// without an epoch).
const std::string CERES =
    "00001    3.34  0.12 K2555 188.70269   73.27343   80.25221   10.58780  0.0794013  "
    "0.21424651   2.7660512  0 E2024-V47  7330 125 1801-2024 0.80 M-v 30k MPCLINUX   0000 (1) "
    "Ceres                   20241101";
const std::string BENNU =
    "A1955   20.19  0.15 K2555 101.70391   66.30458    1.99729    6.03483  0.2037450  "
    "0.98570670   1.1259953  0 E2024-V47  7330 125 1801-2024 0.80 M-v 30k MPCLINUX   0000 "
    "(101955) Bennu              20241101";
// This line ends at column 103 with the last digit of the semimajor axis, so dropping a single
// character already makes it incomplete. The blanks after 19.70 hold the place of the missing G
// and keep the epoch at column 21.
const std::string PROVISIONAL =
    "K04M04N 19.70       K0412   4.36218  126.42030  204.44130    3.33124  0.1911235  "
    "1.11320110   0.9223359";
const std::string PONS_BROOKS =
    "0012P         2024 04 21.1367  0.780885  0.954655  198.9913  255.8553   74.1916  20240229 "
    "  5.0  6.0  12P/Pons-Brooks                                          MPEC 2024-D95";
const std::string TSUCHINSHAN =
    "    CK23A030  2024 09 27.7384  0.391424  1.000105  308.4941   21.5595  139.1116  20241009 "
    "  8.0  3.2  C/2023 A3 (Tsuchinshan-ATLAS)                            MPEC 2024-S96";
const std::string FRAGMENT =
    "0073P      c  2022 08 25.1234  0.972800  0.685690  199.2060   69.5878   11.2324  20220901 "
    " 11.5  8.0  73P-C/Schwassmann-Wachmann                               MPC 75003";
const std::string NO_EPOCH =
    "    CK25A010  2025 04 20.4120  0.052300  1.000000  175.3000   12.8000   96.4000          "
    "  13.0  4.0  C/2025 A1 (Example)                                      MPEC 2025-B10";

// The line with the text from column (from 1) on put in place of what stood there.
std::string with(std::string line, size_t column, const std::string& text) {
  // The line is taken by value, so the shared sample stays as it was. Only as many characters as
  // the text has are overwritten, which leaves later columns in place as long as the text ends
  // within the line. A value shorter than its field therefore needs leading blanks, as " 0.000000"
  // has for columns 31 to 39.
  return line.replace(column - 1, text.size(), text);
}

TEST(MpcLine, ElementsOfEachFormat) {
  struct Case {
    std::string line;
    OrbitFormat format;
    std::string designation, name;
    double q, e, w, node, i, epoch, perihelion, m, h, g;
  };
  const double jd2025May5 = 2460800.5;
  // Minor planet lines give a rather than q, so the expected q is a(1 - e): for Ceres 2.7660512 *
  // 0.9205987, about 2.54642. Their perihelion time is expected to be 0, as is a comet's mean
  // anomaly. An epoch of 0 means the line gave none.
  const Case cases[] = {
      {CERES, OrbitFormat::MinorPlanet, "(1)", "Ceres", 2.7660512 * (1 - 0.0794013), 0.0794013,
       73.27343, 80.25221, 10.58780, jd2025May5, 0, 188.70269, 3.34, 0.12},
      {BENNU, OrbitFormat::MinorPlanet, "(101955)", "Bennu", 1.1259953 * (1 - 0.2037450), 0.2037450,
       66.30458, 1.99729, 6.03483, jd2025May5, 0, 101.70391, 20.19, 0.15},
      // G blank: 0.15; epoch K0412 is 2004 January 2.
      {PROVISIONAL, OrbitFormat::MinorPlanet, "2004 MN4", "", 0.9223359 * (1 - 0.1911235),
       0.1911235, 126.42030, 204.44130, 3.33124, 2453006.5, 0, 4.36218, 19.70, 0.15},
      {PONS_BROOKS, OrbitFormat::Comet, "12P", "Pons-Brooks", 0.780885, 0.954655, 198.9913,
       255.8553, 74.1916, 2460369.5, 2460421.5 + 0.1367, 0, 5.0, 6.0},
      {TSUCHINSHAN, OrbitFormat::Comet, "C/2023 A3", "Tsuchinshan-ATLAS", 0.391424, 1.000105,
       308.4941, 21.5595, 139.1116, 2460592.5, 2460580.5 + 0.7384, 0, 8.0, 3.2},
      {FRAGMENT, OrbitFormat::Comet, "73P-C", "Schwassmann-Wachmann", 0.972800, 0.685690, 199.2060,
       69.5878, 11.2324, 2459823.5, 2459816.5 + 0.1234, 0, 11.5, 8.0},
      {NO_EPOCH, OrbitFormat::Comet, "C/2025 A1", "Example", 0.052300, 1.0, 175.3, 12.8, 96.4, 0,
       2460785.5 + 0.4120, 0, 13.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const MpcLineReading r = readMpcLine(c.line);
    // A wrong kind ends the whole test here, since the elements compared below would mean nothing.
    ASSERT_EQ(r.kind, MpcLineKind::Elements);
    const OrbitalElements& e = r.elements;
    EXPECT_EQ(e.format, c.format);
    EXPECT_EQ(e.designation, c.designation);
    EXPECT_EQ(e.name, c.name);
    EXPECT_NEAR(e.perihelionDistance, c.q, 1e-12);
    EXPECT_DOUBLE_EQ(e.eccentricity, c.e);
    EXPECT_DOUBLE_EQ(e.argumentOfPerihelion, c.w);
    EXPECT_DOUBLE_EQ(e.ascendingNode, c.node);
    EXPECT_DOUBLE_EQ(e.inclination, c.i);
    EXPECT_DOUBLE_EQ(e.epoch, c.epoch);
    // Near Julian day 2.46 million a double steps by about 4.7e-10 day, so this tolerance allows
    // roughly two steps of rounding from adding the fraction of a day.
    EXPECT_NEAR(e.perihelionTime, c.perihelion, 1e-9);
    EXPECT_DOUBLE_EQ(e.meanAnomaly, c.m);
    EXPECT_TRUE(e.hasMagnitude);
    EXPECT_DOUBLE_EQ(e.absoluteMagnitude, c.h);
    EXPECT_DOUBLE_EQ(e.slope, c.g);
  }
  EXPECT_DOUBLE_EQ(readMpcLine(CERES).elements.meanMotion, 0.21424651);
  EXPECT_DOUBLE_EQ(readMpcLine(CERES).elements.semimajorAxis, 2.7660512);
}

TEST(MpcLine, LinesThatAreNeitherTruncatedOrOutOfRange) {
  struct Case {
    std::string line;
    MpcLineKind kind;
  };
  // NotElements is for text that cannot be read as the fields, OutOfRange for fields that read
  // well but describe no possible orbit. With a = 2.7660512 and e = 1.0794013, for instance, a(1 -
  // e) would be about -0.22. Comets are given by q, so there e may reach or pass 1, as two of the
  // samples do.
  const Case cases[] = {
      {"", MpcLineKind::Blank},
      {"      ", MpcLineKind::Blank},
      {"MINOR PLANET CENTER ORBIT DATABASE (MPCORB)", MpcLineKind::NotElements},
      {"M 31     ANDROMEDA 00 42.7 +41 16  3.4", MpcLineKind::NotElements},
      {CERES.substr(0, 90), MpcLineKind::NotElements},                // cut inside n
      {PROVISIONAL.substr(0, 102), MpcLineKind::NotElements},         // a one short
      {PONS_BROOKS.substr(0, 75), MpcLineKind::NotElements},          // cut inside i
      {with(CERES, 27, "188.7O269"), MpcLineKind::NotElements},       // a letter in M
      {with(CERES, 21, "K25X5"), MpcLineKind::NotElements},           // month X
      {with(CERES, 1, "0000!"), MpcLineKind::NotElements},            // no number
      {with(PONS_BROOKS, 20, "13"), MpcLineKind::NotElements},        // month 13
      {with(PONS_BROOKS, 5, "Q"), MpcLineKind::NotElements},          // no orbit type
      {with(CERES, 71, "-0.0794013"), MpcLineKind::OutOfRange},       // e < 0
      {with(CERES, 93, " -2.7660512"), MpcLineKind::OutOfRange},      // a < 0
      {with(CERES, 93, "  0.0000000"), MpcLineKind::OutOfRange},      // a = 0
      {with(CERES, 71, "1.0794013"), MpcLineKind::OutOfRange},        // a > 0 with e > 1
      {with(PONS_BROOKS, 31, " 0.000000"), MpcLineKind::OutOfRange},  // q = 0
      {with(PONS_BROOKS, 31, "-0.780885"), MpcLineKind::OutOfRange},  // q < 0
      {with(PONS_BROOKS, 42, "-0.95465"), MpcLineKind::OutOfRange},   // e < 0
      {with(PONS_BROOKS, 72, "190.0000"), MpcLineKind::OutOfRange},   // i over 180
      {PONS_BROOKS.substr(0, 79), MpcLineKind::Elements},  // nothing after i: still a comet
  };
  for (const Case& c : cases) EXPECT_EQ(readMpcLine(c.line).kind, c.kind) << c.line;
  // What follows the inclination in a comet line is optional: without it the orbit still reads,
  // and the absent parts must show as no magnitude, epoch 0 and an empty name.
  const OrbitalElements bare = readMpcLine(PONS_BROOKS.substr(0, 79)).elements;
  EXPECT_FALSE(bare.hasMagnitude);
  EXPECT_EQ(bare.epoch, 0);
  EXPECT_EQ(bare.name, "");
  EXPECT_TRUE(endsMpcHeader(std::string(160, '-')));
  EXPECT_FALSE(endsMpcHeader("---- a note"));
}

// The unpacking functions report failure by value: 0 for a number or a date, an empty string for a
// designation.
TEST(MpcPacked, NumbersDesignationsAndDates) {
  EXPECT_EQ(unpackedNumber("00001"), 1);
  EXPECT_EQ(unpackedNumber("99942"), 99942);
  EXPECT_EQ(unpackedNumber("A0000"), 100000);
  // The first character counts tens of thousands, with A to Z as 10 to 35 and a to z as 36 to 61,
  // so a0001 is 36 * 10000 + 1.
  EXPECT_EQ(unpackedNumber("a0001"), 360001);
  EXPECT_EQ(unpackedNumber("z9999"), 619999);
  EXPECT_EQ(unpackedNumber("~0000"), 620000);
  EXPECT_EQ(unpackedNumber("~000z"), 620061);
  // After a tilde the other four characters are base 62 digits added to 620000. Here they are 10,
  // 35, 36 and 61, giving 2520113 and a number of 3140113.
  EXPECT_EQ(unpackedNumber("~AZaz"), 620000 + ((10 * 62 + 35) * 62 + 36) * 62 + 61);
  // Four characters are one too few, and the blank in the next case is no digit.
  EXPECT_EQ(unpackedNumber("0001"), 0);
  EXPECT_EQ(unpackedNumber("0 001"), 0);
  struct Provisional {
    const char* packed;
    bool comet;
    const char* unpacked;
  };
  // The count's tens use the same letters as numbers do: f8 is 41 * 10 + 8 = 418, and a count of
  // 00 is left out of the result. For a comet the last character is 0 for none, a small letter for
  // a fragment, or a capital for a second letter, as in OG108. A comet whose count is zero is
  // refused.
  const Provisional designations[] = {
      {"K04M04N", false, "2004 MN4"},
      {"J95X00A", false, "1995 XA"},
      {"K07Tf8A", false, "2007 TA418"},
      {"PLS2040", false, "2040 P-L"},
      {"T1S3138", false, "3138 T-1"},
      {"K23A030", true, "2023 A3"},
      {"J94P01b", true, "1994 P1-B"},
      {"K01OA8G", true, "2001 OG108"},
      {"K04I04N", false, ""},  // no half-month I
      {"X04M04N", false, ""},
      {"K04M0", false, ""},
      {"K23A000", true, ""},
  };
  for (const Provisional& p : designations)
    EXPECT_EQ(unpackedProvisional(p.packed, p.comet), p.unpacked) << p.packed;
  EXPECT_EQ(unpackedDate("K2555"), 2460800.5);
  EXPECT_EQ(unpackedDate("J9611"), 2450083.5);  // 1996 January 1
  // Month and day are one character each, going on from 9 with A as 10, so C is 12 and V is 31.
  EXPECT_EQ(unpackedDate("K24CV"), 2460675.5);  // 2024 December 31
  EXPECT_EQ(unpackedDate("K24D1"), 0);          // month 13
  EXPECT_EQ(unpackedDate("K2450"), 0);          // day 0
}

}  // namespace
}  // namespace noctaris
