#pragma once
// The comets and minor planets of the elements file brighter than a magnitude at a moment,
// for a list of the night (the planner) or a chart: only the orbits that could be that
// bright anywhere in their orbit are computed.
#include <string>
#include <vector>

#include "platform/files.h"
#include "sky/minor_body_place.h"
#include "state/orbit_file.h"

namespace noctaris {

struct BrightOrbit {
  size_t entry = 0;               // in the index
  std::string designation, name;  // as the MPC writes them
  OrbitalElements elements;       // as read from its line, to take it or place it again
  MinorBodyPlace place;           // valid, with its magnitude
  double ageDays = 0;  // from the elements' epoch (or a comet's perihelion) to the moment
};

// orbitsBrighterThan
//   Given:
//     files, index          the elements file and its index (read with readOrbitIndex)
//     magnitude             the limit: those with a magnitude below it are given
//     frame                 apparentFrameAt the moment (UT)
//     latitudeRadians       the site's latitude, north positive
//     longitudeRadiansWest  the site's longitude, west positive
//   Returned (function value):
//     the orbits brighter than the limit, brightest first; none without a magnitude
//   Notes:
//     1) The candidates (orbitCouldBeBrighter) have their lines read again in one pass of
//        the file; for MPCORB.DAT and a limit of 12 that is the near-Earth objects and a
//        few thousand bright main-belt ones.
std::vector<BrightOrbit> orbitsBrighterThan(FileSystem& files, const OrbitIndex& index,
                                            float magnitude, const ApparentFrame& frame,
                                            double latitudeRadians, double longitudeRadiansWest);

}  // namespace noctaris
