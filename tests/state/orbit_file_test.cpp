#include "state/orbit_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sky/precise_ephemeris.h"
#include "state/bright_orbits.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::FakeFileSystem;

// The fixture: MPCORB.DAT's header, Ceres, Apophis, Bennu, a blank line, 2004 MN4 by its
// packed designation alone, four comets, and a line that is neither format.
std::string fixture() {
  std::ifstream in(NOCTARIS_FIXTURES "/orbits/ORBITS.TXT", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OrbitFile, IndexOfAMixedFileAndItsSkippedLines) {
  FakeFileSystem files;
  files.files["orbits.txt"] = fixture();
  OrbitIndex index;
  ASSERT_TRUE(readOrbitIndex(files, "ORBITS.TXT", index));
  EXPECT_TRUE(index.found);
  ASSERT_EQ(index.entries.size(), 8u);
  // The header's lines before its row of hyphens are no skipped lines; the last line is.
  EXPECT_EQ(index.skippedLines, 1);
  EXPECT_EQ(orbitDesignationKey(index, index.entries[0]), "(1)");
  EXPECT_EQ(orbitNameKey(index, index.entries[0]), "CERES");
  EXPECT_EQ(index.entries[0].line, 9u);
  EXPECT_FLOAT_EQ(index.entries[0].absoluteMagnitude, 3.34f);
  EXPECT_EQ(orbitDesignationKey(index, index.entries[3]), "2004MN4");
  EXPECT_TRUE(index.entries[5].comet);
}

TEST(OrbitFile, NamesAsTheMpcWritesThem) {
  FakeFileSystem files;
  files.files["ORBITS.TXT"] = fixture();
  OrbitIndex index;
  ASSERT_TRUE(readOrbitIndex(files, "ORBITS.TXT", index));
  struct Case {
    const char* typed;
    int entry;  // -1: none
  };
  const Case cases[] = {
      {"C/2023 A3", 5},
      {"c/2023a3", 5},
      {"C/2023 A3 (Tsuchinshan-ATLAS)", 5},
      {"Tsuchinshan-ATLAS", 5},
      {"12P", 4},
      {"12P/Pons-Brooks", 4},
      {"pons-brooks", 4},
      {"Ceres", 0},
      {"(1)", 0},
      {"(1) Ceres", 0},
      {"2004 MN4", 3},
      {"Apophis", 1},
      {"(99942)", 1},
      {"(101955) Bennu", 2},
      {"73P-C", 6},
      {"73P-C/Schwassmann-Wachmann", 6},
      {"Schwass", 6},  // a name's beginning, when nothing is the whole text
      {"(1", -1},      // a designation matches only whole
      {"C/2025 A1", 7},
      {"Vesta", -1},
      {"", -1},
      {"   ", -1},
      {"1", -1},
      {"12P/Halley", -1},
  };
  for (const Case& c : cases) {
    const std::optional<size_t> found = findOrbit(index, c.typed);
    if (c.entry < 0) {
      EXPECT_FALSE(found) << c.typed;
    } else {
      ASSERT_TRUE(found) << c.typed;
      EXPECT_EQ(*found, static_cast<size_t>(c.entry)) << c.typed;
    }
  }
}

TEST(OrbitFile, ElementsReadAgainFromTheirLines) {
  FakeFileSystem files;
  files.files["ORBITS.TXT"] = fixture();
  OrbitIndex index;
  ASSERT_TRUE(readOrbitIndex(files, "ORBITS.TXT", index));
  const auto found = orbitElementsOf(files, index, {5, 0});
  ASSERT_TRUE(found[0] && found[1]);
  EXPECT_EQ(found[0]->designation, "C/2023 A3");
  EXPECT_EQ(found[1]->name, "Ceres");
  // The file changed under the index: a line that holds another orbit gives none.
  files.files["ORBITS.TXT"] = "\r\n" + fixture();
  EXPECT_FALSE(orbitElementsOf(files, index, {0})[0]);
  files.files.clear();
  EXPECT_FALSE(orbitElementsOf(files, index, {0})[0]);
}

TEST(OrbitFile, NoFileOrAnUnreadableOne) {
  FakeFileSystem files;
  OrbitIndex index;
  EXPECT_FALSE(readOrbitIndex(files, "ORBITS.TXT", index));
  EXPECT_TRUE(index.read);
  EXPECT_FALSE(index.found);
  EXPECT_EQ(index.failure, "");
  files.unreadable["ORBITS.TXT"] = "Permission denied";
  files.files["ORBITS.TXT"] = fixture();
  files.failOpenRead = true;
  EXPECT_FALSE(readOrbitIndex(files, "ORBITS.TXT", index));
  EXPECT_TRUE(index.entries.empty());
}

TEST(OrbitFile, ProgressAndTheBoundOfBrightness) {
  FakeFileSystem files;
  const std::string ceres = fixture().substr(fixture().find("00001"));
  files.files["ORBITS.TXT"] = std::string(3 * ORBIT_PROGRESS_LINES - 1, '\n') + ceres;
  OrbitIndex index;
  std::vector<long> calls;
  ASSERT_TRUE(readOrbitIndex(files, "ORBITS.TXT", index, [&](long n) { calls.push_back(n); }));
  EXPECT_EQ(calls, (std::vector<long>{ORBIT_PROGRESS_LINES, 2 * ORBIT_PROGRESS_LINES,
                                      3 * ORBIT_PROGRESS_LINES}));
  // Ceres, q 2.55, H 3.34: at best 3.34 + 5 log(2.55 x 1.53) = 6.3.
  OrbitEntry e = index.entries[0];
  EXPECT_TRUE(orbitCouldBeBrighter(e, 6.4f));
  EXPECT_FALSE(orbitCouldBeBrighter(e, 6.2f));
  e.perihelionDistance = 0.9f;  // may pass the Earth: always a candidate
  EXPECT_TRUE(orbitCouldBeBrighter(e, -5));
  e.absoluteMagnitude = NAN;
  EXPECT_FALSE(orbitCouldBeBrighter(e, 30));
}

// On 2024 October 12, 0h UT, seen from 35 S 150 E: C/2023 A3 two weeks after perihelion
// (about magnitude 3), Ceres (about 9), the rest fainter than 12.
TEST(OrbitFile, BrighterThanAMagnitudeAtAMoment) {
  FakeFileSystem files;
  files.files["ORBITS.TXT"] = fixture();
  OrbitIndex index;
  ASSERT_TRUE(readOrbitIndex(files, "ORBITS.TXT", index));
  const ApparentFrame frame = apparentFrameAt(julianDayUt(2024, 10, 12, 0, 0, 0));
  const double latitude = -35 * 3.14159265358979 / 180, west = -150 * 3.14159265358979 / 180;
  const auto bright = orbitsBrighterThan(files, index, 12, frame, latitude, west);
  ASSERT_EQ(bright.size(), 2u);
  EXPECT_EQ(bright[0].designation, "C/2023 A3");
  EXPECT_LT(bright[0].place.magnitude, 5);
  EXPECT_NEAR(bright[0].ageDays, 3, 0.01);  // its epoch is October 9
  EXPECT_EQ(bright[1].name, "Ceres");
  EXPECT_NEAR(bright[1].place.magnitude, 9, 1.5);
  EXPECT_TRUE(orbitsBrighterThan(files, index, 2, frame, latitude, west).empty());
}

}  // namespace
}  // namespace noctaris
