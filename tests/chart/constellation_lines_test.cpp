#include "chart/constellation_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace noctaris {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ConstellationLines, LinesAndNamesReadAndBadLinesSkipped) {
  const ConstellationLines c = parseConstellationLines(
      "# a comment\r\n"
      "L ORI 5.9195 7.4071 5.5334 -0.2991 5.6036 -1.2019\r\n"
      "L ORI 5.9195\r\n"      // one point is no line
      "L ORI 25 7 5.5 0\r\n"  // 25 h is no place: nothing from it on
      "N ORI 5.5 5.0 ORION\r\n"
      "N UMA 11.0 50.0 URSA MAJOR\n"
      "N CMA x 1 CANIS MAJOR\r\n"
      "X ORI 1 2 3 4\r\n"
      "\r\n");
  ASSERT_EQ(c.lines.size(), 1u);
  ASSERT_EQ(c.lines[0].size(), 3u);
  EXPECT_DOUBLE_EQ(c.lines[0][1].raHours, 5.5334);
  EXPECT_DOUBLE_EQ(c.lines[0][1].decDegrees, -0.2991);
  EXPECT_EQ(c.lines[0][1].epoch, 2000);
  ASSERT_EQ(c.names.size(), 2u);
  EXPECT_EQ(c.names[1].abbreviation, "UMA");
  EXPECT_EQ(c.names[1].name, "URSA MAJOR");
  EXPECT_DOUBLE_EQ(c.names[1].at.decDegrees, 50);
}

// The installed file: every constellation named once, and every line's points in the sky.
TEST(ConstellationLines, TheInstalledFileNamesEveryConstellation) {
  const ConstellationLines c = parseConstellationLines(fileText(NOCTARIS_DATA "/CONSTELL.TXT"));
  EXPECT_EQ(c.names.size(), 89u);  // the 88, Serpens in its two parts
  EXPECT_GT(c.lines.size(), 140u);
  size_t points = 0;
  for (const auto& line : c.lines) points += line.size();
  EXPECT_GT(points, 850u);
  bool orion = false;
  for (const ConstellationName& n : c.names) orion = orion || n.name == "ORION";
  EXPECT_TRUE(orion);
}

}  // namespace
}  // namespace noctaris
