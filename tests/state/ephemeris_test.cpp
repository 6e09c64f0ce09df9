#include "state/ephemeris.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

TEST(Ephemerides, EachRowIsFoundByItsNameAndNamedInTheList) {
  for (const Ephemeris& e : ephemerides()) {
    EXPECT_EQ(ephemerisNamed(e.name), e.mode) << e.name;
    EXPECT_NE(ephemerisNameList().find(e.name), std::string::npos) << e.name;
  }
  EXPECT_EQ(ephemerisNameList(), "basic or precise");
  for (const char* unknown : {"", "PRECISE", "precise ", "exact", "default"}) {
    EXPECT_FALSE(ephemerisNamed(unknown).has_value()) << unknown;
  }
}

// Where the chosen ephemeris has no place (Pluto after 2099 in the precise one), the basic
// model gives it, bit for bit.
TEST(Ephemerides, APlaceMissingFromTheChosenOneComesFromTheBasicModel) {
  const ClockReading clock = readClock("06-01-2150", "12:00:00", 0, 0, 0);
  const SolarBodyPlace model = solarSystemBodyPlace(9, daysSinceEpoch(clock));
  const SolarBodyPlace place = solarSystemBodyPlaceOf(EphemerisMode::Precise, 9, clock, 0.7f, 1.7f);
  EXPECT_EQ(place.position.raMinutes, model.position.raMinutes);
  EXPECT_EQ(place.position.decMinutes, model.position.decMinutes);
  EXPECT_EQ(place.elongationName, model.elongationName);
}

}  // namespace
}  // namespace noctaris
