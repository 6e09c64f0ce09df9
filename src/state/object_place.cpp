/*
 * Keeps the current object's position at the epoch of date along one of two paths. The precise
 * path starts afresh from the stored source and the frame kept in the state, so repeated calls add
 * no error; the basic path moves the position itself, each step starting from the last result. The
 * clock's reading must be up to date before a call, since the moment and the epoch of date come
 * from it.
 */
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

bool placeComesFromSource(const Noctaris& n) {
  return n.ephemeris == EphemerisMode::Precise && n.currentObject.hasSource &&
         kindWithSource(n.currentObject.kind);
}

const ApparentFrame& apparentFrameOf(Noctaris& n) {
  const double moment = clockJulianDayUt(n.skyClock);
  // A frame never made has moment 0, which no clock gives.
  if (n.apparentFrame.julianDayUt != moment) n.apparentFrame = apparentFrameAt(moment);
  return n.apparentFrame;
}

void placeFromNewSource(Noctaris& n, const MeanPlace& source) {
  CurrentObject& o = n.currentObject;
  o.source = source;
  o.hasSource = true;
  if (n.ephemeris == EphemerisMode::Precise) {
    placeFromSource(n);
  } else {
    o.position = precessed(o.position, static_cast<float>(source.epoch), n.skyClock.epochOfDate);
  }
}

void placeFromSource(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  const ApparentPlace p = apparentPlaceOf(apparentFrameOf(n), o.source);
  o.position = skyPositionOf(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees));
  // Read after apparentFrameOf has matched the frame to the clock, so keepPlaceCurrent counts its
  // minute from the moment really used.
  o.placeMoment = n.apparentFrame.julianDayUt;
}

void bringToEpochOfDate(Noctaris& n, float previousEpoch) {
  if (placeComesFromSource(n)) {
    placeFromSource(n);
  } else {
    n.currentObject.position =
        precessed(n.currentObject.position, previousEpoch, n.skyClock.epochOfDate);
  }
}

SkyPosition meanPositionForEpoch(Noctaris& n, float epoch) {
  CurrentObject& o = n.currentObject;
  if (n.ephemeris != EphemerisMode::Precise) {
    return precessed(o.position, n.skyClock.epochOfDate, epoch);
  }
  MeanPlace source = o.source;
  // A solar-system body lands here, and its shown position serves as the apparent place. The work
  // is on a local copy, so the object itself stays unchanged.
  if (!placeComesFromSource(n)) {
    const ApparentPlace shown{decimalRightAscension(o.position), decimalDeclination(o.position)};
    source = meanPlaceOfApparent(apparentFrameOf(n), shown);
  }
  const MeanPlace mean = meanPlaceAt(source, epoch);
  return skyPositionOf(static_cast<float>(mean.raHours), static_cast<float>(mean.decDegrees));
}

}  // namespace noctaris
