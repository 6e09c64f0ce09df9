/*
 * One table ties each ephemeris mode to its name and its place function, and the name lookup, the
 * name list and the place computation all read it. A place is asked of the chosen mode's row
 * first; if that row gives none, the basic model answers instead and the caller can learn of it
 * through a flag.
 */
#include "state/ephemeris.h"

#include "sky/precise_body.h"

namespace noctaris {
namespace {

// Succeeds for every moment, which is what lets it serve as the last resort; the site is ignored,
// so the place is geocentric.
bool basicModelPlace(int body, const ClockReading& clock, float, float, SolarBodyPlace& place) {
  place = solarSystemBodyPlace(body, daysSinceEpoch(clock));
  return true;
}

// In double precision at the clock's moment; Pluto only from 1885 to 2099.
bool precisePlace(int body, const ClockReading& clock, float latitudeRadians,
                  float longitudeRadians, SolarBodyPlace& place) {
  return preciseSolarSystemBodyPlace(body, clockJulianDayUt(clock), latitudeRadians,
                                     longitudeRadians, place);
}

const Ephemeris EPHEMERIDES[] = {
    {EphemerisMode::Basic, "basic", basicModelPlace},
    {EphemerisMode::Precise, "precise", precisePlace},
};

}  // namespace

std::span<const Ephemeris> ephemerides() {
  return EPHEMERIDES;
}

// The match is exact, case included: "Basic" gives nullopt.
std::optional<EphemerisMode> ephemerisNamed(std::string_view name) {
  for (const Ephemeris& e : EPHEMERIDES) {
    if (name == e.name) return e.mode;
  }
  return std::nullopt;
}

std::string ephemerisNameList() {
  std::string list;
  const size_t count = std::size(EPHEMERIDES);
  for (size_t i = 0; i < count; ++i) {
    // Two rows read "basic or precise"; three would read "a, b or c".
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += EPHEMERIDES[i].name;
  }
  return list;
}

SolarBodyPlace solarSystemBodyPlaceOf(EphemerisMode mode, int body, const ClockReading& clock,
                                      float latitudeRadians, float longitudeRadians,
                                      bool* fellBack) {
  SolarBodyPlace place;
  if (fellBack != nullptr) *fellBack = false;
  for (const Ephemeris& e : EPHEMERIDES) {
    if (e.mode == mode && e.place(body, clock, latitudeRadians, longitudeRadians, place)) {
      return place;
    }
  }
  // Reached when the row refused the moment, such as Pluto in 2150, or the mode has no row. The
  // basic model then overwrites anything the refused call left in place.
  if (fellBack != nullptr) *fellBack = mode != EphemerisMode::Basic;
  basicModelPlace(body, clock, latitudeRadians, longitudeRadians, place);
  return place;
}

}  // namespace noctaris
