/*
 * Forwards each question about an object's place to the row that ephemerisOf picks for the model's
 * mode, so callers need not ask which mode is in force.
 */
#include "state/object_place.h"

#include "sky/precession.h"

namespace noctaris {

void placeFromNewSource(SkyModel& m, const MeanPlace& source) {
  m.currentObject.source = source;
  m.currentObject.hasSource = true;
  ephemerisOf(m.ephemeris).placeFromNewSource(m);
}

void bringToEpochOfDate(SkyModel& m, float previousEpoch) {
  if (placeComesFromSource(m)) {
    placeFromSource(m);
  } else {
    // The sky clock must already hold the new date: the step ends at its epochOfDate.
    m.currentObject.position =
        precessed(m.currentObject.position, previousEpoch, m.skyClock.epochOfDate);
  }
}

SkyPosition meanPositionForEpoch(SkyModel& m, float epoch) {
  return ephemerisOf(m.ephemeris).meanPositionForEpoch(m, epoch);
}

SkyPosition fixedPlaceOfDate(SkyModel& m, const MeanPlace& source) {
  return ephemerisOf(m.ephemeris).placeOfDate(m, source);
}

}  // namespace noctaris
