#include "sky/elongation.h"

#include <gtest/gtest.h>

#include <string>

namespace noctaris {
namespace {

TEST(ElongationText, WritesWholeDegreesTheDegreeSignAndTheSide) {
  struct Case {
    float lambda, sunLongitude;
    const char* text;
    float elongation;
  };
  const Case cases[] = {
      {200, 20, "180\xf8 EVE", 180},        // exactly 180 is east
      {200.3f, 20, "180\xf8 MOR", 180.3f},  // 179.7 west rounds to 180
      {44.5f, 0, " 45\xf8 EVE", 44.5f},     // a half rounds up
      {44.49f, 0, " 44\xf8 EVE", 44.49f},
      {8.61f, 0, " 9 \xf8 EVE", 8.61f},  // one digit: position 3 stays blank
      {285.23f, 285.56f, " 0 \xf8 MOR", 359.67f},
      {10, 350, " 20\xf8 EVE", 20},  // across 0: 360 is added once
      {145, 0, "145\xf8 EVE", 145},
  };
  for (const Case& c : cases) {
    const ElongationText e = elongationText(c.lambda, c.sunLongitude);
    EXPECT_NEAR(e.east, c.elongation, 0.001) << c.lambda << " " << c.sunLongitude;
    EXPECT_EQ(e.text, c.text) << c.lambda << " " << c.sunLongitude;
  }
}

TEST(MoonPhaseName, NamesThePhaseWhoseRangeHoldsTheElongation) {
  struct Case {
    float elongation;
    const char* name;
  };
  const Case cases[] = {
      {0, "  NEW   "},       {24.99f, "  NEW   "}, {25, "WAX CRES"},  {65, "1ST  QTR"},
      {114.9f, "1ST  QTR"},  {115, "WAX GIBB"},    {155, "  FULL  "}, {204.9f, "  FULL  "},
      {205, "WAN GIBB"},     {245, "LAST QTR"},    {295, "WAN CRES"}, {335, "  NEW   "},
      {359.99f, "  NEW   "}, {360, "        "},  // no phase for exactly 360
  };
  for (const Case& c : cases) {
    // No phase leaves the name as it was: 8 blanks.
    const std::string phase = moonPhaseName(c.elongation);
    EXPECT_EQ(phase.empty() ? std::string(8, ' ') : phase, c.name) << c.elongation;
  }
}

}  // namespace
}  // namespace noctaris
