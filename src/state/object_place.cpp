#include "state/object_place.h"

#include <cmath>

#include "sky/precession.h"
#include "sky/precise_body.h"

namespace noctaris {
namespace {

bool kindWithSource(ObjectKind kind) {
  return kind == ObjectKind::Typed || kind == ObjectKind::Catalog;
}

}  // namespace

bool placeComesFromSource(const SkyModel& m) {
  return m.ephemeris == EphemerisMode::Precise && m.currentObject.hasSource &&
         kindWithSource(m.currentObject.kind);
}

const ApparentFrame& apparentFrameOf(SkyModel& m) {
  const double moment = clockJulianDayUt(m.skyClock);
  // A frame never made has moment 0, which no clock gives.
  if (m.apparentFrame.julianDayUt != moment) m.apparentFrame = apparentFrameAt(moment);
  return m.apparentFrame;
}

void placeFromNewSource(SkyModel& m, const MeanPlace& source) {
  CurrentObject& o = m.currentObject;
  o.source = source;
  o.hasSource = true;
  if (m.ephemeris == EphemerisMode::Precise) {
    placeFromSource(m);
  } else {
    o.position = precessed(o.position, static_cast<float>(source.epoch), m.skyClock.epochOfDate);
  }
}

void placeFromSource(SkyModel& m) {
  CurrentObject& o = m.currentObject;
  const ApparentPlace p = apparentPlaceOf(apparentFrameOf(m), o.source);
  o.position = skyPositionOf(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees));
  o.placeMoment = m.apparentFrame.julianDayUt;
}

void bringToEpochOfDate(SkyModel& m, float previousEpoch) {
  if (placeComesFromSource(m)) {
    placeFromSource(m);
  } else {
    m.currentObject.position =
        precessed(m.currentObject.position, previousEpoch, m.skyClock.epochOfDate);
  }
}

SkyPosition meanPositionForEpoch(SkyModel& m, float epoch) {
  CurrentObject& o = m.currentObject;
  if (m.ephemeris != EphemerisMode::Precise) {
    return precessed(o.position, m.skyClock.epochOfDate, epoch);
  }
  MeanPlace source = o.source;
  if (!placeComesFromSource(m)) {
    const ApparentPlace shown{decimalRightAscension(o.position), decimalDeclination(o.position)};
    source = meanPlaceOfApparent(apparentFrameOf(m), shown);
  }
  const MeanPlace mean = meanPlaceAt(source, epoch);
  return skyPositionOf(static_cast<float>(mean.raHours), static_cast<float>(mean.decDegrees));
}

}  // namespace noctaris
