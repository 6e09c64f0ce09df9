#pragma once
// Where the sky chart's things stand, from the sky model: places of date as the panel's
// (the apparent place of the clock's moment in the precise mode, precession to the epoch of
// date in the basic mode), then apparent altitude and azimuth as the panel's (horizontalOf).
#include <vector>

#include "chart/constellation_lines.h"
#include "sky/sky_projection.h"
#include "state/noctaris.h"
#include "view/chart_catalog.h"

namespace noctaris {

// A mean place's position of date for the sky clock.
SkyPosition positionOfDate(Noctaris& n, const MeanPlace& place);

// The apparent altitude and azimuth of a position of date for the site and the sky clock.
SkyDirection directionOf(const Noctaris& n, const SkyPosition& position);

// A body's (0 Sun .. 9 Pluto) altitude and azimuth from the ephemeris in force.
SkyDirection bodyDirection(const Noctaris& n, int body);

// The positions of date of the catalogue's entries and the constellation file's points,
// kept for a moment and made again when the sky clock has moved an hour or more from it
// (in an hour an apparent place moves by under 0.01"; a chart cell is a degree or more).
class ChartPositions {
 public:
  void update(Noctaris& n, const std::vector<ChartEntry>& entries,
              const ConstellationLines& constellations);
  const std::vector<SkyPosition>& entries() const { return entries_; }
  const std::vector<std::vector<SkyPosition>>& lines() const { return lines_; }
  const std::vector<SkyPosition>& names() const { return names_; }

 private:
  double moment_ = 0;  // Julian day (UT); 0 before the first update
  EphemerisMode mode_ = EphemerisMode::Precise;
  std::vector<SkyPosition> entries_;
  std::vector<std::vector<SkyPosition>> lines_;
  std::vector<SkyPosition> names_;
};

}  // namespace noctaris
