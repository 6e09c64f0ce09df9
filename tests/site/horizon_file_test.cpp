#include "site/horizon_file.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "support/memory_input_file.h"

namespace noctaris {
namespace {

using testing::MemoryInputFile;
using testing::TestRig;

HorizonReading read(const std::string& bytes) {
  MemoryInputFile file(bytes);
  return readHorizonFile(file);
}

// Good files: comments, blank lines, blanks or commas between; the profile straight between
// points in azimuth and round past north.
TEST(HorizonFile, ReadsPointsStraightBetweenAndRoundPastNorth) {
  const HorizonReading r =
      read("# trees to the south\r\n\r\n90 10\r\n180,40   # the house\r\n  270 ,\t10\r\n350 20\n");
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(r.badLine, 0);
  const HorizonProfile& p = r.profile;
  struct Case {
    double azimuth, altitude;
  } cases[] = {{90, 10}, {135, 25}, {180, 40}, {225, 25}, {350, 20},
               {0, 19},  {40, 15},  {360, 19}, {-10, 20}, {720 + 135, 25}};
  for (const Case& c : cases) EXPECT_NEAR(p.altitudeAt(c.azimuth), c.altitude, 1e-9) << c.azimuth;
  EXPECT_EQ(p.highest(), 40);
  EXPECT_EQ(HorizonProfile({{123, 7}}).altitudeAt(300), 7);  // one point holds everywhere
}

// The first bad line stops the reading: its number and why, and the file is not used.
TEST(HorizonFile, RefusesABadLineWithItsNumberAndReason) {
  struct Case {
    const char* bytes;
    int line;
    const char* reason;
  } cases[] = {
      {"90 10\n180\n", 2, "NEEDS AN AZIMUTH AND AN ALTITUDE"},
      {"90 10 5\n", 1, "NEEDS AN AZIMUTH AND AN ALTITUDE"},
      {"# a\n\n361 10\n", 3, "AZIMUTH NOT FROM 0 TO 360"},
      {"-1 10\n", 1, "AZIMUTH NOT FROM 0 TO 360"},
      {"90 91\n", 1, "ALTITUDE NOT FROM -90 TO 90"},
      {"90 ten\n", 1, "NOT A NUMBER: ten"},
      {"90 10x\n", 1, "NOT A NUMBER: 10x"},
      {"nan 10\n", 1, "NOT A NUMBER: nan"},
  };
  for (const Case& c : cases) {
    const HorizonReading r = read(c.bytes);
    EXPECT_FALSE(r.usable) << c.bytes;
    EXPECT_EQ(r.badLine, c.line) << c.bytes;
    EXPECT_EQ(r.reason, c.reason) << c.bytes;
  }
  HorizonReading r = read("90 91\n");
  EXPECT_EQ(horizonRefusalText(r), "HORIZON.TXT LINE 1: ALTITUDE NOT FROM -90 TO 90 - NOT USED");
  EXPECT_FALSE(read("# only a comment\n").usable);
}

// At start-up: a good file in any letter case becomes the model's horizon; a bad one is
// said on rows 12 and 13 and not used; the file is never written.
TEST(HorizonFile, LoadedAtStartUpOrRefusedOnTheScreen) {
  {
    TestRig rig;
    rig.files.files["horizon.txt"] = "0 5\n180 40\n";
    loadHorizonFile(rig.n);
    EXPECT_EQ(rig.n.horizon.highest(), 40);
    EXPECT_EQ(rig.screen.beeps(), 0);
  }
  TestRig rig;
  rig.files.files["HORIZON.TXT"] = "0 5\n180 400\n";
  rig.n.horizon = HorizonProfile({{0, 10}});
  loadHorizonFile(rig.n);
  EXPECT_TRUE(rig.n.horizon.empty());
  EXPECT_EQ(rig.at(12, 10), "HORIZON.TXT LINE 2: ALTITUDE NOT FROM -90 TO 90 - NOT USED");
  EXPECT_EQ(rig.at(13, 10), "THE SKY IS TAKEN AS OPEN DOWN TO THE MINIMUM ALTITUDE");
  EXPECT_EQ(rig.screen.beeps(), 1);
  EXPECT_EQ(rig.files.files["HORIZON.TXT"], "0 5\n180 400\n");
}

}  // namespace
}  // namespace noctaris
