#pragma once
// The current object's place of date from what it came with, through its ephemeris's row:
// in the basic mode a catalogue or typed position is precessed to the epoch of date with
// first-order rates, step by step as the date changes; in the precise mode it keeps its
// source (coordinates and epoch) and each place shown is the rigorous apparent place of the
// source for the clock's moment.
#include "state/ephemeris.h"
#include "state/sky_model.h"

namespace noctaris {

// The current object gets its source and its place of date from it.
void placeFromNewSource(SkyModel& m, const MeanPlace& source);

// After the date changed ("D", "R"): a place from its source is computed again, any other
// position (every one in the basic mode) is precessed from the epoch in force before.
void bringToEpochOfDate(SkyModel& m, float previousEpoch);

// The mean place for the epoch (years) that "A" writes.
SkyPosition meanPositionForEpoch(SkyModel& m, float epoch);

// The place of date of a mean place, numbers only: what a catalogue's scan compares.
SkyPosition fixedPlaceOfDate(SkyModel& m, const MeanPlace& source);

}  // namespace noctaris
