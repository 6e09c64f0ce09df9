#pragma once
// The current object's place of date from what it came with. In the basic mode a catalogue
// or typed position is precessed to the epoch of date with first-order rates, step by step
// as the date changes; in the precise mode it keeps its source (coordinates and epoch) and
// each place shown is the rigorous apparent place of the source for the clock's moment.
#include "state/sky_model.h"

namespace noctaris {

// Whether the current object's place comes from its source: the precise mode, a catalogue
// or typed object, a source known.
bool placeComesFromSource(const SkyModel& m);

// The apparent-place frame of the sky clock's moment, made again only when the moment
// changed: a search's pass over a catalogue makes it once.
const ApparentFrame& apparentFrameOf(SkyModel& m);

// The current object gets its source and its place of date: the precise mode computes the
// apparent place from the source; the basic mode precesses the position (already holding
// the source's coordinates) from the source's epoch to the epoch of date.
void placeFromNewSource(SkyModel& m, const MeanPlace& source);

// The current object's position: the apparent place of its source for the sky clock's
// moment (the precise mode's operation; the source must be known).
void placeFromSource(SkyModel& m);

// After the date changed ("D", "R"): a place from its source is computed again, any other
// position (every one in the basic mode) is precessed from the epoch in force before.
void bringToEpochOfDate(SkyModel& m, float previousEpoch);

// The mean place for the epoch (years) that "A" writes: in the precise mode from the source
// (or, for a place with none, from the apparent place of date taken back to its mean place),
// rigorous precession with no nutation or aberration; in the basic mode the position
// precessed from the epoch of date with first-order rates.
SkyPosition meanPositionForEpoch(SkyModel& m, float epoch);

}  // namespace noctaris
