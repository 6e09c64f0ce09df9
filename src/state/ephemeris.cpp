#include "state/ephemeris.h"

#include "sky/precession.h"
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

// The basic mode carries a fixed object's place with first-order precession, step by step
// as the date changes.
SkyPosition basicPlaceOfDate(SkyModel& m, const MeanPlace& source) {
  const SkyPosition atEpoch =
      skyPositionNumbers(static_cast<float>(source.raHours), static_cast<float>(source.decDegrees));
  return precessedNumbers(atEpoch, static_cast<float>(source.epoch), m.skyClock.epochOfDate);
}

void basicPlaceFromNewSource(SkyModel& m) {
  CurrentObject& o = m.currentObject;
  o.position = precessed(o.position, static_cast<float>(o.source.epoch), m.skyClock.epochOfDate);
}

SkyPosition basicMeanPosition(SkyModel& m, float epoch) {
  return precessed(m.currentObject.position, m.skyClock.epochOfDate, epoch);
}

// The precise mode computes each place as the rigorous apparent place of the source.
SkyPosition precisePlaceOfDate(SkyModel& m, const MeanPlace& source) {
  return preciseAppearingIn(apparentFrameOf(m), source);
}

// From the source, or for a place with none (where the observer stands, a body) from the
// apparent place of date taken back to its mean place: rigorous precession with no nutation
// or aberration.
SkyPosition preciseMeanPosition(SkyModel& m, float epoch) {
  const CurrentObject& o = m.currentObject;
  MeanPlace source = o.source;
  if (!placeComesFromSource(m)) {
    const ApparentPlace shown{decimalRightAscension(o.position), decimalDeclination(o.position)};
    source = meanPlaceOfApparent(apparentFrameOf(m), shown);
  }
  const MeanPlace mean = meanPlaceAt(source, epoch);
  return skyPositionOf(static_cast<float>(mean.raHours), static_cast<float>(mean.decDegrees));
}

const Ephemeris EPHEMERIDES[] = {
    {EphemerisMode::Basic, "basic", basicModelPlace, false, basicPlaceOfDate,
     basicPlaceFromNewSource, basicMeanPosition},
    {EphemerisMode::Precise, "precise", precisePlace, true, precisePlaceOfDate, placeFromSource,
     preciseMeanPosition},
};

}  // namespace

bool placeComesFromSource(const SkyModel& m) {
  const CurrentObject& o = m.currentObject;
  const bool kindWithSource = o.kind == ObjectKind::Typed || o.kind == ObjectKind::Catalog;
  return ephemerisOf(m.ephemeris).placesFromSource && o.hasSource && kindWithSource;
}

const Ephemeris& ephemerisOf(EphemerisMode mode) {
  for (const Ephemeris& e : EPHEMERIDES) {
    if (e.mode == mode) return e;
  }
  return EPHEMERIDES[0];
}

const ApparentFrame& apparentFrameOf(SkyModel& m) {
  const double moment = clockJulianDayUt(m.skyClock);
  // A frame never made has moment 0, which no clock gives.
  if (m.apparentFrame.julianDayUt != moment) m.apparentFrame = apparentFrameAt(moment);
  return m.apparentFrame;
}

SkyPosition preciseAppearingIn(const ApparentFrame& frame, const MeanPlace& source) {
  const ApparentPlace p = apparentPlaceOf(frame, source);
  return skyPositionNumbers(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees));
}

void placeFromSource(SkyModel& m) {
  CurrentObject& o = m.currentObject;
  const ApparentPlace p = apparentPlaceOf(apparentFrameOf(m), o.source);
  o.position = skyPositionOf(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees));
  o.placeMoment = m.apparentFrame.julianDayUt;
}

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
